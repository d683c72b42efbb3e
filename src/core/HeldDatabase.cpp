#include "core/HeldDatabase.h"

#include "core/MaintenanceError.h"
#include "data/Database.h"

#include <QDir>

std::unique_ptr<Database> holdDatabase(const QString& path) {
    try {
        return Database::openExclusive(path);
    } catch (const DbBusyError&) {
        throw MaintenanceError(QStringLiteral("数据库 %1 正被其他程序使用，请先退出 Tesvor")
                                   .arg(QDir::toNativeSeparators(path)));
    }
}
