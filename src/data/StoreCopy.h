// Moves the books from one store into another that holds none yet: from a file to a server, back,
// or from a server into a file as its backup. Every table of the books is copied (the work tables
// hold nothing of them), its keys as they are, in one transaction on the target, while the source
// is read as one moment. Before the commit the copy is proven against the source: the rows of every
// table, the sum of every money column, and what the caller's proof finds on the target (the
// ledger's rules); any difference rolls the target back and names the table.
#pragma once

#include "io/TesvorError.h"

#include <QMap>
#include <QStringList>

#include <functional>

class Database;

// Why the books were not copied; the target is as it was.
class StoreCopyError : public TesvorError {
public:
    using TesvorError::TesvorError;
};

namespace StoreCopy {

// What the proof compares of one table.
struct TableTally {
    qint64 rows = 0;
    QMap<QString, qint64> moneySums; // cents, by money column
    friend bool operator==(const TableTally&, const TableTally&) = default;
};
using Tally = QMap<QString, TableTally>; // by table

// The rows and money sums of every table of the books.
Tally tally(Database& db);

// Problems the caller finds on the target before its commit; empty when it holds together.
using Proof = std::function<QStringList(Database& target)>;

// Copies every table into `target`, which must hold no more than a delivered book does (its own
// defaults give way to the source's rows). Throws StoreCopyError naming the table when the target
// holds books or the proof finds a difference, DbError when a store fails; the target is then as
// it was. Returns the tally both stores agree on.
Tally copy(Database& source, Database& target, const Proof& proof = {});

// Makes a new Tesvor file at `path`, which must not exist, holding the books copied from `source`:
// built under a temporary name and renamed when complete, then in rollback-journal mode, so the file
// is whole in itself as every copy of the books is. Throws as copy() does, DbOpenError when the
// file cannot be made; no file is left at `path` then.
Tally intoNewFile(Database& source, const QString& path, const Proof& proof = {});

} // namespace StoreCopy
