/*
 * Supplies the PostgreSQL forms of statements whose text differs between the file and the server:
 * upserts, inserts that skip existing rows, case-blind pattern matching, null-safe comparison,
 * reading and writing the version and application id, schema changes and the upgrade lock. Most
 * are built from the given column names by string formatting.
 */
#include "data/server/ServerDialect.h"

#include "data/server/ServerSchema.h"

QString ServerDialect::versionTable() {
    return QStringLiteral("tesvor_schema");
}

QString ServerDialect::rowLock() const {
    return QStringLiteral(" FOR UPDATE");
}

QString ServerDialect::upsert(const QString& table, const QStringList& keys,
                              const QStringList& values) const {
    QStringList sets;
    for (const QString& column : values)
        sets << QStringLiteral("%1 = excluded.%1").arg(column);
    // Keys {a} and values {b, c} give ON CONFLICT (a) DO UPDATE SET b = excluded.b, c =
    // excluded.c; with no value columns a clashing row is left as it is.
    const QString onConflict = sets.isEmpty()
                                   ? QStringLiteral("DO NOTHING")
                                   : QStringLiteral("DO UPDATE SET ") + sets.join(QStringLiteral(", "));
    return QStringLiteral("INSERT INTO %1 %2 ON CONFLICT (%3) %4")
        .arg(table, columnsAndPlaceholders(keys + values), keys.join(QStringLiteral(", ")), onConflict);
}

QString ServerDialect::insertIfMissing(const QString& table, const QStringList& columns) const {
    // Without a conflict target, a clash on any unique constraint skips the row.
    return QStringLiteral("INSERT INTO %1 %2 ON CONFLICT DO NOTHING")
        .arg(table, columnsAndPlaceholders(columns));
}

QString ServerDialect::containsPattern(const QString& column) const {
    // ILIKE: the file's LIKE ignores the case of Latin letters, and the lists match alike on both.
    return QStringLiteral("%1 ILIKE ? ESCAPE '\\'").arg(column);
}

QString ServerDialect::nullSafeEqual(const QString& a, const QString& b) const {
    return QStringLiteral("%1 IS NOT DISTINCT FROM %2").arg(a, b);
}

QString ServerDialect::seekFrom(const QString& column, const QString& mark) const {
    // Rows from the mark on, the mark itself included.
    return QStringLiteral("%1 >= %2").arg(column, mark);
}

QString ServerDialect::versionRead() const {
    return QStringLiteral("SELECT Fversion FROM %1").arg(versionTable());
}

QString ServerDialect::versionWrite(int version) const {
    // The UPDATE has no WHERE, so it sets every row of the version table.
    return QStringLiteral("UPDATE %1 SET Fversion = %2").arg(versionTable()).arg(version);
}

QString ServerDialect::applicationIdRead() const {
    return QStringLiteral("SELECT Fappid FROM %1").arg(versionTable());
}

QString ServerDialect::applicationIdWrite(int id) const {
    return QStringLiteral("UPDATE %1 SET Fappid = %2").arg(versionTable()).arg(id);
}

QStringList ServerDialect::schemaChanges(const SchemaModel::Delta& delta) const {
    return ServerSchema::changes(delta);
}

QString ServerDialect::upgradeLock() const {
    // Any number that no other lock of Tesvor's takes; "TESV" again.
    return QStringLiteral("SELECT pg_advisory_xact_lock(1413829462)");
}
