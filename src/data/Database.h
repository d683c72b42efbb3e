// The books' database: opened with its key, proven by reading the schema, and refused when it is
// not a Tesvor database of a known version. What is the same for every store lives here; the
// engine's own work is its Connection's.
#pragma once

#include "data/DbError.h"
#include "data/SeatLocks.h"
#include "data/StoreAddress.h"
#include "data/WrittenTables.h"

#include <QString>

#include <QList>

#include <functional>
#include <memory>

class Connection;
class Dialect;
class FileStore;
class Statement;

class Database {
public:
    // The database password every Tesvor file is keyed with.
    static const QByteArray DefaultKey;
    // The schema version this program reads and writes; files of earlier versions are upgraded
    // when they are opened.
    static constexpr int SchemaVersion = 12;

    // Opens an existing Tesvor database, upgrading a file of an earlier schema version; throws
    // DbOpenError on any failure, DbNewerSchemaError for a file of a newer schema version than
    // SchemaVersion.
    static std::unique_ptr<Database> open(const StoreAddress& address, const QByteArray& key = DefaultKey);
    // Opens the file for reading alone: nothing in it changes (no switch of journal mode, no upgrade,
    // so a file of an earlier version is refused), and a file on read-only media can be read. The
    // work tables the journal and the fund report fill are this connection's own, in memory.
    static std::unique_ptr<Database> openReadOnly(const QString& path, const QByteArray& key = DefaultKey);
    // Opens the file for work on it as a whole (compaction, restore): holds it alone until closed,
    // and throws DbBusyError while any other connection has it open. The journal mode is left as
    // the file has it.
    static std::unique_ptr<Database> openExclusive(const QString& path, const QByteArray& key = DefaultKey);
    // Creates a new book with the full schema and the rows `fill` writes, all in one transaction.
    // A file appears under its name only when all of it succeeded; a server's database must exist
    // and hold no table of Tesvor's. Throws DbOpenError when the file exists or cannot be made, or
    // the server's database is not empty of Tesvor, and passes on what `fill` throws.
    static std::unique_ptr<Database> create(const StoreAddress& address,
                                            const std::function<void(Database&)>& fill,
                                            const QByteArray& key = DefaultKey);

    // An empty database in memory with this program's schema, to hold a file's schema against.
    static std::unique_ptr<Database> programSchema();

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Closes the connection while the object stays, so datasets made on it can still be destroyed
    // safely; every later use throws DbError.
    void close();
    bool isOpen() const { return m_connection != nullptr; }

    // `origin` is who writes through the statement, handed to the listeners of the tables it writes
    // so that the writer can ignore its own change.
    Statement prepare(const QString& sql, const void* origin = nullptr);
    // Runs SQL text that carries no values (schema, pragmas); throws DbError.
    void execute(const QString& sql);
    qint64 lastInsertRowId() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    // The file's path; empty for a database in memory and for a server's.
    QString path() const { return m_path; }
    // The SQL forms that differ between the stores.
    const Dialect& dialect() const;
    // Whether the books are on a database server, which keeps its own files sound.
    bool onServer() const;
    // Who works through this connection (the signed-in user), named beside each change in the
    // audit trail; empty until someone signs in.
    void setActor(const QString& name) { m_actor = name; }
    QString actor() const { return m_actor; }

    // Writes a consistent copy of the database, including what only its WAL holds, into an
    // existing empty file: keyed alike and in rollback-journal mode, so the copy is one
    // self-contained file. Throws DbError.
    void copyInto(const QString& emptyFile) const;
    // Writes the database without its free pages into an existing empty file, keyed alike, with
    // the same schema version and application id. Throws DbError.
    void compactInto(const QString& emptyFile);
    // Replaces the whole database by the one in the file, keyed alike, page by page through this
    // connection in one transaction: the file keeps its name and place, so whoever opens it next
    // finds the one or the other, whole. Throws DbError; the database is then as it was.
    void replaceContentsWith(const QString& file);

    // Transactions nest: the outermost begins and commits, the inner ones are savepoints, so a
    // save can call helpers that have transactions of their own. Use them through Transaction.
    void beginTransaction(TransactionKind kind = TransactionKind::Write);
    void commitTransaction();
    void rollbackTransaction();
    int transactionDepth() const { return int(m_pending.size()); }
    // Takes the lock until the open transaction ends, waiting while another seat holds it the other
    // way (see SeatLock). Throws std::logic_error outside a transaction, DbError when the store fails.
    void lock(SeatLock lock);

    // Runs `action` once the changes made so far are in the file: at once outside a transaction,
    // after the outermost commit inside one, and never when they are rolled back. Views change
    // their rows this way, so the screen never shows what the file does not hold.
    void afterCommit(std::function<void()> action);

    // Whether the table is one of the work tables the journal and the reports empty and fill for
    // each request: they live in memory, and a change to them changes nothing of the books.
    static bool isWorkTable(const QString& table);

    // Told of every committed change to a table, with the origin that made it (so a view can
    // ignore its own changes). Writes announce themselves: every table a statement writes is
    // announced once after the outermost commit (at once outside a transaction, never when rolled
    // back), after the actions of afterCommit. The other seats of a server are told too, and what
    // they announce is told here from the event loop with no origin. Returns an id for stopListening.
    using ChangeListener = std::function<void(const QString& table, const void* origin)>;
    int listenForChanges(ChangeListener listener);
    void stopListening(int id);

private:
    friend class Statement;

    // What one open transaction level waits to do at the outermost commit.
    struct Level {
        QList<std::function<void()>> actions;
        WrittenTables written;
    };

    enum class Access { Shared, Exclusive, ReadOnly };

    Database(std::unique_ptr<Connection> connection, QString path);
    static std::unique_ptr<Database> openChecked(const QString& path, const QByteArray& key, Access access);
    // The schema, the marks of a Tesvor book and the rows of `fill`, in one transaction.
    static void writeBook(Database& db, const QStringList& schema,
                          const std::function<void(Database&)>& fill);
    static void createOnServer(const StoreAddress& address, const std::function<void(Database&)>& fill);
    void takeWholeFile();
    void keepWorkTablesInMemory();
    int readNumber(const QString& sql);
    // The open connection; throws DbError once closed.
    Connection& connection() const;
    // The file's own operations; throws DbError where the store is no file.
    FileStore& fileStore() const;
    QString savepointName() const;
    static void runActions(const QList<std::function<void()>>& actions);
    // Called by a statement that ran: its tables are announced with its level, or at once.
    void noteWrites(const QStringList& tables, const void* origin);
    QList<std::function<void()>> announcements(const WrittenTables& written);
    void tell(const QString& table, const void* origin);
    // The written tables the other seats are told of: the work tables are each seat's own.
    static QStringList sharedTables(const WrittenTables& written);

    std::unique_ptr<Connection> m_connection;
    QString m_path;
    QString m_actor;
    QList<Level> m_pending; // per open transaction level, outermost first
    QList<std::pair<int, ChangeListener>> m_listeners;
    int m_nextListener = 1;
    bool m_hearing = false; // the other seats' announcements are listened for
};
