// One open connection to a store as its engine sees it. Database owns one and keeps everything
// that is the same for every store (transaction levels, announcements, listeners) to itself.
#pragma once

#include <QStringList>

#include <memory>

class Dialect;
class FileStore;
class StatementEngine;

class Connection {
public:
    virtual ~Connection() = default;

    // Compiles one statement; `writtenTables` receives the tables it writes. Throws DbError.
    virtual std::unique_ptr<StatementEngine> prepare(const QString& sql, QStringList& writtenTables) = 0;
    // Runs SQL text that carries no values, perhaps several statements; `writtenTables` receives
    // the tables written, also those of the statements before a failing one. Throws DbError.
    virtual void execute(const QString& sql, QStringList& writtenTables) = 0;
    virtual qint64 lastInsertRowId() = 0;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    virtual int changes() = 0;

    // The outermost transaction; the levels inside it are savepoints, the same SQL on every store.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Whether the engine ended the open transaction by itself, after a failure.
    virtual bool transactionLost() const = 0;

    virtual const Dialect& dialect() const = 0;
    // The whole-file operations, where the store is a file.
    virtual FileStore* fileStore() { return nullptr; }
};
