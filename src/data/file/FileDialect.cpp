#include "data/file/FileDialect.h"

#include "data/file/FileSchema.h"

QString FileDialect::rowLock() const {
    // Every write transaction of the file begins IMMEDIATE: it holds the whole file already.
    return {};
}

QString FileDialect::upsert(const QString& table, const QStringList& keys, const QStringList& values) const {
    return QStringLiteral("INSERT OR REPLACE INTO %1 %2").arg(table, columnsAndPlaceholders(keys + values));
}

QString FileDialect::insertIfMissing(const QString& table, const QStringList& columns) const {
    return QStringLiteral("INSERT OR IGNORE INTO %1 %2").arg(table, columnsAndPlaceholders(columns));
}

QString FileDialect::containsPattern(const QString& column) const {
    // The engine's LIKE already ignores the case of Latin letters.
    return QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(column);
}

QString FileDialect::nullSafeEqual(const QString& a, const QString& b) const {
    return QStringLiteral("%1 IS %2").arg(a, b);
}

QString FileDialect::seekFrom(const QString& column, const QString& mark) const {
    // Any text or number sorts before a blob: the empty blob bounds the range from above, which
    // the engine needs to seek by an index.
    return QStringLiteral("%1 BETWEEN %2 AND x''").arg(column, mark);
}

QString FileDialect::versionRead() const {
    return QStringLiteral("PRAGMA user_version");
}

QString FileDialect::versionWrite(int version) const {
    return QStringLiteral("PRAGMA user_version = %1").arg(version);
}

QString FileDialect::applicationIdRead() const {
    return QStringLiteral("PRAGMA application_id");
}

QString FileDialect::applicationIdWrite(int id) const {
    return QStringLiteral("PRAGMA application_id = %1").arg(id);
}

QStringList FileDialect::schemaChanges(const SchemaModel::Delta& delta) const {
    return FileSchema::changes(delta);
}

QString FileDialect::upgradeLock() const {
    // The transaction began by taking the write lock.
    return {};
}
