// The file commands of tesvor-admin: `backup --to FILE`, `compact`, `check` and `restore FILE`.
// Each works on the database file given by --db; exit 2 for bad arguments, 1 when the file or the
// database is the problem, 0 when done. A command that fails leaves the database file as it was.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

int backupCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
int compactCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
// Exit 1 also when the check finds a problem, so scripts can act on it.
int checkCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
int restoreCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
