// One open connection to a store as its engine sees it. Database owns one and keeps everything
// that is the same for every store (transaction levels, announcements, listeners) to itself.
#pragma once

#include "data/SeatLocks.h"

#include <QStringList>

#include <functional>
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
    virtual void begin(TransactionKind kind) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Whether the engine ended the open transaction by itself, after a failure.
    virtual bool transactionLost() const = 0;
    // Takes the lock for the open transaction; it ends with the transaction.
    virtual void lock(SeatLock lock) = 0;

    // Tells the other seats that these tables changed: inside a transaction when it commits, else
    // at once. A store no other seat shares tells nobody.
    virtual void announce(const QStringList& tables) = 0;
    // From now on, calls `heard` with each table another seat announced, from the event loop. A
    // store no other seat shares, or a thread without an event loop, hears nothing.
    virtual void listen(std::function<void(const QString& table)> heard) = 0;

    virtual const Dialect& dialect() const = 0;
    // The whole-file operations, where the store is a file.
    virtual FileStore* fileStore() { return nullptr; }
};
