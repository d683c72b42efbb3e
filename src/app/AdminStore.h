// How an admin command names and opens the books it was given with --db or --server.
#pragma once

#include "data/StoreAddress.h"

#include <QTextStream>

#include <memory>

class Database;

// The file's path as the system writes it, or "服务器 host:port/db"; never a password.
QString storeName(const StoreAddress& store);
// For a command that only reads: a file opened for reading alone (nothing in it changes, a backup
// on read-only media can be read); a server's books opened as for any seat, whose work tables are
// the session's own. Throws DbError.
std::unique_ptr<Database> openForReading(const StoreAddress& store);
// Whether the books are on a server, where a command that works on the database file as a whole
// has nothing to work on; says so on `err`.
bool refusedOnServer(const StoreAddress& store, const QString& command, QTextStream& err);
