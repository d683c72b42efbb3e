// The SQL forms of the encrypted file's engine (an SQLite of the 3.15 line).
#pragma once

#include "data/Dialect.h"

// Forms specific to the file engine: rowLock and upgradeLock return empty text because every write
// transaction already begins IMMEDIATE. Upserts use INSERT OR REPLACE or INSERT OR IGNORE.
// seekFrom bounds its range above by the empty blob so the engine can seek by an index.
class FileDialect final : public Dialect {
public:
    QString rowLock() const override;
    QString upsert(const QString& table, const QStringList& keys, const QStringList& values) const override;
    QString insertIfMissing(const QString& table, const QStringList& columns) const override;
    QString containsPattern(const QString& column) const override;
    QString nullSafeEqual(const QString& a, const QString& b) const override;
    QString seekFrom(const QString& column, const QString& mark) const override;
    QString versionRead() const override;
    QString versionWrite(int version) const override;
    QString applicationIdRead() const override;
    QString applicationIdWrite(int id) const override;
    QString upgradeLock() const override;
    QStringList schemaChanges(const SchemaModel::Delta& delta) const override;
};
