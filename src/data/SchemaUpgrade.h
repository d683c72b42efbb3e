// Brings a file written by an earlier version of the program up to the schema this one reads,
// one step per version, all in one transaction: an interrupted upgrade leaves the file as it was.
#pragma once

class Database;

namespace SchemaUpgrade {
// Runs the steps from the file's version (at least 1) to Database::SchemaVersion and records the
// new version. The version is read inside the transaction, so a file another program upgraded
// meanwhile is left as it is. Throws DbError when a step fails; the file is unchanged then.
void run(Database& db);
} // namespace SchemaUpgrade
