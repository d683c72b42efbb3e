#include "core/HeldDatabase.h"

#include "core/MaintenanceError.h"
#include "data/Database.h"

#include <QDir>
#include <QFileInfo>

std::unique_ptr<Database> holdDatabase(const QString& path) {
    try {
        return Database::openExclusive(path);
    } catch (const DbBusyError&) {
        throw MaintenanceError(QStringLiteral("数据库 %1 正被其他程序使用，请先退出 Tesvor")
                                   .arg(QDir::toNativeSeparators(path)));
    }
}

void releaseDatabase(std::unique_ptr<Database> db) {
    const QString wal = db->path() + QStringLiteral("-wal");
    // The last connection to close merges the WAL into the file and removes it.
    db.reset();
    if (QFileInfo::exists(wal))
        throw MaintenanceError(QStringLiteral("关闭数据库后日志文件 %1 仍在，可能有其他程序打开了数据库")
                                   .arg(QDir::toNativeSeparators(wal)));
}
