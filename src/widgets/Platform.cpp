#include "widgets/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QPrinterInfo>

QDate DesktopPlatform::today() const {
    return QDate::currentDate();
}

QString DesktopPlatform::programFolder() const {
    return QCoreApplication::applicationDirPath();
}

bool DesktopPlatform::printerAvailable() const {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void DesktopPlatform::openUrl(const QUrl& url) {
    // Without a program for the link nothing happens, and nothing is said.
    QDesktopServices::openUrl(url);
}

void DesktopPlatform::terminate() {
    QCoreApplication::exit(0);
}
