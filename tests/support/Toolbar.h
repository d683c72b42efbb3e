// The toolbar of a list window as a person reads it, for checking a window's buttons in order.
#pragma once

#include <QStringList>

class QWidget;

// Each button as "objectName text", with " shortcut" where it has one ("exitbtn 退出 Esc"), and
// "|" for a separator.
QStringList toolbarOf(const QWidget& window);
