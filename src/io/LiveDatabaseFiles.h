// Which files are a database's own: the file itself and the journals the engine keeps beside it
// under its name. Every file this process writes is checked against the databases it has open, so
// no export, report or backup can land on the live file, a link to it or one of its journals.
#pragma once

#include <QString>

namespace LiveDatabaseFiles {
// True when `candidate` is the database file at `databasePath` or one of its journals: the same
// file on disk (reached by a link or another name included), or the name one of them has or would
// be created under.
bool belongsTo(const QString& candidate, const QString& databasePath);

// The database files this process has open; a connection says so when it opens and closes.
void opened(const QString& databasePath);
void closed(const QString& databasePath);
// The open database `candidate` belongs to, or an empty text.
QString openDatabaseOf(const QString& candidate);
} // namespace LiveDatabaseFiles
