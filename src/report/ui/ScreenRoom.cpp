#include "report/ui/ScreenRoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

QSize screenRoom(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {1000, 760};
    // The frame is not known before the window is shown; this covers common window managers.
    const QSize frame(16, 48);
    return screen->availableGeometry().size() - frame;
}
