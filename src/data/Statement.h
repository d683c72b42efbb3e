// A prepared statement. Every value is bound as a parameter, never spliced into the SQL text.
// Money binds as integer cents, QDate as ISO text, bool as 0/1, whole numbers as integers, an
// invalid QVariant or date as NULL; doubles and every other type are refused with a DbError.
#pragma once

#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt);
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
    void fail() const;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};
