#include "core/DatabaseMaintenance.h"

#include "core/DatabaseBackup.h"
#include "core/DatabaseCompaction.h"
#include "core/DatabaseRestore.h"
#include "core/MaintenanceError.h"
#include "data/Jdm.h"
#include "io/ProgramLog.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Shown as written; Qt reads the pattern from its parentheses.
const QString BackupFilter = QStringLiteral("All Access Files(*.mdb)");
const QString BackupFileName = QStringLiteral("tolm_cvdb.mdb");
} // namespace

DatabaseMaintenance::DatabaseMaintenance(TJdm& jdm, Prompt& prompt, Platform& platform, StoreAddress store)
    : m_jdm(jdm)
    , m_prompt(prompt)
    , m_platform(platform)
    , m_store(std::move(store)) {}

QString DatabaseMaintenance::presetBackupName(const QDate& day, const QLocale& locale) {
    static const QRegularExpression notInFileNames(QStringLiteral("[\\\\/:*?\"<>|]"));
    return locale.toString(day, QLocale::ShortFormat).replace(notInFileNames, QStringLiteral("-")) +
           BackupFileName;
}

bool DatabaseMaintenance::databaseIsThere() {
    // A server's books are there when signed in; there is no file to look for.
    if (m_store.kind() == StoreAddress::Kind::Server || QFileInfo(m_store.path()).isFile())
        return true;
    m_prompt.message(QStringLiteral("系统提示：请检测数据库是否在同一目录下！"));
    return false;
}

void DatabaseMaintenance::backup() {
    if (!databaseIsThere())
        return;
    const QString target = m_prompt.saveFileName(BackupFilter, presetBackupName(m_platform.today()));
    if (target.isEmpty())
        return;
    try {
        backupDatabase(m_jdm.db(), target);
    } catch (const MaintenanceError& e) {
        m_prompt.message(QStringLiteral("系统提示：数据备份失败！\n%1").arg(e.message()));
        return;
    }
    m_prompt.message(QStringLiteral("系统提示：数据备份成功！"));
}

void DatabaseMaintenance::compact(const std::function<void()>& closeWindows) {
    if (!databaseIsThere())
        return;
    if (!m_prompt.confirm(QStringLiteral("系统提示：真的要压缩吗？")))
        return;
    closeWindows();
    m_jdm.disconnect();
    try {
        compactDatabase(m_store.path());
        m_prompt.message(QStringLiteral("系统提示：数据库压缩成功,请重新开启系统!！"));
    } catch (const std::exception& e) {
        // The message is fixed; why it failed goes to the log.
        ProgramLog(m_store.localFolder())
            .write(QStringLiteral("数据库压缩失败：%1").arg(QString::fromUtf8(e.what())));
        m_prompt.message(QStringLiteral("系统提示：数据库压缩失败,请重新开启系统！"));
    }
    m_platform.terminate();
}

void DatabaseMaintenance::restore(const QString& backup, const std::function<void()>& closeWindows) {
    if (!m_prompt.confirm(QStringLiteral("系统提示：将用备份“%1”替换当前账簿，当前账簿另存为带日期的副本。\n"
                                         "恢复后程序将退出，请重新开启本系统。真的要恢复吗？")
                              .arg(QFileInfo(backup).fileName())))
        return;
    closeWindows();
    m_jdm.disconnect();
    try {
        const QString kept = restoreDatabase(backup, m_store.path(), m_platform.today());
        m_prompt.message(
            kept.isEmpty() ? QStringLiteral("系统提示：数据恢复成功，请重新开启本系统！")
                           : QStringLiteral("系统提示：数据恢复成功，请重新开启本系统！\n原账簿已另存为：%1")
                                 .arg(QDir::toNativeSeparators(kept)));
    } catch (const std::exception& e) {
        const QString why = QString::fromUtf8(e.what());
        ProgramLog(m_store.localFolder()).write(QStringLiteral("数据恢复失败：%1").arg(why));
        m_prompt.message(
            QStringLiteral("系统提示：数据恢复失败，账簿未改动，请重新开启本系统。\n%1").arg(why));
    }
    m_platform.terminate();
}
