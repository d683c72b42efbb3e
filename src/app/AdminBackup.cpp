/*
 * Makes the automatic backup; a std::exception is written to err and swallowed, so the operation
 * still goes ahead.
 */
#include "app/AdminBackup.h"

#include "core/AutomaticBackups.h"

void backUpBefore(Database& db, const StoreAddress& store, const QString& reason, QTextStream& err) {
    try {
        AutomaticBackups::keep(db, store, reason);
    } catch (const std::exception& e) {
        err << QStringLiteral("自动备份失败（操作照常进行）：%1\n").arg(QString::fromUtf8(e.what()));
    }
}
