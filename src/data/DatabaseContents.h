// What a look at a database file sees beyond opening it: the engine's own integrity check, and
// the number of rows in each table, by which a copy is compared with its original.
#pragma once

#include <QMap>
#include <QStringList>

class Database;

namespace DatabaseContents {
// The integrity check's findings; empty when the file is sound. Throws DbError when the engine
// cannot run the check at all.
QStringList integrityProblems(Database& db);
// Every table of the file, sqlite's own included, with its row count.
QMap<QString, qint64> rowCounts(Database& db);
} // namespace DatabaseContents
