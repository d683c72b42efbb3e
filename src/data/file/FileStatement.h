// A statement compiled by the file's engine.
#pragma once

#include "data/StatementEngine.h"

struct sqlite3;
struct sqlite3_stmt;

class FileStatement final : public StatementEngine {
public:
    // Takes over the compiled statement; `db` is its connection, for the engine's error reports.
    FileStatement(sqlite3* db, sqlite3_stmt* stmt);
    ~FileStatement() override;
    FileStatement(const FileStatement&) = delete;
    FileStatement& operator=(const FileStatement&) = delete;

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
    sqlite3* m_db;
    sqlite3_stmt* m_stmt;
};
