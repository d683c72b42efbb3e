// Brings a book written by an earlier version of the program up to the schema this one reads,
// one step per version, all in one transaction: an interrupted upgrade leaves the book as it was.
#pragma once

#include "data/SchemaModel.h"

class Database;

namespace SchemaUpgrade {
// Runs the steps from the book's version (at least 1) to Database::SchemaVersion and records the
// new version. The version is read inside the transaction, under the store's upgrade lock, so a
// book another program upgraded meanwhile is left as it is. A server's book starts at the twelfth
// version: only the described steps after it apply there. Throws DbError when a step fails; the
// book is unchanged then.
void run(Database& db);
// The same up to `version` of the description `tables`, for a step no version has taken yet.
void run(Database& db, const QList<SchemaModel::Table>& tables, int version);
} // namespace SchemaUpgrade
