// A failure the database server reported, as the error the program raises: the kind from the
// SQLSTATE, the program's words for it, and the server's own text for the log.
#pragma once

#include "data/DbError.h"

struct pg_conn;
struct pg_result;

// The kind of failure an SQLSTATE names.
DbFailure serverFailureKind(const QString& sqlState);
// What a statement's result reports; `result` may be null when the connection broke.
DbError serverFailure(pg_conn* connection, const pg_result* result);
// Why a connection could not be made.
DbError connectionFailure(pg_conn* connection);
