// Everything a window of the program gets for free at start: the skin, the application font and
// the Chinese language of Qt's own dialogs. The desktop program and tesvor-admin's windows both
// begin with it.
#pragma once

class QApplication;

void applyDesktopLook(QApplication& app);
