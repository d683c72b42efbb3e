// The program speaks Chinese throughout: Qt's own texts (the standard buttons of message boxes,
// the file dialogs) come from Qt's Chinese translations, and numbers and dates take the Chinese
// formats, whatever language the desktop is set to.
#pragma once

class QCoreApplication;

namespace ChineseLanguage {
// Returns false, after a line on the log, when Qt's translations are not installed: Qt's own
// texts then stay English, and everything else works as before.
bool apply(QCoreApplication& app);
} // namespace ChineseLanguage
