// A prepared statement. Every value is bound as a parameter, never spliced into the SQL text.
// Money binds as integer cents, QDate as ISO text, bool as 0/1, whole numbers as integers, an
// invalid QVariant or date as NULL; doubles and every other type are refused with a DbError.
// Each time it runs, it tells its database the tables it writes, so the change is announced.
#pragma once

#include <QStringList>
#include <QVariant>

#include <memory>

class Database;
class StatementEngine;

class Statement {
public:
    // Made by Database::prepare, which knows the tables the statement writes and who writes them.
    Statement(Database& owner, std::unique_ptr<StatementEngine> engine, QStringList writtenTables,
              const void* origin);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds by 1-based position; returns *this so binds can be chained.
    Statement& bind(int index, const QVariant& value);
    Statement& bindAll(const QVariantList& values);

    // Advances to the next row; false when there is none. Throws DbError on failure.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const;
    // The raw stored value: qint64, QString, or an invalid QVariant for NULL.
    QVariant value(int column) const;
    QString text(int column) const;
    qint64 integer(int column) const;

private:
    Database* m_owner = nullptr;
    std::unique_ptr<StatementEngine> m_engine;
    QStringList m_writtenTables;
    const void* m_origin = nullptr;
};
