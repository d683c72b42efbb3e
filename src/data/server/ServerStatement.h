// A statement run by the database server. It goes to the server only when it first runs, as one
// round trip with its values; run again after a reset, it is prepared on the server once and then
// only executed. Its result is read whole, so other statements may run on the connection while it
// is stepped through.
#pragma once

#include "data/StatementEngine.h"
#include "data/server/SqlTranslation.h"

#include <QByteArray>
#include <QList>

#include <memory>
#include <optional>

class ServerSession;
struct pg_result;

class ServerStatement final : public StatementEngine {
public:
    ServerStatement(std::shared_ptr<ServerSession> session, TranslatedSql sql);
    ~ServerStatement() override;
    ServerStatement(const ServerStatement&) = delete;
    ServerStatement& operator=(const ServerStatement&) = delete;

    void bind(int index, const BoundValue& value) override;
    bool step() override;
    void reset() override;
    int columnCount() const override;
    QString columnName(int column) const override;
    bool isNull(int column) const override;
    QVariant value(int column) const override;
    QString text(int column) const override;
    qint64 integer(int column) const override;

private:
    void run();
    // The result's row as the program reads it: whole numbers and flags as qint64, NULL invalid,
    // the rest text. Throws DbError for a number that is no whole qint64.
    QList<QVariant> readRow(int row) const;
    // The result, or the statement's description before it first ran.
    const pg_result* shape() const;

    std::shared_ptr<ServerSession> m_session;
    TranslatedSql m_sql;
    QList<std::optional<QByteArray>> m_values;
    QString m_preparedName; // empty until run a second time
    bool m_ranOnce = false;
    pg_result* m_result = nullptr;
    mutable pg_result* m_description = nullptr;
    int m_row = -1;
    QList<QVariant> m_current;
};
