#include "core/DatabaseMaintenance.h"

#include "core/DatabaseBackup.h"
#include "core/DatabaseCompaction.h"
#include "core/MaintenanceError.h"
#include "data/Jdm.h"
#include "io/ProgramLog.h"
#include "widgets/Platform.h"
#include "widgets/Prompt.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Shown as written; Qt reads the pattern from its parentheses.
const QString BackupFilter = QStringLiteral("All Access Files(*.mdb)");
const QString BackupFileName = QStringLiteral("tolm_cvdb.mdb");
} // namespace

DatabaseMaintenance::DatabaseMaintenance(TJdm& jdm, Prompt& prompt, Platform& platform, QString databasePath)
    : m_jdm(jdm)
    , m_prompt(prompt)
    , m_platform(platform)
    , m_databasePath(std::move(databasePath)) {}

QString DatabaseMaintenance::presetBackupName(const QDate& day, const QLocale& locale) {
    static const QRegularExpression notInFileNames(QStringLiteral("[\\\\/:*?\"<>|]"));
    return locale.toString(day, QLocale::ShortFormat).replace(notInFileNames, QStringLiteral("-")) +
           BackupFileName;
}

bool DatabaseMaintenance::databaseIsThere() {
    if (QFileInfo(m_databasePath).isFile())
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
        compactDatabase(m_databasePath);
        m_prompt.message(QStringLiteral("系统提示：数据库压缩成功,请重新开启系统!！"));
    } catch (const std::exception& e) {
        // The message is fixed; why it failed goes to the log.
        ProgramLog(QFileInfo(m_databasePath).absolutePath())
            .write(QStringLiteral("数据库压缩失败：%1").arg(QString::fromUtf8(e.what())));
        m_prompt.message(QStringLiteral("系统提示：数据库压缩失败,请重新开启系统！"));
    }
    m_platform.terminate();
}
