// The room a new top-level window may take on the screen it opens on: the screen's free area
// less what the window manager adds around the window (title bar and borders).
#pragma once

#include <QSize>

class QWidget;

QSize screenRoom(const QWidget* parent);
