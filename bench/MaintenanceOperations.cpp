// Keeping the generated book: its check beside the engine's own integrity check, and a backup and
// compaction beside a plain copy of the file.
#include "BenchClock.h"
#include "Operations.h"

#include "checks/DatabaseCheck.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseCompaction.h"
#include "data/Database.h"
#include "data/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
QString sizeOf(const QString& path) {
    return QStringLiteral("%1 MB").arg(QFileInfo(path).size() / (1024 * 1024));
}

// Copies the file and writes it through to the disk, as a backup must.
void copyPlainly(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to))
        qFatal("cannot copy %s", qPrintable(from));
    QFile copy(to);
    if (!copy.open(QIODevice::ReadWrite) || ::fsync(copy.handle()) != 0)
        qFatal("cannot sync %s", qPrintable(to));
}
} // namespace

QList<Figure> checkOfTheBook(const BenchSetting& setting) {
    QStringList problems;
    const double real =
        bestOf(setting.runs, [&] { problems = checkDatabase(*Database::openReadOnly(setting.book)); });
    if (!problems.isEmpty())
        qFatal("the book has problems: %s", qPrintable(problems.first()));
    // The floor is the engine's own integrity check, the first part of the program's.
    const double floor = bestOf(setting.runs, [&] {
        Statement st =
            Database::openReadOnly(setting.book)->prepare(QStringLiteral("PRAGMA integrity_check"));
        while (st.step()) {
        }
    });
    return {againstFloor(QStringLiteral("检查账簿 (%1)").arg(sizeOf(setting.book)), real, floor, 2)};
}

QList<Figure> backupOfTheBook(const BenchSetting& setting) {
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("backup.mdb"));
    const double real = bestOf(setting.runs, [&] {
        QFile::remove(target);
        backupDatabase(*Database::open(setting.book), target);
    });
    const double floor = bestOf(setting.runs, [&] { copyPlainly(setting.book, target); });
    return {againstFloor(QStringLiteral("备份账簿 (%1)，下限为复制文件").arg(sizeOf(setting.book)), real,
                         floor, 2)};
}

QList<Figure> compactionOfTheBook(const BenchSetting& setting) {
    const QString size = sizeOf(setting.book);
    const double real = bestOf(setting.runs, [&] { compactDatabase(setting.book); });
    // The floor writes the file once, as a plain copy: the least a compaction must write.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QStringLiteral("compacted.mdb"));
    const double floor = bestOf(setting.runs, [&] { copyPlainly(setting.book, copy); });
    return {againstFloor(QStringLiteral("压缩账簿 (%1)，下限为复制文件").arg(size), real, floor, 3)};
}
