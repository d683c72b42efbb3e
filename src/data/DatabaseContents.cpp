/*
 * Reports on a database without changing it: the engine's integrity check lines other than "ok",
 * and a row count for each catalog table not marked as work, both read through prepared
 * statements.
 */
#include "data/DatabaseContents.h"

#include "data/Database.h"
#include "data/SchemaModel.h"
#include "data/Statement.h"

QStringList DatabaseContents::integrityProblems(Database& db) {
    QStringList problems;
    Statement st = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (st.step()) {
        const QString line = st.text(0);
        // A sound file answers with the single line "ok", so an empty list means no problem was
        // found.
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems;
}

QMap<QString, qint64> DatabaseContents::rowCounts(Database& db) {
    QMap<QString, qint64> counts;
    for (const SchemaModel::Table& table : SchemaModel::tables()) {
        if (table.work)
            continue;
        Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(table.name));
        // A count that yields no row is recorded as zero.
        counts.insert(table.name, count.step() ? count.integer(0) : 0);
    }
    return counts;
}
