// Errors of the database. DbOpenError is any failure to open the store as Tesvor's database
// (missing, corrupt, wrong key, not ours); DbNewerSchemaError is a database a newer program has
// written; DbBusyError is the database held by another connection where it must be had alone;
// DbError is a statement the engine refused.
#pragma once

#include "data/DbFailure.h"
#include "io/TesvorError.h"

class DbError : public TesvorError {
public:
    using TesvorError::TesvorError;
    // A failure the engine reported: the program's words, what kind of failure it was, and the
    // engine's own text, which whoever shows the words writes to the log.
    DbError(const QString& message, DbFailure failure, const QString& engineText)
        : TesvorError(message)
        , m_failure(failure)
        , m_engineText(engineText) {}
    // Other unless the engine reported the failure.
    DbFailure failure() const { return m_failure; }
    // Empty unless the engine reported the failure.
    QString engineText() const { return m_engineText; }

private:
    DbFailure m_failure = DbFailure::Other;
    QString m_engineText;
};

class DbOpenError : public DbError {
public:
    using DbError::DbError;
};

class DbBusyError : public DbOpenError {
public:
    using DbOpenError::DbOpenError;
};

// Told apart so that the user learns to update the program, not that the file is broken.
class DbNewerSchemaError : public DbOpenError {
public:
    DbNewerSchemaError(const QString& message, int version)
        : DbOpenError(message)
        , m_version(version) {}
    // The database's schema version.
    int version() const { return m_version; }

private:
    int m_version;
};
