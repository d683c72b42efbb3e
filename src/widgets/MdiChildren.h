// Opens a child window of the main window's MDI area, at most one per window class: a second
// request brings the open one forward with its state, restoring it when minimized. Lists the open
// child windows in a menu, so the keyboard reaches each of them.
#pragma once

#include <QMetaObject>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QWidget;

namespace MdiChildren {
// `create` makes the window when none of the class is open; it is shown maximized, and restoring
// it gives it the size it asks for (its sizeHint).
QWidget* open(QMdiArea& area, const QMetaObject& windowClass, const std::function<QWidget*()>& create);

// Opens the window as `open` does, in the MDI area that holds `origin`; a window opened from one
// that stands outside the main window (a window of its own) opens as a window of its own too.
QWidget* openFrom(QWidget& origin, const QMetaObject& windowClass, const std::function<QWidget*()>& create);

// Brings the window forward, restoring it when minimized.
void bringForward(QMdiArea& area, QMdiSubWindow& sub);

// Puts the open child windows at the end of `menu`, after a separator, in the order they were
// opened and numbered for the keyboard ("&1 账户设置"), the active one ticked; choosing one brings
// it forward. What an earlier call put there is replaced, so it can run each time the menu opens.
void listWindows(QMenu& menu, QMdiArea& area);
} // namespace MdiChildren
