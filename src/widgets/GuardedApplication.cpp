#include "widgets/GuardedApplication.h"

#include "widgets/Prompt.h"

#include <exception>

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        show(QString::fromUtf8(e.what()));
    } catch (...) {
        show(QStringLiteral("未知错误"));
    }
    return false;
}

void GuardedApplication::show(const QString& text) {
    if (m_prompt)
        m_prompt->error(text);
}
