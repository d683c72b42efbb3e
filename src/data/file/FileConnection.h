// A connection to one encrypted database file (SQLCipher), or to an empty database in memory.
#pragma once

#include "data/Connection.h"
#include "data/FileStore.h"

#include <QByteArray>
#include <QString>

struct sqlite3;

class FileConnection final : public Connection, public FileStore {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    // Opens the file and sets its key; the key is proven only by the first read. Throws
    // DbOpenError.
    FileConnection(const QString& path, const QByteArray& key, Mode mode);
    // An empty database in memory, which no other connection can see.
    FileConnection();
    ~FileConnection() override;
    FileConnection(const FileConnection&) = delete;
    FileConnection& operator=(const FileConnection&) = delete;

    std::unique_ptr<StatementEngine> prepare(const QString& sql, QStringList& writtenTables) override;
    void execute(const QString& sql, QStringList& writtenTables) override;
    qint64 lastInsertRowId() override;
    int changes() override;
    void begin(TransactionKind kind) override;
    void commit() override;
    void rollback() override;
    bool transactionLost() const override;
    // One program writes a file at a time, and its write transactions take the file at BEGIN: no
    // other seat to keep apart from or to tell.
    void lock(SeatLock) override {}
    void announce(const QStringList&) override {}
    void listen(std::function<void(const QString&)>) override {}
    const Dialect& dialect() const override;
    FileStore* fileStore() override { return this; }

    void copyInto(const QString& emptyFile) override;
    void compactInto(const QString& emptyFile) override;
    void replaceContentsWith(const QString& file) override;

private:
    // Runs SQL that carries no values and writes none of the books' tables.
    void run(const QString& sql);
    int pragmaInt(const char* pragma);
    // The engine names each table a statement would write while it is compiled.
    static int noteWriteTarget(void* self, int action, const char* table, const char*, const char* schema,
                               const char*);

    sqlite3* m_db = nullptr;
    QString m_path;
    QByteArray m_key;
    QStringList* m_compiledWrites = nullptr; // while a statement is compiled
};
