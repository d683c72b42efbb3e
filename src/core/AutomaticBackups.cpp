/*
 * Names, lists, takes and rotates the automatic database copies, and keeps their folder in
 * Tsetting. take() finds a free file name for the minute, writes the copy, then lists the folder
 * and removes what toRemove() lets go. list() keeps only names parse() accepts, so rotation never
 * sees other files. Copies are ordered newest first by the time in their name, then by write time,
 * then by name, and rotation relies on that order.
 */
#include "core/AutomaticBackups.h"

#include "core/DatabaseBackup.h"
#include "core/MaintenanceError.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/Statement.h"
#include "widgets/BackupMoments.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {
const QString FolderSetting = QStringLiteral("backupfolder");
const QString TimeFormat = QStringLiteral("yyyy-MM-dd_HHmm");

int monthIndex(const QDate& day) {
    // Counts months continuously across years: March 2026 is 2026*12+2 = 24314, and December 2025
    // is 24311 just before February 2026's 24313.
    return day.year() * 12 + day.month() - 1;
}

// Ties in the named minute fall back to the file's write time, then to the name, so the order is
// total and repeatable.
bool newerFirst(const AutomaticBackups::Copy& a, const AutomaticBackups::Copy& b) {
    if (a.time != b.time)
        return a.time > b.time;
    if (a.written != b.written)
        return a.written > b.written;
    return a.fileName > b.fileName;
}
} // namespace

QString AutomaticBackups::fileName(const QDateTime& time, const QString& reason, int serial) {
    // The first copy of a minute has no suffix: "2026-12-31_1805_结账前.bak", then
    // "2026-12-31_1805_结账前_2.bak".
    const QString serialPart = serial > 1 ? QStringLiteral("_%1").arg(serial) : QString();
    return QStringLiteral("%1_%2%3.%4").arg(time.toString(TimeFormat), reason, serialPart, Extension);
}

std::optional<AutomaticBackups::Copy> AutomaticBackups::parse(const QString& fileName) {
    // The reason is matched lazily so a trailing "_2" serial is left out of it.
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2}_\\d{4})_(.+?)(?:_\\d+)?\\.") + Extension +
        QStringLiteral("$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    // A name with an impossible time, such as month 13, matches the pattern but is rejected here.
    const QDateTime time = QDateTime::fromString(m.captured(1), TimeFormat);
    if (!time.isValid())
        return std::nullopt;
    // Size and write time stay empty here; list() fills them from the file.
    return Copy{fileName, time, m.captured(2), 0, {}};
}

QList<AutomaticBackups::Copy> AutomaticBackups::list(const QString& folder) {
    QList<Copy> copies;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.") + Extension}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& file : files) {
        if (std::optional<Copy> copy = parse(file.fileName())) {
            copy->size = file.size();
            copy->written = file.lastModified();
            copies << *copy;
        }
    }
    std::sort(copies.begin(), copies.end(), newerFirst);
    return copies;
}

QStringList AutomaticBackups::toRemove(const QList<Copy>& copies, const QDate& today) {
    QList<Copy> sorted = copies;
    // Sorted here again, so callers may pass copies in any order.
    std::sort(sorted.begin(), sorted.end(), newerFirst);
    // With 24 months kept and today in December 2026, the first kept month is January 2025.
    const int firstKeptMonth = monthIndex(today) - (KeptMonths - 1);
    // Copies made before a closing are kept when dated on or after this day, one year back.
    const QDate firstKeptClosing = today.addMonths(-KeptClosingMonths);
    QSet<int> monthsSeen;
    QStringList removed;
    for (int i = 0; i < sorted.size(); ++i) {
        const Copy& copy = sorted.at(i);
        const QDate day = copy.time.date();
        const int month = monthIndex(day);
        // The newest copy of a month comes first, so it is the one the month keeps.
        const bool lastOfItsMonth = month >= firstKeptMonth && !monthsSeen.contains(month);
        // Marked even for months too old to keep, which changes nothing since those are never kept
        // by month.
        monthsSeen.insert(month);
        const bool recentClosing = copy.reason == BackupReason::BeforeClosing && day >= firstKeptClosing;
        // The first KeptLatest copies in newest-first order are kept whatever their month or
        // reason.
        if (i < KeptLatest || lastOfItsMonth || recentClosing)
            continue;
        removed << copy.fileName;
    }
    return removed;
}

QString AutomaticBackups::defaultFolder(const StoreAddress& store) {
    return QDir(store.localFolder()).filePath(DefaultFolderName);
}

QString AutomaticBackups::folder(Database& db, const StoreAddress& store) {
    Statement setting = db.prepare(QStringLiteral("SELECT Fvalue FROM Tsetting WHERE Fname = ?"));
    setting.bindAll({FolderSetting});
    // A missing or blank setting falls back to the default folder.
    if (setting.step() && !setting.text(0).trimmed().isEmpty())
        return setting.text(0);
    return defaultFolder(store);
}

void AutomaticBackups::setFolder(Database& db, const QString& folder) {
    // An empty folder deletes the setting, so folder() returns the default again.
    if (folder.trimmed().isEmpty()) {
        db.prepare(QStringLiteral("DELETE FROM Tsetting WHERE Fname = ?")).bindAll({FolderSetting}).run();
        return;
    }
    // Upserted on Fname, storing the trimmed path with its separators and dots cleaned.
    db.prepare(db.dialect().upsert(QStringLiteral("Tsetting"), {QStringLiteral("Fname")},
                                   {QStringLiteral("Fvalue")}))
        .bindAll({FolderSetting, QDir::cleanPath(folder.trimmed())})
        .run();
}

QString AutomaticBackups::keep(Database& db, const StoreAddress& store, const QString& reason) {
    return take(db, folder(db, store), QDateTime::currentDateTime(), reason);
}

QString AutomaticBackups::take(Database& db, const QString& folder, const QDateTime& now,
                               const QString& reason) {
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw MaintenanceError(QStringLiteral("无法建立备份文件夹 %1").arg(QDir::toNativeSeparators(folder)));
    const QDir dir(folder);
    int serial = 1;
    // Raises the serial until the name is free, so a copy never overwrites another.
    while (QFileInfo::exists(dir.filePath(fileName(now, reason, serial))))
        ++serial;
    const QString target = dir.filePath(fileName(now, reason, serial));
    // Written before rotation: if it throws, nothing is removed.
    backupDatabase(db, target);
    // The new copy is in the listing and sorts first, so it falls among the kept latest.
    for (const QString& old : toRemove(list(folder), now.date()))
        QFile::remove(dir.filePath(old));
    return target;
}
