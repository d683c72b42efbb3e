#include "data/server/ServerFailure.h"

#include <libpq-fe.h>

#include <QHash>

DbFailure serverFailureKind(const QString& sqlState) {
    static const QHash<QString, DbFailure> Exact = {
        {QStringLiteral("28P01"), DbFailure::Auth},       // invalid password
        {QStringLiteral("28000"), DbFailure::Auth},       // invalid authorization
        {QStringLiteral("40001"), DbFailure::Busy},       // serialization failure
        {QStringLiteral("40P01"), DbFailure::Busy},       // deadlock
        {QStringLiteral("55P03"), DbFailure::Busy},       // lock not available
        {QStringLiteral("57014"), DbFailure::Busy},       // cancelled, as by a lock or statement timeout
        {QStringLiteral("53100"), DbFailure::Full},       // disk full
        {QStringLiteral("53200"), DbFailure::NoMem},      // out of memory
        {QStringLiteral("25006"), DbFailure::ReadOnly},   // read-only transaction
        {QStringLiteral("22P02"), DbFailure::Constraint}, // a value that is no number (or date) of the column
        {QStringLiteral("22001"), DbFailure::Constraint}, // too long for the column
        {QStringLiteral("22003"), DbFailure::Constraint}, // out of the column's range
        {QStringLiteral("58030"), DbFailure::Io},         {QStringLiteral("XX001"), DbFailure::Corrupt},
        {QStringLiteral("XX002"), DbFailure::Corrupt},
    };
    const auto exact = Exact.constFind(sqlState);
    if (exact != Exact.cend())
        return *exact;
    if (sqlState.startsWith(QStringLiteral("23")))
        return DbFailure::Constraint;
    // Connection exceptions, and the server shutting down under the connection.
    if (sqlState.startsWith(QStringLiteral("08")) || sqlState.startsWith(QStringLiteral("57P")))
        return DbFailure::Connection;
    return DbFailure::Other;
}

DbError serverFailure(pg_conn* connection, const pg_result* result) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const bool broken = PQstatus(connection) == CONNECTION_BAD;
    const DbFailure failure =
        broken ? DbFailure::Connection : serverFailureKind(state ? QString::fromLatin1(state) : QString());
    QString text =
        QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection)).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    return DbError(failureWords(failure), failure,
                   QStringLiteral("%1（SQLSTATE %2）")
                       .arg(text, state ? QString::fromLatin1(state) : QStringLiteral("-")));
}

DbError connectionFailure(pg_conn* connection) {
    // A connection that fails has no SQLSTATE to read; a refused login shows in the server having
    // asked for a password, whatever language it answers in.
    const QString text = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
    const bool refused = PQconnectionNeedsPassword(connection) || PQconnectionUsedPassword(connection);
    const DbFailure failure = refused ? DbFailure::Auth : DbFailure::Connection;
    return DbError(failureWords(failure), failure, text);
}
