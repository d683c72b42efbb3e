/*
 * Builds the file engine's SQL for the book's tables, indexes and added columns from SchemaModel
 * descriptions. declaration() assembles a column's type, key, NOT NULL, default, reference and
 * CHECK clause, with conditions() choosing the checks by kind and check() guarding them for
 * optional columns. statements() and changes() list whole tables, each followed by its indexes.
 */
#include "data/file/FileSchema.h"

using namespace SchemaModel;

namespace {

QString typeCheck(const Column& c) {
    return QStringLiteral("typeof(%1) = 'integer'").arg(c.name);
}

// The conditions the column's value must meet, and whether they need a guard that lets NULL pass:
// a typeof or date check would refuse it.
QStringList conditions(const Column& c, bool& refusesNull) {
    QStringList parts;
    refusesNull = false;
    switch (c.kind) {
    // Text of exactly the column's width with no character outside 0-9; a NULL makes both tests
    // NULL, which a CHECK lets pass, so no guard is needed.
    case Kind::Digits:
        parts << QStringLiteral("length(%1) = %2").arg(c.name).arg(c.width)
              << QStringLiteral("%1 NOT GLOB '*[^0-9]*'").arg(c.name);
        break;
    case Kind::Money:
        refusesNull = true;
        parts << typeCheck(c);
        break;
    case Kind::Integer:
        if (c.strict) {
            refusesNull = true;
            parts << typeCheck(c);
        }
        break;
    case Kind::Date:
        refusesNull = true;
        // Only text already in the form date() writes back passes; coalesce turns the NULL of an
        // unreadable value into 0, which would refuse a NULL value as well.
        parts << QStringLiteral("coalesce(date(julianday(%1)) = %1, 0)").arg(c.name);
        break;
    default:
        break;
    }
    // The value conditions join the kind's own, under the same NULL guard.
    return parts << valueConditions(c);
}

QString check(const Column& c) {
    bool refusesNull = false;
    const QStringList parts = conditions(c, refusesNull);
    if (parts.isEmpty())
        return {};
    const QString all = parts.join(QStringLiteral(" AND "));
    // The guard is added only when a condition refuses NULL and the column is Optional; a NotNull
    // Money column named x gets CHECK (typeof(x) = 'integer') alone.
    if (!refusesNull || c.presence != Presence::Optional)
        return QStringLiteral(" CHECK (%1)").arg(all);
    // Several conditions go in parentheses and a single one stands bare, e.g. CHECK (x IS NULL OR
    // (typeof(x) = 'integer' AND …)).
    return QStringLiteral(" CHECK (%1 IS NULL OR %2)")
        .arg(c.name, parts.size() > 1 ? u'(' + all + u')' : all);
}

bool isText(Kind kind) {
    return kind == Kind::Text || kind == Kind::Fixed || kind == Kind::Digits || kind == Kind::Choice ||
           kind == Kind::Date;
}

QString declaration(const Column& c) {
    // Every kind outside these five text kinds, Money among them, is declared INTEGER.
    QString d = c.name + (isText(c.kind) ? QStringLiteral(" TEXT") : QStringLiteral(" INTEGER"));
    if (c.key)
        d += QStringLiteral(" PRIMARY KEY");
    if (c.presence == Presence::NotNull)
        d += QStringLiteral(" NOT NULL");
    // The default is SQL text and goes in as written.
    if (!c.defaultValue.isEmpty())
        d += QStringLiteral(" DEFAULT ") + c.defaultValue;
    if (!c.references.isEmpty())
        d += QStringLiteral(" REFERENCES ") + c.references;
    return d + check(c);
}

QString keyDeclaration(const Table& t) {
    // An INTEGER PRIMARY KEY is the row's own number, so the row number ends every index.
    QString d = t.keyName + QStringLiteral(" INTEGER PRIMARY KEY");
    // AUTOINCREMENT keeps the engine from handing out a key again once its row is deleted.
    if (t.key == Key::Identity)
        d += QStringLiteral(" AUTOINCREMENT");
    // The key may only be 1, so the table holds at most one row.
    if (t.singleRow)
        d += QStringLiteral(" CHECK (%1 = 1)").arg(t.keyName);
    return d;
}

} // namespace

QString FileSchema::createTable(const Table& table, Lifetime lifetime) {
    QStringList lines;
    // A table with Key::None gets no key column here; a column's own key flag may still declare
    // one.
    if (table.key != Key::None)
        lines << keyDeclaration(table);
    for (const Column& c : table.columns)
        lines << declaration(c);
    if (!table.check.isEmpty())
        lines << QStringLiteral("CHECK (%1)").arg(table.check);
    // A Session table becomes CREATE TEMP TABLE.
    return QStringLiteral("CREATE %1TABLE %2 (\n    %3\n)")
        .arg(lifetime == Lifetime::Session ? QStringLiteral("TEMP ") : QString(), table.name,
             lines.join(QStringLiteral(",\n    ")));
}

QString FileSchema::createIndex(const Table& table, const Index& index) {
    QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name, table.name,
                           index.columns.join(QStringLiteral(", ")));
    // A partial index covers only the rows where the named column has a value.
    if (!index.whereNotNull.isEmpty())
        sql += QStringLiteral(" WHERE %1 IS NOT NULL").arg(index.whereNotNull);
    return sql;
}

QString FileSchema::addColumn(const Table& table, const Column& column) {
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, declaration(column));
}

QStringList FileSchema::statements(const QList<Table>& tables) {
    QStringList all;
    for (const Table& t : tables) {
        all << createTable(t);
        for (const Index& i : t.indexes)
            all << createIndex(t, i);
    }
    return all;
}

QStringList FileSchema::changes(const Delta& delta) {
    QStringList all;
    for (const Table* t : delta.tables) {
        all << createTable(*t);
        for (const Index& i : t->indexes)
            all << createIndex(*t, i);
    }
    // New tables and their indexes come first, then columns added to existing tables, then their
    // new indexes.
    for (const auto& [t, c] : delta.columns)
        all << addColumn(*t, *c);
    for (const auto& [t, i] : delta.indexes)
        all << createIndex(*t, *i);
    return all;
}
