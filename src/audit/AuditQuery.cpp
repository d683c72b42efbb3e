#include "audit/AuditQuery.h"

#include "data/Database.h"
#include "data/DatasetCatalog.h"
#include "data/Statement.h"

std::pair<QString, QVariantList> AuditQuery::statement(const AuditFilter& filter) {
    QStringList conditions;
    QVariantList values;
    // Ftime is "yyyy-MM-dd HH:mm:ss", so a day's rows sort between the day and the next.
    if (filter.from.isValid()) {
        conditions << QStringLiteral("Ftime >= ?");
        values << filter.from.toString(Qt::ISODate);
    }
    if (filter.to.isValid()) {
        conditions << QStringLiteral("Ftime < ?");
        values << filter.to.addDays(1).toString(Qt::ISODate);
    }
    if (!filter.user.isEmpty()) {
        conditions << QStringLiteral("Fuser = ?");
        values << filter.user;
    }
    if (!filter.table.isEmpty()) {
        conditions << QStringLiteral("Ftable = ?");
        values << filter.table;
    }
    if (!filter.text.isEmpty()) {
        // Contains the text as typed, letter case and all, in SQL both stores read alike.
        conditions << QStringLiteral(
            "(replace(Fkey, ?, '') <> Fkey OR replace(Fchanges, ?, '') <> Fchanges)");
        values << filter.text << filter.text;
    }
    QString sql = QStringLiteral("SELECT Fid, Ftime, Fuser, Ftable, Fkey, Faction, Fchanges FROM Taudit");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return {sql + QStringLiteral(" ORDER BY Fid"), values};
}

QStringList AuditQuery::users(Database& db) {
    QStringList found;
    Statement st = db.prepare(
        QStringLiteral("SELECT DISTINCT Fuser FROM Taudit WHERE Fuser IS NOT NULL ORDER BY Fuser"));
    while (st.step())
        found << st.text(0);
    return found;
}

QStringList AuditQuery::lines(Database& db, const AuditFilter& filter) {
    QStringList captions;
    for (const FieldDef& field : DatasetCatalog::get(QStringLiteral("Taudit")).fields)
        captions << field.caption;
    QStringList out{captions.join(u'\t')};
    const auto [sql, values] = statement(filter);
    Statement st = db.prepare(sql);
    st.bindAll(values);
    while (st.step()) {
        QStringList cells;
        for (int c = 0; c < st.columnCount(); ++c)
            cells << (st.isNull(c) ? QString() : st.text(c));
        out << cells.join(u'\t');
    }
    return out;
}
