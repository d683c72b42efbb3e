// The copies of the database the program keeps without being asked: before starting the books, a
// closing or its reversal, a statement import, and when the program ends after changes. They go
// into a folder beside the database ("备份", or the one the settings name; books on a server are
// copied into a Tesvor file in the person's data folder), named by the time and
// the reason ("2026-12-31_1805_结账前.bak"), with an extension no one opens by mistake as the live
// book. Rotation keeps the last 20 copies, the last copy of each of the last 24 months and every
// copy made before a closing in the last 12 months; files of other names are never touched.
#pragma once

#include "data/StoreAddress.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Database;

namespace AutomaticBackups {
inline const QString DefaultFolderName = QStringLiteral("备份");
inline const QString Extension = QStringLiteral("bak");

constexpr int KeptLatest = 20;
constexpr int KeptMonths = 24;
constexpr int KeptClosingMonths = 12;

struct Copy {
    QString fileName; // without its folder
    QDateTime time;   // to the minute
    QString reason;
    qint64 size = 0;
    QDateTime written{}; // when the file was last written; orders copies of the same minute
};

// "2026-12-31_1805_结账前.bak"; the `serial` of a second copy in the same minute gives "…_2.bak".
QString fileName(const QDateTime& time, const QString& reason, int serial = 1);
// The time and reason of a name fileName gave; none for any other name.
std::optional<Copy> parse(const QString& fileName);
// The copies in the folder, newest first, with their sizes.
QList<Copy> list(const QString& folder);
// The names rotation removes from these copies on `today`.
QStringList toRemove(const QList<Copy>& copies, const QDate& today);

// "备份" beside the database file; for books on a server, in the person's data folder.
QString defaultFolder(const StoreAddress& store);
// The folder the settings name, or the default.
QString folder(Database& db, const StoreAddress& store);
// Keeps the folder in the settings; an empty one returns to the default.
void setFolder(Database& db, const QString& folder);

// Writes a copy of the database into the folder (made when missing), then removes what rotation
// lets go. Returns the copy's path. Throws MaintenanceError; nothing is removed then.
QString take(Database& db, const QString& folder, const QDateTime& now, const QString& reason);
// take() now, into the folder the settings name for those books.
QString keep(Database& db, const StoreAddress& store, const QString& reason);
} // namespace AutomaticBackups
