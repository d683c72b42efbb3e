// What only a store kept in one file can do: copy itself page by page and be replaced whole.
#pragma once

#include <QString>

class FileStore {
public:
    virtual ~FileStore() = default;

    // Writes a consistent copy of the database, including what only its WAL holds, into an
    // existing empty file: keyed alike and in rollback-journal mode, so the copy is one
    // self-contained file. Throws DbError.
    virtual void copyInto(const QString& emptyFile) = 0;
    // Writes the database without its free pages into an existing empty file, keyed alike, with
    // the same schema version and application id. Throws DbError.
    virtual void compactInto(const QString& emptyFile) = 0;
    // Replaces the whole database by the one in the file, keyed alike, page by page through this
    // connection in one transaction. Throws DbError; the database is then as it was.
    virtual void replaceContentsWith(const QString& file) = 0;
};
