#include "widgets/DesktopCentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnDesktop(QWidget& window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

void fixSizeAndCentre(QWidget& window) {
    window.adjustSize();
    window.setFixedSize(window.sizeHint());
    centreOnDesktop(window);
}
