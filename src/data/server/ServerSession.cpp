#include "data/server/ServerSession.h"

#include "data/server/ServerFailure.h"

#include <libpq-fe.h>

#include <cstring>

ServerSession::ServerSession(pg_conn* connection)
    : m_connection(connection) {}

ServerSession::~ServerSession() {
    PQfinish(m_connection);
}

pg_result* ServerSession::checked(pg_result* result) {
    if (m_afterCommand)
        m_afterCommand();
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        const DbError why = serverFailure(m_connection, result);
        PQclear(result);
        throw why;
    }
    // Only these count, as the file counts them: a SELECT leaves the number as it was.
    const char* command = PQcmdStatus(result);
    for (const char* changing : {"INSERT", "UPDATE", "DELETE"}) {
        if (std::strncmp(command, changing, std::strlen(changing)) == 0)
            m_changes = QByteArray(PQcmdTuples(result)).toInt();
    }
    return result;
}

QString ServerSession::nextStatementName() {
    return QStringLiteral("tesvor_%1").arg(++m_statements);
}

void ServerSession::forget(const QString& statementName) {
    m_forgotten << statementName;
    dropForgotten();
}

void ServerSession::dropForgotten() {
    // Outside a transaction alone: a drop that failed would fail the transaction with it.
    if (m_forgotten.isEmpty() || PQtransactionStatus(m_connection) != PQTRANS_IDLE)
        return;
    QStringList drops;
    for (const QString& name : std::as_const(m_forgotten))
        drops << QStringLiteral("DEALLOCATE ") + name;
    m_forgotten.clear();
    // Nothing the program waits for: a statement that cannot be dropped goes with the connection.
    PQclear(PQexec(m_connection, drops.join(u';').toUtf8().constData()));
}
