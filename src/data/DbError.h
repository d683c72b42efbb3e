// Errors of the database file. DbOpenError is any failure to open the file as Tesvor's database
// (missing, corrupt, wrong key, not ours); DbNewerSchemaError is a file a newer program has written;
// DbBusyError is the file held by another connection where it must be had alone; DbError is a
// statement the engine refused.
#pragma once

#include "io/TesvorError.h"

class DbError : public TesvorError {
public:
    using TesvorError::TesvorError;
    // A failure the engine reported: the program's words, the engine's (extended) result code and
    // its own text, which whoever shows the words writes to the log.
    DbError(const QString& message, int engineCode, const QString& engineText)
        : TesvorError(message)
        , m_engineCode(engineCode)
        , m_engineText(engineText) {}
    // 0 unless the engine reported the failure.
    int engineCode() const { return m_engineCode; }
    // Empty unless the engine reported the failure.
    QString engineText() const { return m_engineText; }

private:
    int m_engineCode = 0;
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
    // The file's schema version.
    int version() const { return m_version; }

private:
    int m_version;
};
