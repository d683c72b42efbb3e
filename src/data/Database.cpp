#include "data/Database.h"

#include "data/Dialect.h"
#include "data/SchemaModel.h"
#include "data/SchemaUpgrade.h"
#include "data/Statement.h"
#include "data/StatementEngine.h"
#include "data/Transaction.h"
#include "data/file/FileConnection.h"
#include "data/file/FileSchema.h"
#include "data/server/ServerConnection.h"
#include "data/server/ServerDialect.h"
#include "data/server/ServerSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <stdexcept>

namespace {
// Marks a file as Tesvor's, so another program's SQLCipher file keyed alike is still refused.
constexpr int ApplicationId = 0x54455356; // "TESV"

void applyConnectionSettings(Database& db) {
    db.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
    db.execute(QStringLiteral("PRAGMA synchronous = FULL"));
    db.execute(QStringLiteral("PRAGMA busy_timeout = 5000"));
}

// Proves the database is Tesvor's and of a version this program can read, through `read`, which
// gives the number a statement reads; returns the version. `choose` says what to do instead.
int checkedVersion(const std::function<int(const QString&)>& read, const Dialect& dialect,
                   const QString& name, const QString& choose) {
    if (read(dialect.applicationIdRead()) != ApplicationId)
        throw DbOpenError(QStringLiteral("%1 不是 Tesvor 的数据库：%2").arg(name, choose));
    const int version = read(dialect.versionRead());
    if (version > Database::SchemaVersion)
        throw DbNewerSchemaError(
            QStringLiteral("数据库版本 %1 比本程序支持的版本 %2 新，请使用新版程序：%3")
                .arg(QString::number(version), QString::number(Database::SchemaVersion), name),
            version);
    if (version < 1)
        throw DbOpenError(QStringLiteral("数据库版本 %1 不受支持，不是本程序写的数据库：%2")
                              .arg(QString::number(version), name));
    return version;
}

// Long enough to ride out another program's single write, short enough not to hang a person.
constexpr int ExclusiveWaitMs = 1000;

// The tables and indexes of a new book in the store's SQL, and the rows it starts with.
void buildSchema(Database& db, const QStringList& statements) {
    for (const QString& sql : statements)
        db.execute(sql);
    for (const SchemaModel::SeedRows& seed : SchemaModel::seeds()) {
        const QString placeholders = QStringList(seed.columns.size(), QStringLiteral("?")).join(u',');
        Statement insert =
            db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(seed.table, seed.columns.join(QStringLiteral(", ")), placeholders));
        for (const QVariantList& row : seed.rows) {
            insert.bindAll(row).run();
            insert.reset();
        }
    }
}
} // namespace

const QByteArray Database::DefaultKey = QByteArrayLiteral("wuqtelzorb");

Database::Database(std::unique_ptr<Connection> connection, QString path)
    : m_connection(std::move(connection))
    , m_path(std::move(path)) {}

void Database::noteWrites(const QStringList& tables, const void* origin) {
    if (m_pending.isEmpty()) {
        WrittenTables lone;
        for (const QString& table : tables)
            lone.note(table, origin);
        connection().announce(sharedTables(lone));
        runActions(announcements(lone));
        return;
    }
    for (const QString& table : tables)
        m_pending.last().written.note(table, origin);
}

QList<std::function<void()>> Database::announcements(const WrittenTables& written) {
    QList<std::function<void()>> told;
    for (const WrittenTables::Write& write : written.writes()) {
        told << [this, write] { tell(write.table, write.origin); };
    }
    return told;
}

void Database::tell(const QString& table, const void* origin) {
    // A listener may stop listening while it is told; walk a copy.
    const auto listeners = m_listeners;
    for (const auto& [id, listener] : listeners)
        listener(table, origin);
}

QStringList Database::sharedTables(const WrittenTables& written) {
    QStringList tables;
    for (const WrittenTables::Write& write : written.writes())
        if (!isWorkTable(write.table))
            tables << write.table;
    return tables;
}

Database::~Database() {
    close();
}

void Database::close() {
    m_connection.reset();
}

Connection& Database::connection() const {
    if (!m_connection)
        throw DbError("数据库连接已关闭");
    return *m_connection;
}

FileStore& Database::fileStore() const {
    FileStore* file = connection().fileStore();
    if (!file)
        throw DbError("服务器上的数据库没有文件可以复制或替换");
    return *file;
}

const Dialect& Database::dialect() const {
    return connection().dialect();
}

bool Database::onServer() const {
    return connection().fileStore() == nullptr;
}

int Database::readNumber(const QString& sql) {
    Statement st = prepare(sql);
    return st.step() ? int(st.integer(0)) : 0;
}

std::unique_ptr<Database> Database::open(const StoreAddress& address, const QByteArray& key) {
    if (address.kind() == StoreAddress::Kind::File)
        return openChecked(address.path(), key, Access::Shared);
    // The key is the file's: a server keeps the books behind its own login.
    const QString name = address.displayText();
    std::unique_ptr<Database> db(new Database(std::make_unique<ServerConnection>(address), {}));
    try {
        const int version =
            checkedVersion([&db](const QString& sql) { return db->readNumber(sql); }, db->dialect(), name,
                           QStringLiteral("请检查服务器地址中的数据库名。"));
        if (version < SchemaVersion)
            SchemaUpgrade::run(*db);
    } catch (const DbOpenError&) {
        throw;
    } catch (const DbError& e) {
        throw DbOpenError(QStringLiteral("无法打开数据库 %1：%2").arg(name, e.message()), e.failure(),
                          e.engineText());
    }
    return db;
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
    const auto mode =
        access == Access::ReadOnly ? FileConnection::Mode::ReadOnly : FileConnection::Mode::ReadWrite;
    std::unique_ptr<Database> db(new Database(std::make_unique<FileConnection>(path, key, mode), path));
    try {
        if (access == Access::Exclusive)
            db->takeWholeFile();
        // Reading the schema proves the key: a wrong key or a file that is no database fails here.
        db->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master")).run();
        const int version =
            checkedVersion([&db](const QString& sql) { return db->readNumber(sql); }, db->dialect(), path,
                           QStringLiteral("请选择 Tesvor 的数据库文件。"));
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
        if (e.failure() == DbFailure::Busy)
            throw DbBusyError(why, e.failure(), e.engineText());
        throw DbOpenError(why, e.failure(), e.engineText());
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
    // No name: it is no file anybody could write over.
    std::unique_ptr<Database> db(new Database(std::make_unique<FileConnection>(), {}));
    buildSchema(*db, FileSchema::statements());
    return db;
}

bool Database::isWorkTable(const QString& table) {
    const SchemaModel::Table* t = SchemaModel::table(table);
    return t && t->work && t->name == table;
}

void Database::keepWorkTablesInMemory() {
    execute(QStringLiteral("PRAGMA temp_store = MEMORY"));
    // A table of the temporary schema comes first for every name that does not say otherwise.
    for (const SchemaModel::Table& table : SchemaModel::tables())
        if (table.work)
            execute(FileSchema::createTable(table, FileSchema::Lifetime::Session));
}

std::unique_ptr<Database> Database::create(const StoreAddress& address,
                                           const std::function<void(Database&)>& fill,
                                           const QByteArray& key) {
    if (address.kind() == StoreAddress::Kind::Server) {
        createOnServer(address, fill);
        return open(address, key);
    }
    const QString path = address.path();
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
            Database db(std::make_unique<FileConnection>(buildPath, key, FileConnection::Mode::Create),
                        buildPath);
            writeBook(db, FileSchema::statements(), fill);
        }
        if (!QFile::rename(buildPath, path))
            throw DbOpenError(QStringLiteral("无法创建数据库文件：%1").arg(path).toStdString());
    } catch (...) {
        QFile::remove(buildPath);
        throw;
    }
    return open(path, key);
}

void Database::writeBook(Database& db, const QStringList& schema,
                         const std::function<void(Database&)>& fill) {
    Transaction tx(db);
    buildSchema(db, schema);
    db.execute(db.dialect().applicationIdWrite(ApplicationId));
    db.execute(db.dialect().versionWrite(SchemaVersion));
    fill(db);
    tx.commit();
}

void Database::createOnServer(const StoreAddress& address, const std::function<void(Database&)>& fill) {
    // The organization makes the database itself; it must still be empty of any book.
    Database db(std::make_unique<ServerConnection>(address), {});
    QStringList ours{ServerDialect::versionTable().toLower()};
    for (const SchemaModel::Table& table : SchemaModel::tables())
        ours << table.name.toLower();
    Statement present = db.prepare(QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                  "WHERE table_schema = current_schema()"));
    while (present.step()) {
        if (ours.contains(present.text(0).toLower()))
            throw DbOpenError(
                QStringLiteral("数据库 %1 中已有 Tesvor 的表 %2，不会覆盖：请用一个空的数据库。")
                    .arg(address.displayText(), present.text(0)));
    }
    writeBook(db, ServerSchema::statements(), fill);
}

Statement Database::prepare(const QString& sql, const void* origin) {
    QStringList written;
    std::unique_ptr<StatementEngine> engine = connection().prepare(sql, written);
    return Statement(*this, std::move(engine), std::move(written), origin);
}

void Database::execute(const QString& sql) {
    QStringList written;
    std::exception_ptr failure;
    try {
        connection().execute(sql, written);
    } catch (const DbError&) {
        failure = std::current_exception();
    }
    // The statements before a failing one have run, so what they wrote is told all the same.
    if (!written.isEmpty())
        noteWrites(written, nullptr);
    if (failure)
        std::rethrow_exception(failure);
}

int Database::changes() const {
    return connection().changes();
}

qint64 Database::lastInsertRowId() const {
    return connection().lastInsertRowId();
}

void Database::copyInto(const QString& emptyFile) const {
    fileStore().copyInto(emptyFile);
}

void Database::compactInto(const QString& emptyFile) {
    fileStore().compactInto(emptyFile);
}

void Database::replaceContentsWith(const QString& file) {
    fileStore().replaceContentsWith(file);
}

QString Database::savepointName() const {
    // Named after the innermost open level, so a nested savepoint never shadows its parent.
    return QStringLiteral("tesvor_level_%1").arg(m_pending.size());
}

void Database::beginTransaction(TransactionKind kind) {
    const bool outermost = m_pending.isEmpty();
    m_pending.append(Level());
    try {
        if (outermost)
            connection().begin(kind);
        else
            execute(QStringLiteral("SAVEPOINT ") + savepointName());
    } catch (...) {
        m_pending.removeLast();
        throw;
    }
}

void Database::commitTransaction() {
    if (m_pending.isEmpty())
        throw DbError("没有可提交的事务");
    try {
        if (m_pending.size() > 1) {
            execute(QStringLiteral("RELEASE ") + savepointName());
        } else {
            connection().announce(sharedTables(m_pending.last().written));
            connection().commit();
        }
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
    if (!m_connection || m_connection->transactionLost()) {
        // The engine rolled the whole transaction back after a failed statement, or the connection
        // is closed: every level is gone.
        m_pending.clear();
        return;
    }
    const QString level = savepointName();
    m_pending.removeLast();
    if (m_pending.isEmpty()) {
        connection().rollback();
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

void Database::lock(SeatLock lock) {
    if (m_pending.isEmpty())
        throw std::logic_error("a seat lock is taken only inside a transaction");
    connection().lock(lock);
}

int Database::listenForChanges(ChangeListener listener) {
    if (!m_hearing && m_connection) {
        // Another seat's change is nobody's here: a view reads its rows again.
        m_connection->listen([this](const QString& table) { tell(table, nullptr); });
        m_hearing = true;
    }
    const int id = m_nextListener++;
    m_listeners.append({id, std::move(listener)});
    return id;
}

void Database::stopListening(int id) {
    m_listeners.removeIf([id](const auto& entry) { return entry.first == id; });
}
