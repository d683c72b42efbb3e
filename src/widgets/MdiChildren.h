// Opens a child window of the main window's MDI area, at most one per window class: a second
// request brings the open one forward with its state, restoring it when minimized.
#pragma once

#include <QMetaObject>

#include <functional>

class QMdiArea;
class QWidget;

namespace MdiChildren {
// `create` makes the window when none of the class is open; it is shown maximized.
QWidget* open(QMdiArea& area, const QMetaObject& windowClass, const std::function<QWidget*()>& create);
} // namespace MdiChildren
