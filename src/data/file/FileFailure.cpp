/*
 * Turns what the encrypted file's engine last reported on a connection into a DbError. The
 * extended result code is narrowed to its primary code and mapped to a DbFailure kind, whose
 * program words lead the error, while the engine's message, the code and the main database's file
 * name follow for the log.
 */
#include "data/file/FileFailure.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

namespace {
DbFailure failureOf(int code) {
    // The low byte of an extended code is its primary code, so SQLITE_IOERR_READ (266) masks to
    // SQLITE_IOERR (10) and lands on Io.
    switch (code & 0xff) {
    case SQLITE_BUSY:
        return DbFailure::Busy;
    case SQLITE_LOCKED:
        return DbFailure::Locked;
    case SQLITE_FULL:
        return DbFailure::Full;
    case SQLITE_READONLY:
        return DbFailure::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DbFailure::CantOpen;
    case SQLITE_IOERR:
        return DbFailure::Io;
    case SQLITE_NOTADB:
        return DbFailure::NotADatabase;
    case SQLITE_CORRUPT:
        return DbFailure::Corrupt;
    case SQLITE_NOMEM:
        return DbFailure::NoMem;
    case SQLITE_CONSTRAINT:
        return DbFailure::Constraint;
    default:
        return DbFailure::Other;
    }
}
} // namespace

DbError fileFailure(sqlite3* db) {
    // With no connection there is nothing to ask, so the failure is taken as out of memory, with
    // no file name.
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    const QString file = db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
    const DbFailure failure = failureOf(code);
    return DbError(failureWords(failure), failure,
                   QStringLiteral("%1（代码 %2，文件 %3）").arg(message, QString::number(code), file));
}
