#include "core/ProgramBackups.h"

#include "core/AutomaticBackups.h"
#include "data/Database.h"
#include "data/Jdm.h"
#include "io/ProgramLog.h"
#include "widgets/Prompt.h"

ProgramBackups::ProgramBackups(TJdm& jdm, Prompt& prompt)
    : m_jdm(jdm)
    , m_prompt(prompt) {}

ProgramBackups::~ProgramBackups() {
    stopFollowing();
}

void ProgramBackups::before(const QString& reason) {
    take(reason);
}

void ProgramBackups::followChanges() {
    stopFollowing();
    if (!m_jdm.isConnected())
        return;
    m_listener = m_jdm.db().listenForChanges([this](const QString& table, const void*) {
        if (!Database::isWorkTable(table))
            m_changed = true;
    });
}

void ProgramBackups::stopFollowing() {
    if (m_listener && m_jdm.isConnected())
        m_jdm.db().stopListening(m_listener);
    m_listener = 0;
}

void ProgramBackups::atExit() {
    if (m_changed)
        take(BackupReason::AtExit);
}

void ProgramBackups::take(const QString& reason) {
    // Compaction and restore close the connection; there is nothing to copy then.
    if (!m_jdm.isConnected())
        return;
    const StoreAddress& store = m_jdm.store();
    try {
        AutomaticBackups::keep(m_jdm.db(), store, reason);
        m_changed = false;
    } catch (const std::exception& e) {
        const QString why = QString::fromUtf8(e.what());
        ProgramLog(store.localFolder()).write(QStringLiteral("自动备份（%1）失败：%2").arg(reason, why));
        if (m_failureShown)
            return;
        m_failureShown = true;
        m_prompt.message(
            QStringLiteral("系统提示：自动备份失败，工作照常进行。\n%1\n请在“数据恢复”中检查备份文件夹。")
                .arg(why));
    }
}
