#include "widgets/GuardedApplication.h"

#include "data/DbError.h"
#include "io/ProgramLog.h"
#include "widgets/Prompt.h"

#include <exception>

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        if (!m_logFolder.isEmpty() && !e.engineText().isEmpty())
            ProgramLog(m_logFolder)
                .write(QStringLiteral("数据库出错：%1（%2）").arg(e.message(), e.engineText()));
        show(e.message());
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
