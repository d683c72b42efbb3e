// Where the program's dialogs open: centred on the desktop, as a person expects of a dialog that
// is not tied to a place in its window.
#pragma once

class QWidget;

void centreOnDesktop(QWidget& window);
// Fixes the size at what the contents need, then centres it.
void fixSizeAndCentre(QWidget& window);
