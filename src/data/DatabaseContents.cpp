#include "data/DatabaseContents.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace {
// Table names come from the file's own schema; quoting keeps any name one identifier.
QString quotedIdentifier(QString name) {
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}
} // namespace

QStringList DatabaseContents::integrityProblems(Database& db) {
    QStringList problems;
    Statement st = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    while (st.step()) {
        const QString line = st.text(0);
        if (line != QLatin1String("ok"))
            problems << line;
    }
    return problems;
}

QMap<QString, qint64> DatabaseContents::rowCounts(Database& db) {
    QStringList tables;
    Statement names = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    while (names.step())
        tables << names.text(0);
    QMap<QString, qint64> counts;
    for (const QString& table : tables) {
        Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(quotedIdentifier(table)));
        counts.insert(table, count.step() ? count.integer(0) : 0);
    }
    return counts;
}
