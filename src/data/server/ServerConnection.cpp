#include "data/server/ServerConnection.h"

#include "data/StoreAddress.h"
#include "data/server/ChangeChannel.h"
#include "data/server/ServerDialect.h"
#include "data/server/ServerFailure.h"
#include "data/server/ServerSchema.h"
#include "data/server/ServerSession.h"
#include "data/server/ServerStatement.h"
#include "data/server/SqlTranslation.h"

#include <QAbstractEventDispatcher>

#include <libpq-fe.h>

namespace {
// Set once for the session. The key of the last row written comes from the server's lastval(),
// which fails, and would fail the transaction with it, before any key was drawn: the function
// answers 0 then, as the file does.
const char* const SessionSetup =
    "SET TIME ZONE 'UTC';"
    "CREATE FUNCTION pg_temp.tesvor_last_key() RETURNS bigint LANGUAGE plpgsql AS $$"
    "BEGIN RETURN lastval(); "
    "EXCEPTION WHEN object_not_in_prerequisite_state THEN RETURN 0; END $$";

// The advisory lock that stands for what a SeatLock guards: Tesvor's mark and the lock's number.
QString advisoryKey(SeatLock lock) {
    return QStringLiteral("1413829462, %1").arg(lock == SeatLock::MatchGroups ? 2 : 1);
}

pg_conn* connect(const StoreAddress& address) {
    const QByteArray url = address.url().toUtf8();
    const QByteArray password = address.password().toUtf8();
    // The URL comes last, so what it says itself wins; an empty password is no password, as the URL
    // without one.
    const char* const keywords[] = {"application_name", "client_encoding", "connect_timeout",
                                    "password",         "dbname",          nullptr};
    const char* const values[] = {"tesvor", "UTF8", "10", password.constData(), url.constData(), nullptr};
    pg_conn* connection = PQconnectdbParams(keywords, values, 1);
    if (PQstatus(connection) != CONNECTION_OK) {
        const DbError why = connectionFailure(connection);
        PQfinish(connection);
        throw DbOpenError(QStringLiteral("无法连接数据库 %1：%2").arg(address.displayText(), why.message()),
                          why.failure(), why.engineText());
    }
    // The server's notices ("…does not exist, skipping") are no news to a person.
    PQsetNoticeProcessor(
        connection, [](void*, const char*) {}, nullptr);
    return connection;
}
} // namespace

ServerConnection::ServerConnection(const StoreAddress& address)
    : m_session(std::make_shared<ServerSession>(connect(address))) {
    try {
        run(QString::fromUtf8(SessionSetup));
        // The journal and the reports fill work tables of this seat's own.
        run(ServerSchema::sessionStatements().join(u';'));
    } catch (const DbError& e) {
        throw DbOpenError(QStringLiteral("无法打开数据库 %1：%2").arg(address.displayText(), e.message()),
                          e.failure(), e.engineText());
    }
}

ServerConnection::~ServerConnection() = default;

void ServerConnection::run(const QString& sql) {
    m_session->dropForgotten();
    PQclear(m_session->checked(PQexec(m_session->connection(), sql.toUtf8().constData())));
}

std::unique_ptr<StatementEngine> ServerConnection::prepare(const QString& sql, QStringList& writtenTables) {
    TranslatedSql translated = translateSql(sql);
    writtenTables = translated.writtenTables;
    return std::make_unique<ServerStatement>(m_session, std::move(translated));
}

void ServerConnection::execute(const QString& sql, QStringList& writtenTables) {
    const TranslatedSql translated = translateSql(sql);
    writtenTables = translated.writtenTables;
    run(translated.text);
}

qint64 ServerConnection::lastInsertRowId() {
    pg_result* result =
        m_session->checked(PQexec(m_session->connection(), "SELECT pg_temp.tesvor_last_key()"));
    const qint64 key = QByteArray(PQgetvalue(result, 0, 0)).toLongLong();
    PQclear(result);
    return key;
}

int ServerConnection::changes() {
    return m_session->changes();
}

void ServerConnection::begin(TransactionKind kind) {
    run(kind == TransactionKind::Snapshot ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")
                                          : QStringLiteral("BEGIN"));
}

void ServerConnection::commit() {
    // The server answers a COMMIT of a failed transaction by rolling it back, and calls that done.
    if (PQtransactionStatus(m_session->connection()) == PQTRANS_INERROR)
        throw DbError(failureWords(DbFailure::Other), DbFailure::Other,
                      QStringLiteral("事务中有一条语句已失败，事务不能提交"));
    run(QStringLiteral("COMMIT"));
}

void ServerConnection::rollback() {
    run(QStringLiteral("ROLLBACK"));
}

bool ServerConnection::transactionLost() const {
    const PGTransactionStatusType status = PQtransactionStatus(m_session->connection());
    return status == PQTRANS_IDLE || status == PQTRANS_UNKNOWN;
}

void ServerConnection::lock(SeatLock lock) {
    // Each statement after the lock was granted sees every commit made before, so what the lock
    // guards is read after it.
    run(QStringLiteral("SELECT %1(%2)")
            .arg(lock == SeatLock::BooksShared ? QStringLiteral("pg_advisory_xact_lock_shared")
                                               : QStringLiteral("pg_advisory_xact_lock"),
                 advisoryKey(lock)));
}

void ServerConnection::announce(const QStringList& tables) {
    // A failed transaction is refused its commit, with its own words.
    if (PQtransactionStatus(m_session->connection()) == PQTRANS_INERROR)
        return;
    // Sent inside the transaction, a notification goes out at its commit and never after a rollback.
    for (const QString& table : tables) {
        const QByteArray name = table.toUtf8();
        const char* values[] = {ChangeChannel::Name, name.constData()};
        PQclear(m_session->checked(PQexecParams(m_session->connection(), "SELECT pg_notify($1, $2)", 2,
                                                nullptr, values, nullptr, nullptr, 0)));
    }
}

void ServerConnection::listen(std::function<void(const QString& table)> heard) {
    // Without an event loop nothing would ever be delivered: such a connection (a command, a worker
    // thread) does not listen at all.
    if (m_channel || !QAbstractEventDispatcher::instance())
        return;
    m_channel = std::make_unique<ChangeChannel>(m_session, std::move(heard));
}

const Dialect& ServerConnection::dialect() const {
    static const ServerDialect dialect;
    return dialect;
}
