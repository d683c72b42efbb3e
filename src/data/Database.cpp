#include "data/Database.h"

#include "data/EngineFailure.h"
#include "data/SchemaUpgrade.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "io/LiveDatabaseFiles.h"
#include "schema_sql.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstring>

namespace {
// Marks a file as Tesvor's, so another program's SQLCipher file keyed alike is still refused.
constexpr int ApplicationId = 0x54455356; // "TESV"

QString engineMessage(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

int pragmaInt(Database& db, const char* pragma) {
    Statement st = db.prepare(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
    return st.step() ? int(st.integer(0)) : 0;
}

void applyConnectionSettings(Database& db) {
    db.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    db.execute(QStringLiteral("PRAGMA synchronous = FULL"));
    db.execute(QStringLiteral("PRAGMA busy_timeout = 5000"));
}

// Long enough to ride out another program's single write, short enough not to hang a person.
constexpr int ExclusiveWaitMs = 1000;
// How long a backup waits for a moment when the source can be read.
constexpr int BackupAttempts = 100;
constexpr int BackupPauseMs = 50;

// The tables the journal and the fund reports empty and fill for each request.
const QStringList WorkTables = {QStringLiteral("Ttemaccdet"), QStringLiteral("Taccbal"),
                                QStringLiteral("Tdaybal")};

// The engine's failure in words a person can act on. The file may be the database or a copy being
// written, so the words speak of "the file".
QString failureWords(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
        return QStringLiteral("数据库正被其他程序使用，请稍后再试。");
    case SQLITE_LOCKED:
        return QStringLiteral("数据库正被本程序的另一项操作占用，请关闭其他窗口后再试。");
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间不足，无法写入：请腾出磁盘空间后再试。");
    case SQLITE_READONLY:
        return QStringLiteral(
            "文件是只读的，没有写入权限：请检查文件及其文件夹的权限，或把它放到可写的磁盘上。");
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("无法打开或写入文件，可能没有写入权限：请检查文件是否存在及其文件夹的权限。");
    case SQLITE_IOERR:
        return QStringLiteral("读写文件出错：请检查磁盘（或网络连接）后再试。");
    case SQLITE_NOTADB:
        return QStringLiteral("不是数据库文件，或数据库密码不对：请选择 Tesvor 的数据库文件。");
    case SQLITE_CORRUPT:
        return QStringLiteral("数据库文件已损坏：请用备份恢复。");
    case SQLITE_NOMEM:
        return QStringLiteral("内存不足：请关闭其他程序后再试。");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("数据不符合数据库的规则，没有保存：请检查输入的内容。");
    default:
        return QStringLiteral("数据库操作失败：请稍后再试；仍然失败时，请用 tesvor-admin check 检查数据库。");
    }
}

// A connection of its own to the copy being written, closed on every path.
struct CopyConnection {
    sqlite3* db;
    ~CopyConnection() { sqlite3_close_v2(db); }
    [[noreturn]] void fail() const { throw engineFailure(db); }
    void execute(const char* sql) const {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }
};
} // namespace

DbError engineFailure(sqlite3* db) {
    const int code = db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM;
    const QString file = db ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString();
    return DbError(
        failureWords(code), code,
        QStringLiteral("%1（代码 %2，文件 %3）").arg(engineMessage(db), QString::number(code), file));
}

const QByteArray Database::DefaultKey = QByteArrayLiteral("wuqtelzorb");

Database::Database(sqlite3* db, QString path, QByteArray key)
    : m_db(db)
    , m_path(std::move(path))
    , m_key(std::move(key)) {
    // Installed for the connection's life: the engine may compile a statement again at any step.
    sqlite3_set_authorizer(m_db, &Database::noteWriteTarget, this);
    if (!m_path.isEmpty())
        LiveDatabaseFiles::opened(m_path);
}

int Database::noteWriteTarget(void* self, int action, const char* table, const char*, const char* schema,
                              const char*) {
    QStringList* targets = static_cast<Database*>(self)->m_compiledWrites;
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

void Database::noteWrites(const QStringList& tables, const void* origin) {
    if (m_pending.isEmpty()) {
        WrittenTables lone;
        for (const QString& table : tables)
            lone.note(table, origin);
        runActions(announcements(lone));
        return;
    }
    for (const QString& table : tables)
        m_pending.last().written.note(table, origin);
}

QList<std::function<void()>> Database::announcements(const WrittenTables& written) {
    QList<std::function<void()>> told;
    for (const WrittenTables::Write& write : written.writes()) {
        told << [this, write] {
            // A listener may stop listening while it is told; walk a copy.
            const auto listeners = m_listeners;
            for (const auto& [id, listener] : listeners)
                listener(write.table, write.origin);
        };
    }
    return told;
}

Database::~Database() {
    close();
}

void Database::close() {
    if (!m_db)
        return;
    // Statements still running keep the file open until they finish; the handle is gone at once.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    if (!m_path.isEmpty())
        LiveDatabaseFiles::closed(m_path);
}

sqlite3* Database::connection() const {
    if (!m_db)
        throw DbError("数据库连接已关闭");
    return m_db;
}

sqlite3* Database::openKeyed(const QString& path, const QByteArray& key, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const DbError why = engineFailure(db);
        sqlite3_close_v2(db);
        throw DbOpenError(QStringLiteral("无法打开数据库文件 %1：%2").arg(path, why.message()),
                          why.engineCode(), why.engineText());
    }
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DbOpenError(QStringLiteral("无法设置数据库密码：%1").arg(path).toStdString());
    }
    return db;
}

std::unique_ptr<Database> Database::open(const QString& path, const QByteArray& key) {
    return openChecked(path, key, Access::Shared);
}

std::unique_ptr<Database> Database::openExclusive(const QString& path, const QByteArray& key) {
    return openChecked(path, key, Access::Exclusive);
}

std::unique_ptr<Database> Database::openReadOnly(const QString& path, const QByteArray& key) {
    return openChecked(path, key, Access::ReadOnly);
}

std::unique_ptr<Database> Database::openChecked(const QString& path, const QByteArray& key, Access access) {
    if (!QFileInfo(path).isFile())
        throw DbOpenError(QStringLiteral("数据库文件不存在：%1").arg(path).toStdString());
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    std::unique_ptr<Database> db(new Database(openKeyed(path, key, flags), path, key));
    try {
        if (access == Access::Exclusive)
            db->takeWholeFile();
        // Reading the schema proves the key: a wrong key or a file that is no database fails here.
        db->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master")).run();
        if (pragmaInt(*db, "application_id") != ApplicationId)
            throw DbOpenError(
                QStringLiteral("%1 不是 Tesvor 的数据库：请选择 Tesvor 的数据库文件。").arg(path));
        const int version = pragmaInt(*db, "user_version");
        if (version > SchemaVersion)
            throw DbNewerSchemaError(
                QStringLiteral("数据库版本 %1 比本程序支持的版本 %2 新，请使用新版程序：%3")
                    .arg(QString::number(version), QString::number(SchemaVersion), path),
                version);
        if (version < 1)
            throw DbOpenError(QStringLiteral("数据库版本 %1 不受支持，不是本程序写的数据库：%2")
                                  .arg(QString::number(version), path));
        if (access == Access::Shared) {
            applyConnectionSettings(*db);
            // An exclusive open checks or holds a file (a backup, a copy) and never changes it.
            if (version < SchemaVersion)
                SchemaUpgrade::run(*db);
        }
        if (access == Access::ReadOnly) {
            // The program's statements are written for the current schema; reading a file of an
            // earlier one would go wrong in ways no message could explain.
            if (version < SchemaVersion)
                throw DbOpenError(QStringLiteral("数据库版本 %1 较旧，请先用 Tesvor 打开一次以升级：%2")
                                      .arg(QString::number(version), path)
                                      .toStdString());
            db->execute(QStringLiteral("PRAGMA busy_timeout = 5000"));
            db->keepWorkTablesInMemory();
        }
    } catch (const DbOpenError&) {
        throw;
    } catch (const DbError& e) {
        // The error's own words: the engine's state may have moved on since (a rollback clears it).
        const QString why = QStringLiteral("无法打开数据库 %1：%2").arg(path, e.message());
        if ((e.engineCode() & 0xff) == SQLITE_BUSY)
            throw DbBusyError(why, e.engineCode(), e.engineText());
        throw DbOpenError(why, e.engineCode(), e.engineText());
    }
    return db;
}

void Database::takeWholeFile() {
    execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
    execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(ExclusiveWaitMs));
    // An empty exclusive transaction takes the lock, and the locking mode keeps it after the
    // commit, whatever the journal mode. It writes nothing.
    execute(QStringLiteral("BEGIN EXCLUSIVE"));
    execute(QStringLiteral("COMMIT"));
}

std::unique_ptr<Database> Database::programSchema() {
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(memory);
        throw DbError("out of memory");
    }
    // No name: it is no file anybody could write over.
    std::unique_ptr<Database> db(new Database(memory, {}, {}));
    db->execute(QString::fromUtf8(schemaSql));
    return db;
}

bool Database::isWorkTable(const QString& table) {
    return WorkTables.contains(table);
}

void Database::keepWorkTablesInMemory() {
    execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
    for (const QString& table : WorkTables) {
        Statement st =
            prepare(QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"));
        st.bindAll({table});
        if (!st.step())
            continue;
        // A table of the temporary schema comes first for every name that does not say otherwise.
        QString sql = st.text(0);
        sql.replace(QRegularExpression(QStringLiteral("^CREATE TABLE")), QStringLiteral("CREATE TEMP TABLE"));
        execute(sql);
    }
}

std::unique_ptr<Database> Database::create(const QString& path, const std::function<void(Database&)>& fill,
                                           const QByteArray& key) {
    if (QFileInfo::exists(path))
        throw DbOpenError(QStringLiteral("文件已存在，不会覆盖：%1").arg(path).toStdString());
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir(folder).exists())
        throw DbOpenError(QStringLiteral("目录不存在：%1").arg(folder).toStdString());

    // Build the file under a temporary name, so a failure never leaves a half-made database
    // under the real name.
    QString buildPath;
    {
        QTemporaryFile probe(folder + QStringLiteral("/.tesvor-init-XXXXXX"));
        if (!probe.open())
            throw DbOpenError(QStringLiteral("无法在目录中创建文件：%1").arg(folder).toStdString());
        // The empty file, made for the owner's eyes only, becomes the database; its journals take
        // the same permissions.
        probe.setAutoRemove(false);
        buildPath = probe.fileName();
    }
    try {
        {
            Database db(openKeyed(buildPath, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), buildPath,
                        key);
            Transaction tx(db);
            db.execute(QString::fromUtf8(schemaSql));
            db.execute(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId));
            db.execute(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
            fill(db);
            tx.commit();
        }
        if (!QFile::rename(buildPath, path))
            throw DbOpenError(QStringLiteral("无法创建数据库文件：%1").arg(path).toStdString());
    } catch (...) {
        QFile::remove(buildPath);
        throw;
    }
    return open(path, key);
}

Statement Database::prepare(const QString& sql, const void* origin) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    QStringList written;
    m_compiledWrites = &written;
    const int rc = sqlite3_prepare_v2(connection(), utf8.constData(), int(utf8.size()), &stmt, nullptr);
    m_compiledWrites = nullptr;
    if (rc != SQLITE_OK)
        throw engineFailure(m_db);
    return Statement(*this, stmt, std::move(written), origin);
}

void Database::execute(const QString& sql) {
    char* error = nullptr;
    QStringList written;
    m_compiledWrites = &written;
    const int rc = sqlite3_exec(connection(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    m_compiledWrites = nullptr;
    // The statements before a failing one have run, so what they wrote is told all the same.
    if (!written.isEmpty())
        noteWrites(written, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_free(error); // the same text the connection keeps for engineFailure
        throw engineFailure(m_db);
    }
}

int Database::changes() const {
    return sqlite3_changes(connection());
}

qint64 Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(connection());
}

void Database::copyInto(const QString& emptyFile) const {
    const CopyConnection copy{openKeyed(emptyFile, m_key, SQLITE_OPEN_READWRITE)};
    sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", connection(), "main");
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
        throw engineFailure(sqlite3_errcode(copy.db) != SQLITE_OK ? copy.db : m_db);
    }
    // The pages came with the source's WAL mark; a backup stands alone.
    copy.execute("PRAGMA journal_mode = DELETE");
}

void Database::compactInto(const QString& emptyFile) {
    const int version = pragmaInt(*this, "user_version");
    const int applicationId = pragmaInt(*this, "application_id");
    try {
        prepare(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"))
            .bindAll({emptyFile, QString::fromUtf8(m_key)})
            .run();
        // The attached copy writes and drops its own journal, whatever this connection's locking.
        execute(QStringLiteral("PRAGMA compacted.locking_mode = NORMAL"));
        prepare(QStringLiteral("SELECT sqlcipher_export('compacted')")).run();
        // The export copies tables and rows; the file's marks are set here.
        execute(QStringLiteral("PRAGMA compacted.user_version = %1").arg(version));
        execute(QStringLiteral("PRAGMA compacted.application_id = %1").arg(applicationId));
        execute(QStringLiteral("DETACH DATABASE compacted"));
    } catch (const DbError&) {
        // Nothing to detach when the attach itself failed; the engine then just says so.
        sqlite3_exec(m_db, "DETACH DATABASE compacted", nullptr, nullptr, nullptr);
        throw;
    }
}

void Database::replaceContentsWith(const QString& file) {
    const CopyConnection source{openKeyed(file, m_key, SQLITE_OPEN_READONLY)};
    sqlite3_backup* backup = sqlite3_backup_init(connection(), "main", source.db, "main");
    if (!backup)
        throw engineFailure(m_db);
    // All pages in one step: one write transaction of this connection, rolled back on any failure.
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw engineFailure(sqlite3_errcode(m_db) != SQLITE_OK ? m_db : source.db);
}

QString Database::savepointName() const {
    // Named after the innermost open level, so a nested savepoint never shadows its parent.
    return QStringLiteral("tesvor_level_%1").arg(m_pending.size());
}

void Database::beginTransaction() {
    const bool outermost = m_pending.isEmpty();
    m_pending.append(Level());
    try {
        // A read-only connection writes only its work tables in memory and can take no write lock
        // on the file.
        const bool readOnly = sqlite3_db_readonly(connection(), "main") == 1;
        execute(!outermost ? QStringLiteral("SAVEPOINT ") + savepointName()
                : readOnly ? QStringLiteral("BEGIN")
                           : QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        m_pending.removeLast();
        throw;
    }
}

void Database::commitTransaction() {
    if (m_pending.isEmpty())
        throw DbError("没有可提交的事务");
    try {
        execute(m_pending.size() > 1 ? QStringLiteral("RELEASE ") + savepointName()
                                     : QStringLiteral("COMMIT"));
    } catch (...) {
        // A commit that fails leaves nothing half-open: the level is undone as a whole.
        rollbackTransaction();
        throw;
    }
    const Level done = m_pending.takeLast();
    if (!m_pending.isEmpty()) {
        // The inner level's work is part of the outer one now: it waits for the outer commit.
        m_pending.last().actions << done.actions;
        m_pending.last().written.take(done.written);
        return;
    }
    runActions(done.actions + announcements(done.written));
}

void Database::rollbackTransaction() {
    if (m_pending.isEmpty())
        return;
    if (!m_db || sqlite3_get_autocommit(m_db)) {
        // The engine rolled the whole transaction back after a failed statement, or the connection
        // is closed: every level is gone.
        m_pending.clear();
        return;
    }
    const QString level = savepointName();
    m_pending.removeLast();
    if (m_pending.isEmpty()) {
        execute(QStringLiteral("ROLLBACK"));
        return;
    }
    execute(QStringLiteral("ROLLBACK TO ") + level);
    execute(QStringLiteral("RELEASE ") + level);
}

void Database::runActions(const QList<std::function<void()>>& actions) {
    // Every view hears of the commit even when one of them fails; the first failure is reported.
    std::exception_ptr first;
    for (const auto& action : actions) {
        try {
            action();
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void Database::afterCommit(std::function<void()> action) {
    if (m_pending.isEmpty())
        action();
    else
        m_pending.last().actions << std::move(action);
}

int Database::listenForChanges(ChangeListener listener) {
    const int id = m_nextListener++;
    m_listeners.append({id, std::move(listener)});
    return id;
}

void Database::stopListening(int id) {
    m_listeners.removeIf([id](const auto& entry) { return entry.first == id; });
}
