// A failure of the file's engine as the error the program raises: the user reads in the program's
// words what went wrong and what to do; the engine's own text travels with it for the log.
#pragma once

#include "data/DbError.h"

struct sqlite3;

// What the engine just reported on `db`, read before anything else runs on the connection.
DbError fileFailure(sqlite3* db);
