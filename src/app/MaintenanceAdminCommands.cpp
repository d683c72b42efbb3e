/*
 * Carries out backup, compact, check and restore on the database file named by db. Each command
 * checks its own arguments first and exits 2 with usage when they are wrong. It then runs its work
 * inside onDatabase, which turns MaintenanceError and DbError into a message and exit 1. check
 * opens the file read-only, prints notes and problems, and exits 1 when it finds any problem.
 */
#include "app/MaintenanceAdminCommands.h"

#include "checks/DatabaseCheck.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseCompaction.h"
#include "core/DatabaseRestore.h"
#include "core/MaintenanceError.h"
#include "data/Database.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Returns true after naming the first extra word when any argument was given; compact and check
// take none.
bool refuseArguments(const QString& command, const QStringList& args, QTextStream& err) {
    if (args.isEmpty())
        return false;
    err << QStringLiteral("%1 不接受参数“%2”（--db 除外）\n").arg(command, args.first());
    return true;
}

// Runs the work; a failure of the file or the database is its message and exit 1.
template <typename Work> int onDatabase(QTextStream& err, Work work) {
    try {
        return work();
    } catch (const MaintenanceError& e) {
        err << e.message() << "\n";
    } catch (const DbError& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return 1;
}

} // namespace

int backupCommand(const QStringList& args, const QString& db, QTextStream& out, QTextStream& err) {
    // Only exactly `--to FILE` with a non-empty file is accepted, with no other order or option,
    // because these words are not split by splitArguments.
    if (args.size() != 2 || args.at(0) != QLatin1String("--to") || args.at(1).isEmpty()) {
        err << "用法：backup --to 文件\n";
        return 2;
    }
    const QString target = args.at(1);
    return onDatabase(err, [&] {
        // The Database from open is a temporary, so it is closed once backupDatabase returns,
        // before the message is printed.
        backupDatabase(*Database::open(db), target);
        out << QStringLiteral("已备份到 %1\n").arg(native(target));
        return 0;
    });
}

int compactCommand(const QStringList& args, const QString& db, QTextStream& out, QTextStream& err) {
    if (refuseArguments(QStringLiteral("compact"), args, err))
        return 2;
    return onDatabase(err, [&] {
        // The size is read before and after compaction so the message shows both, for example
        // 10485760 → 8388608 bytes.
        const qint64 before = QFileInfo(db).size();
        compactDatabase(db);
        out << QStringLiteral("已压缩 %1：%2 字节 → %3 字节\n")
                   .arg(native(db), QString::number(before), QString::number(QFileInfo(db).size()));
        return 0;
    });
}

int checkCommand(const QStringList& args, const QString& db, QTextStream& out, QTextStream& err) {
    if (refuseArguments(QStringLiteral("check"), args, err))
        return 2;
    return onDatabase(err, [&] {
        // Read only: checking a file (a backup, one on read-only media) changes nothing in it.
        const std::unique_ptr<Database> book = Database::openReadOnly(db);
        // The notes from checkedElsewhere are printed first and never count as problems; only the
        // list from checkDatabase decides the exit code.
        for (const QString& note : checkedElsewhere(*book))
            out << note << "\n";
        const QStringList problems = checkDatabase(*book);
        for (const QString& problem : problems)
            out << problem << "\n";
        if (!problems.isEmpty()) {
            err << QStringLiteral("发现 %1 个问题\n").arg(problems.size());
            return 1;
        }
        out << QStringLiteral("检查通过：%1\n").arg(native(db));
        return 0;
    });
}

int restoreCommand(const QStringList& args, const QString& db, QTextStream& out, QTextStream& err) {
    // The single argument must be the backup path, so an option word is refused.
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")) || args.first().isEmpty()) {
        err << "用法：restore 备份文件\n";
        return 2;
    }
    const QString backup = args.first();
    return onDatabase(err, [&] {
        // kept is the path where the replaced database was saved, or empty, in which case no
        // second line is printed.
        const QString kept = restoreDatabase(backup, db, QDate::currentDate());
        out << QStringLiteral("已从 %1 恢复 %2\n").arg(native(backup), native(db));
        if (!kept.isEmpty())
            out << QStringLiteral("原数据库另存为 %1\n").arg(native(kept));
        return 0;
    });
}
