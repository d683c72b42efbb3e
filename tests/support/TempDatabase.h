// A fresh delivered database in a temporary program folder, made by the same code as
// `tesvor-admin init`, so tests run on the real schema and the real encryption.
#pragma once

#include "data/Database.h"

#include <QTemporaryDir>

#include <memory>

class TempDatabase {
public:
    TempDatabase();
    QString folder() const { return m_dir.path(); }
    QString path() const;
    // A second connection to the file, for checking what a window wrote.
    std::unique_ptr<Database> open() const;
    // Runs SQL with bound values on a connection of its own.
    void exec(const QString& sql, const QVariantList& params = {}) const;
    // The first column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;

private:
    QTemporaryDir m_dir;
};
