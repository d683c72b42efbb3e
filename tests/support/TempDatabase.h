// A fresh delivered database, made by the same code as `tesvor-admin init`, so tests run on the
// real schema: an encrypted file in a temporary program folder, or, in a run on the tests' database
// server, a database of its own there, dropped with the object.
#pragma once

#include "data/Database.h"

#include <QTemporaryDir>

#include <memory>

class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    QString folder() const { return m_dir.path(); }
    // What Database::open takes.
    StoreAddress address() const;
    // The file's path; on the server, the database's URL.
    QString path() const;
    bool onServer() const { return !m_serverDatabase.isEmpty(); }
    // A second connection to the book, for checking what a window wrote.
    std::unique_ptr<Database> open() const;
    // Runs SQL with bound values on a connection of its own.
    void exec(const QString& sql, const QVariantList& params = {}) const;
    // The first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;

private:
    QTemporaryDir m_dir;
    QString m_serverDatabase; // empty for a file
};
