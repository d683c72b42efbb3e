#include "data/SchemaConformity.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <QMap>

namespace {

struct SchemaEntry {
    QString type;  // "table", "index", "trigger" or "view"
    QString table; // the table it belongs to
    QString shape; // what must agree: a table's columns, an index's table, columns and kind
};

// Rows of a pragma joined into one comparable text.
QString pragmaRows(Database& db, const QString& pragma, const QString& name, const QList<int>& columns) {
    Statement st = db.prepare(QStringLiteral("PRAGMA main.%1(%2)").arg(pragma, name));
    QStringList rows;
    while (st.step()) {
        QStringList values;
        for (int c : columns)
            values << (st.isNull(c) ? QStringLiteral("∅") : st.text(c));
        rows << values.join(u' ');
    }
    return rows.join(QStringLiteral(", "));
}

QString quoted(const QString& name) {
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QMap<QString, SchemaEntry> entriesOf(Database& db) {
    QMap<QString, SchemaEntry> entries;
    // The engine's own bookkeeping (sqlite_sequence, statistics) is no part of the design.
    Statement st = db.prepare(QStringLiteral(
        "SELECT type, name, tbl_name FROM main.sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
        " ORDER BY name"));
    QList<std::pair<QString, SchemaEntry>> found;
    while (st.step())
        found.append({st.text(1), SchemaEntry{st.text(0), st.text(2), {}}});
    for (auto& [name, entry] : found) {
        if (entry.type == QLatin1String("table")) {
            // name, declared type, not null, default, key
            entry.shape = pragmaRows(db, QStringLiteral("table_info"), quoted(name), {1, 2, 3, 4, 5});
        } else if (entry.type == QLatin1String("index")) {
            Statement kind =
                db.prepare(QStringLiteral("PRAGMA main.index_list(%1)").arg(quoted(entry.table)));
            QString uniqueAndPartial;
            while (kind.step())
                if (kind.text(1) == name)
                    uniqueAndPartial =
                        kind.text(2) + u' ' + (kind.columnCount() > 4 ? kind.text(4) : QString());
            entry.shape = entry.table + QStringLiteral(" (") +
                          pragmaRows(db, QStringLiteral("index_info"), quoted(name), {2}) +
                          QStringLiteral(") ") + uniqueAndPartial;
        }
        entries.insert(name, entry);
    }
    return entries;
}

QString kindOf(const QString& type) {
    if (type == QLatin1String("table"))
        return QStringLiteral("表");
    if (type == QLatin1String("index"))
        return QStringLiteral("索引");
    if (type == QLatin1String("trigger"))
        return QStringLiteral("触发器");
    if (type == QLatin1String("view"))
        return QStringLiteral("视图");
    return type;
}

} // namespace

QStringList SchemaConformity::differences(Database& file) {
    const QMap<QString, SchemaEntry> own = entriesOf(*Database::programSchema());
    const QMap<QString, SchemaEntry> found = entriesOf(file);
    QStringList lines;
    for (auto it = own.cbegin(); it != own.cend(); ++it) {
        const auto there = found.constFind(it.key());
        if (there == found.cend() || there->type != it->type)
            lines << QStringLiteral("缺少%1 %2").arg(kindOf(it->type), it.key());
        else if (there->shape != it->shape)
            lines << QStringLiteral("%1 %2 与本程序的不同：%3").arg(kindOf(it->type), it.key(), there->shape);
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        const auto mine = own.constFind(it.key());
        if (mine != own.cend() && mine->type == it->type)
            continue;
        lines << (it->type == QLatin1String("table") || it->type == QLatin1String("view")
                      ? QStringLiteral("多出%1 %2").arg(kindOf(it->type), it.key())
                      : QStringLiteral("多出%1 %2（表 %3）").arg(kindOf(it->type), it.key(), it->table));
    }
    return lines;
}
