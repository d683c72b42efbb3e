// The server connection that a ServerConnection and its statements share: a statement may outlive
// the Database that made it, and its connection stays until the last of them is gone.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct pg_conn;
struct pg_result;

class ServerSession {
public:
    explicit ServerSession(pg_conn* connection);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    pg_conn* connection() const { return m_connection; }
    // Throws DbError unless the result is a success; clears it then. Notes the rows an INSERT,
    // UPDATE or DELETE changed.
    pg_result* checked(pg_result* result);
    // Run after every command, failed or not: a command's answer may bring notifications along,
    // which the socket then no longer shows.
    void setAfterCommand(std::function<void()> action) { m_afterCommand = std::move(action); }
    int changes() const { return m_changes; }
    // A name for a statement prepared on the server.
    QString nextStatementName();
    // Statements prepared on the server are dropped when no transaction is open.
    void forget(const QString& statementName);
    void dropForgotten();

private:
    pg_conn* m_connection;
    int m_changes = 0;
    int m_statements = 0;
    QStringList m_forgotten;
    std::function<void()> m_afterCommand;
};
