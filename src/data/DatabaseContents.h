// What a look at a database sees beyond opening it: the file engine's own integrity check, and
// the number of rows in each table of the books, by which a copy is compared with its original.
#pragma once

#include <QMap>
#include <QStringList>

class Database;

namespace DatabaseContents {
// The integrity check's findings; empty when the file is sound. Throws DbError when the engine
// cannot run the check at all.
QStringList integrityProblems(Database& db);
// Every table of the books with its row count; the work tables are no part of them.
QMap<QString, qint64> rowCounts(Database& db);
} // namespace DatabaseContents
