#include "data/file/FileConnection.h"

#include "data/file/FileDialect.h"
#include "data/file/FileFailure.h"
#include "data/file/FileStatement.h"
#include "io/LiveDatabaseFiles.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QFile>

#include <cstring>

namespace {
// How long a backup waits for a moment when the source can be read.
constexpr int BackupAttempts = 100;
constexpr int BackupPauseMs = 50;

sqlite3* openKeyed(const QString& path, const QByteArray& key, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const DbError why = fileFailure(db);
        sqlite3_close_v2(db);
        throw DbOpenError(QStringLiteral("无法打开数据库文件 %1：%2").arg(path, why.message()), why.failure(),
                          why.engineText());
    }
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DbOpenError(QStringLiteral("无法设置数据库密码：%1").arg(path).toStdString());
    }
    return db;
}

int flagsOf(FileConnection::Mode mode) {
    switch (mode) {
    case FileConnection::Mode::ReadOnly:
        return SQLITE_OPEN_READONLY;
    case FileConnection::Mode::Create:
        return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    case FileConnection::Mode::ReadWrite:
        break;
    }
    return SQLITE_OPEN_READWRITE;
}

// A connection of its own to the copy being written, closed on every path.
struct CopyConnection {
    sqlite3* db;
    ~CopyConnection() { sqlite3_close_v2(db); }
    [[noreturn]] void fail() const { throw fileFailure(db); }
    void execute(const char* sql) const {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
};
} // namespace

FileConnection::FileConnection(const QString& path, const QByteArray& key, Mode mode)
    : m_db(openKeyed(path, key, flagsOf(mode)))
    , m_path(path)
    , m_key(key) {
    // Installed for the connection's life: the engine may compile a statement again at any step.
    sqlite3_set_authorizer(m_db, &FileConnection::noteWriteTarget, this);
    LiveDatabaseFiles::opened(m_path);
}

FileConnection::FileConnection() {
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(m_db);
        throw DbError("out of memory");
    }
    sqlite3_set_authorizer(m_db, &FileConnection::noteWriteTarget, this);
}

FileConnection::~FileConnection() {
    // Statements still running keep the file open until they finish; the handle is gone at once.
    sqlite3_close_v2(m_db);
    // No name: a database in memory is no file anybody could write over.
    if (!m_path.isEmpty())
        LiveDatabaseFiles::closed(m_path);
}

int FileConnection::noteWriteTarget(void* self, int action, const char* table, const char*,
                                    const char* schema, const char*) {
    QStringList* targets = static_cast<FileConnection*>(self)->m_compiledWrites;
    const bool write = action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
    // The engine's own tables (the schema, sequences) and attached files are nobody's list.
    const bool ownFile = schema && (std::strcmp(schema, "main") == 0 || std::strcmp(schema, "temp") == 0);
    if (targets && write && ownFile && table && std::strncmp(table, "sqlite_", 7) != 0) {
        const QString name = QString::fromUtf8(table);
        if (!targets->contains(name))
            targets->append(name);
    }
    return SQLITE_OK;
}

std::unique_ptr<StatementEngine> FileConnection::prepare(const QString& sql, QStringList& writtenTables) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    m_compiledWrites = &writtenTables;
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    m_compiledWrites = nullptr;
    if (rc != SQLITE_OK)
        throw fileFailure(m_db);
    return std::make_unique<FileStatement>(m_db, stmt);
}

void FileConnection::execute(const QString& sql, QStringList& writtenTables) {
    char* error = nullptr;
    m_compiledWrites = &writtenTables;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    m_compiledWrites = nullptr;
    if (rc != SQLITE_OK) {
        sqlite3_free(error); // the same text the connection keeps for fileFailure
        throw fileFailure(m_db);
    }
}

void FileConnection::run(const QString& sql) {
    QStringList none;
    execute(sql, none);
}

int FileConnection::pragmaInt(const char* pragma) {
    QStringList none;
    const auto st = prepare(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)), none);
    return st->step() ? int(st->integer(0)) : 0;
}

qint64 FileConnection::lastInsertRowId() {
    return sqlite3_last_insert_rowid(m_db);
}

int FileConnection::changes() {
    return sqlite3_changes(m_db);
}

void FileConnection::begin(TransactionKind) {
    // A read-only connection writes only its work tables in memory and can take no write lock on
    // the file. A snapshot needs nothing more: while the transaction is open nobody else writes.
    run(sqlite3_db_readonly(m_db, "main") == 1 ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void FileConnection::commit() {
    run(QStringLiteral("COMMIT"));
}

void FileConnection::rollback() {
    run(QStringLiteral("ROLLBACK"));
}

bool FileConnection::transactionLost() const {
    return sqlite3_get_autocommit(m_db) != 0;
}

const Dialect& FileConnection::dialect() const {
    static const FileDialect dialect;
    return dialect;
}

void FileConnection::copyInto(const QString& emptyFile) {
    const CopyConnection copy{openKeyed(emptyFile, m_key, SQLITE_OPEN_READWRITE)};
    sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", m_db, "main");
    if (!backup)
        copy.fail();
    // All pages in one step, inside one read of the source: the copy is one consistent moment.
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < BackupAttempts; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        sqlite3_sleep(BackupPauseMs);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        // The failing side is the copy (a full disk) unless the copy has nothing to say.
        throw fileFailure(sqlite3_errcode(copy.db) != SQLITE_OK ? copy.db : m_db);
    }
    // The pages came with the source's WAL mark; a backup stands alone.
    copy.execute("PRAGMA journal_mode = DELETE");
}

void FileConnection::compactInto(const QString& emptyFile) {
    const int version = pragmaInt("user_version");
    const int applicationId = pragmaInt("application_id");
    try {
        QStringList none;
        const auto attach = prepare(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"), none);
        attach->bind(1, emptyFile);
        attach->bind(2, QString::fromUtf8(m_key));
        attach->step();
        // The attached copy writes and drops its own journal, whatever this connection's locking.
        run(QStringLiteral("PRAGMA compacted.locking_mode = NORMAL"));
        run(QStringLiteral("SELECT sqlcipher_export('compacted')"));
        // The export copies tables and rows; the file's marks are set here.
        run(QStringLiteral("PRAGMA compacted.user_version = %1").arg(version));
        run(QStringLiteral("PRAGMA compacted.application_id = %1").arg(applicationId));
        run(QStringLiteral("DETACH DATABASE compacted"));
    } catch (const DbError&) {
        // Nothing to detach when the attach itself failed; the engine then just says so.
        sqlite3_exec(m_db, "DETACH DATABASE compacted", nullptr, nullptr, nullptr);
        throw;
    }
}

void FileConnection::replaceContentsWith(const QString& file) {
    const CopyConnection source{openKeyed(file, m_key, SQLITE_OPEN_READONLY)};
    sqlite3_backup* backup = sqlite3_backup_init(m_db, "main", source.db, "main");
    if (!backup)
        throw fileFailure(m_db);
    // All pages in one step: one write transaction of this connection, rolled back on any failure.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw fileFailure(sqlite3_errcode(m_db) != SQLITE_OK ? m_db : source.db);
}
