// A failure of the database engine as the error the program raises: the user reads in the
// program's words what went wrong and what to do; the engine's own text goes to the log beside
// the database file.
#pragma once

#include "data/DbError.h"

struct sqlite3;

// What the engine just reported on `db`, read before anything else runs on the connection.
// `logFolder` is where the log lies; empty: the folder of the file `db` has open.
DbError engineFailure(sqlite3* db, const QString& logFolder = {});
