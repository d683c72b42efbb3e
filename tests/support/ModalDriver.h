// Acts on a modal dialog while the code under test waits in its exec(): the action runs once
// the dialog is the active modal widget.
#pragma once

#include <functional>

class QWidget;

namespace ModalDriver {
void whenShown(std::function<void(QWidget* dialog)> act);
} // namespace ModalDriver
