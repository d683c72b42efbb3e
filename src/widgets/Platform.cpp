#include "widgets/Platform.h"

#include "data/DeliveredDatabase.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

StoreAddress Platform::store() const {
    return QDir(programFolder()).filePath(DeliveredDatabase::FileName);
}

DesktopPlatform::DesktopPlatform(QString files, StoreAddress store)
    : m_files(std::move(files))
    , m_store(std::move(store)) {}

QDate DesktopPlatform::today() const {
    return QDate::currentDate();
}

QString DesktopPlatform::programFolder() const {
    return m_files.isEmpty() ? QCoreApplication::applicationDirPath() : m_files;
}

StoreAddress DesktopPlatform::store() const {
    return m_store ? *m_store : Platform::store();
}

bool DesktopPlatform::printerAvailable() const {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void DesktopPlatform::openUrl(const QUrl& url, std::function<void()> failed) {
    // xdg-open starts the desktop's program for the link and says by its exit code whether there
    // was one; Qt would start it and report success either way.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            failed();
        return;
    }
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto report = [process, failed](bool ok) {
        process->deleteLater();
        if (!ok && !QCoreApplication::closingDown())
            failed();
    };
    QObject::connect(process, &QProcess::finished, process, [report](int code, QProcess::ExitStatus status) {
        report(status == QProcess::NormalExit && code == 0);
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [report](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            report(false);
    });
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
}

void DesktopPlatform::terminate() {
    QCoreApplication::exit(0);
}
