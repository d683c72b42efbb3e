// A connection to a Tesvor database on a PostgreSQL server, through libpq. The program's SQL is
// translated on its way (SqlTranslation); a transaction in which a statement failed refuses all but
// its rollback, to a savepoint or as a whole, as the server itself does.
#pragma once

#include "data/Connection.h"

class ChangeChannel;
class ServerSession;
class StoreAddress;

class ServerConnection final : public Connection {
public:
    // Connects as the URL says (its role, its password). Throws DbOpenError.
    explicit ServerConnection(const StoreAddress& address);
    ~ServerConnection() override;
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    std::unique_ptr<StatementEngine> prepare(const QString& sql, QStringList& writtenTables) override;
    void execute(const QString& sql, QStringList& writtenTables) override;
    qint64 lastInsertRowId() override;
    int changes() override;
    void begin(TransactionKind kind) override;
    void commit() override;
    void rollback() override;
    bool transactionLost() const override;
    void lock(SeatLock lock) override;
    void announce(const QStringList& tables) override;
    void listen(std::function<void(const QString& table)> heard) override;
    const Dialect& dialect() const override;

private:
    void run(const QString& sql);

    std::shared_ptr<ServerSession> m_session;
    std::unique_ptr<ChangeChannel> m_channel;
};
