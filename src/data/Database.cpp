#include "data/Database.h"

#include "data/Statement.h"
#include "data/Transaction.h"
#include "schema_sql.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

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
} // namespace

const QByteArray Database::DefaultKey = QByteArrayLiteral("wuqtelzorb");

Database::Database(sqlite3* db, QString path)
    : m_db(db)
    , m_path(std::move(path)) {}

Database::~Database() {
    sqlite3_close_v2(m_db);
}

sqlite3* Database::openKeyed(const QString& path, const QByteArray& key, int flags) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = engineMessage(db);
        sqlite3_close_v2(db);
        throw DbOpenError(QStringLiteral("无法打开数据库文件 %1：%2").arg(path, why).toStdString());
    }
    if (sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw DbOpenError(QStringLiteral("无法设置数据库密码：%1").arg(path).toStdString());
    }
    return db;
}

std::unique_ptr<Database> Database::open(const QString& path, const QByteArray& key) {
    if (!QFileInfo(path).isFile())
        throw DbOpenError(QStringLiteral("数据库文件不存在：%1").arg(path).toStdString());
    std::unique_ptr<Database> db(new Database(openKeyed(path, key, SQLITE_OPEN_READWRITE), path));
    try {
        // Reading the schema proves the key: a wrong key or a file that is no database fails here.
        db->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master")).run();
        if (pragmaInt(*db, "application_id") != ApplicationId)
            throw DbOpenError(QStringLiteral("不是 Tesvor 的数据库：%1").arg(path).toStdString());
        const int version = pragmaInt(*db, "user_version");
        if (version > SchemaVersion)
            throw DbNewerSchemaError(QStringLiteral("数据库版本 %1 比本程序支持的版本 %2 新：%3")
                                         .arg(version)
                                         .arg(SchemaVersion)
                                         .arg(path),
                                     version);
        if (version != SchemaVersion)
            throw DbOpenError(
                QStringLiteral("数据库版本 %1 不受支持：%2").arg(version).arg(path).toStdString());
        applyConnectionSettings(*db);
    } catch (const DbOpenError&) {
        throw;
    } catch (const DbError& e) {
        throw DbOpenError(e.what());
    }
    return db;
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
        buildPath = probe.fileName();
    }
    try {
        {
            Database db(openKeyed(buildPath, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), buildPath);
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

Statement Database::prepare(const QString& sql) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
        throw DbError(engineMessage(m_db).toStdString());
    return Statement(m_db, stmt);
}

void Database::execute(const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString why = error ? QString::fromUtf8(error) : engineMessage(m_db);
        sqlite3_free(error);
        throw DbError(why.toStdString());
    }
}

int Database::changes() const {
    return sqlite3_changes(m_db);
}

qint64 Database::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

QString Database::savepointName() const {
    // Named after the innermost open level, so a nested savepoint never shadows its parent.
    return QStringLiteral("tesvor_level_%1").arg(m_pending.size());
}

void Database::beginTransaction() {
    const bool outermost = m_pending.isEmpty();
    m_pending.append(QList<std::function<void()>>());
    try {
        execute(outermost ? QStringLiteral("BEGIN IMMEDIATE")
                          : QStringLiteral("SAVEPOINT ") + savepointName());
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
    const QList<std::function<void()>> done = m_pending.takeLast();
    if (!m_pending.isEmpty()) {
        // The inner level's work is part of the outer one now: it waits for the outer commit.
        m_pending.last() << done;
        return;
    }
    runActions(done);
}

void Database::rollbackTransaction() {
    if (m_pending.isEmpty())
        return;
    if (sqlite3_get_autocommit(m_db)) {
        // The engine rolled the whole transaction back after a failed statement: every level is gone.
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
        m_pending.last() << std::move(action);
}

int Database::listenForChanges(ChangeListener listener) {
    const int id = m_nextListener++;
    m_listeners.append({id, std::move(listener)});
    return id;
}

void Database::stopListening(int id) {
    m_listeners.removeIf([id](const auto& entry) { return entry.first == id; });
}

void Database::announceChange(const QString& table, const void* origin) {
    afterCommit([this, table, origin] {
        // A listener may stop listening while it is told; walk a copy.
        const auto listeners = m_listeners;
        for (const auto& [id, listener] : listeners)
            listener(table, origin);
    });
}
