#include "data/SchemaConformity.h"

#include "data/Database.h"
#include "data/SchemaModel.h"
#include "data/Statement.h"
#include "data/server/ServerDialect.h"
#include "data/server/ServerSchema.h"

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

// The server keeps names in lower case; a book is compared by them, and by what the program reads
// of a column: whether it may be empty.
QString serverColumns(const QStringList& notNull, const QStringList& optional) {
    QStringList all;
    for (const QString& c : notNull)
        all << c.toLower() + QStringLiteral(" NOT NULL");
    for (const QString& c : optional)
        all << c.toLower();
    all.sort();
    return all.join(QStringLiteral(", "));
}

QString serverIndex(const QString& table, const QStringList& columns, bool unique, bool partial) {
    QStringList lower;
    for (const QString& c : columns)
        lower << c.toLower();
    return QStringLiteral("%1 (%2)%3%4")
        .arg(table.toLower(), lower.join(QStringLiteral(", ")),
             unique ? QStringLiteral(" UNIQUE") : QString(), partial ? QStringLiteral(" WHERE") : QString());
}

// What the description makes on a server.
QMap<QString, SchemaEntry> describedOnServer() {
    QMap<QString, SchemaEntry> entries;
    for (const SchemaModel::Table& t : SchemaModel::tables()) {
        if (t.work)
            continue;
        QStringList notNull;
        QStringList optional;
        if (t.key != SchemaModel::Key::None)
            notNull << t.keyName;
        for (const SchemaModel::Column& c : t.columns)
            (c.presence == SchemaModel::Presence::Optional && !c.key ? optional : notNull) << c.name;
        entries.insert(t.name.toLower(),
                       {QStringLiteral("table"), t.name.toLower(), serverColumns(notNull, optional)});
        for (const SchemaModel::Index& i : t.indexes)
            entries.insert(i.name.toLower(), {QStringLiteral("index"), t.name.toLower(),
                                              serverIndex(t.name, ServerSchema::indexColumns(t, i), i.unique,
                                                          !i.whereNotNull.isEmpty())});
    }
    return entries;
}

// What the server's catalogs hold in the book's schema; the version's own table is no part of the
// description.
QMap<QString, SchemaEntry> foundOnServer(Database& db) {
    QMap<QString, SchemaEntry> entries;
    Statement tables =
        db.prepare(QStringLiteral("SELECT table_name, table_type FROM information_schema.tables WHERE "
                                  "table_schema = current_schema()"));
    while (tables.step()) {
        const QString name = tables.text(0);
        if (name == ServerDialect::versionTable())
            continue;
        entries.insert(
            name, {tables.text(1) == QLatin1String("VIEW") ? QStringLiteral("view") : QStringLiteral("table"),
                   name,
                   {}});
    }
    QMap<QString, std::pair<QStringList, QStringList>> columns;
    Statement cols = db.prepare(
        QStringLiteral("SELECT table_name, column_name, is_nullable FROM information_schema.columns "
                       "WHERE table_schema = current_schema()"));
    while (cols.step()) {
        auto& [notNull, optional] = columns[cols.text(0)];
        (cols.text(2) == QLatin1String("NO") ? notNull : optional) << cols.text(1);
    }
    for (auto it = entries.begin(); it != entries.end(); ++it)
        if (it->type == QLatin1String("table"))
            it->shape = serverColumns(columns[it.key()].first, columns[it.key()].second);
    Statement indexes = db.prepare(QStringLiteral(
        "SELECT i.relname, t.relname, x.indisunique, x.indpred IS NOT NULL, "
        "  (SELECT string_agg(a.attname, ',' ORDER BY k.n) FROM unnest(x.indkey::int2[]) WITH ORDINALITY AS "
        "k(attnum, n) "
        "   JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum) "
        "FROM pg_index x JOIN pg_class i ON i.oid = x.indexrelid JOIN pg_class t ON t.oid = x.indrelid "
        "WHERE t.relnamespace = current_schema()::regnamespace AND NOT x.indisprimary"));
    while (indexes.step())
        entries.insert(indexes.text(0), {QStringLiteral("index"), indexes.text(1),
                                         serverIndex(indexes.text(1), indexes.text(4).split(u','),
                                                     indexes.integer(2) != 0, indexes.integer(3) != 0)});
    Statement triggers = db.prepare(
        QStringLiteral("SELECT DISTINCT trigger_name, event_object_table FROM information_schema.triggers "
                       "WHERE trigger_schema = current_schema()"));
    while (triggers.step())
        entries.insert(triggers.text(0), {QStringLiteral("trigger"), triggers.text(1), {}});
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
    const bool server = file.onServer();
    const QMap<QString, SchemaEntry> own =
        server ? describedOnServer() : entriesOf(*Database::programSchema());
    const QMap<QString, SchemaEntry> found = server ? foundOnServer(file) : entriesOf(file);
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
