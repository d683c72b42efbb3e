#include "data/BatchedQuery.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {
// Where the statement's own ORDER BY begins: the last one outside quotes and brackets; -1: none.
qsizetype orderByAt(const QString& sql) {
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    qsizetype found = -1;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            quote = c;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && (c == u'O' || c == u'o') &&
                 orderBy
                     .match(sql, i, QRegularExpression::NormalMatch,
                            QRegularExpression::AnchorAtOffsetMatchOption)
                     .hasMatch())
            found = i;
    }
    return found;
}

int columnOf(const QStringList& columns, const QString& name) {
    int at = -1;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (at >= 0)
            return -1; // named twice: not one column
        at = c;
    }
    return at;
}
} // namespace

BatchedQuery::BatchedQuery(const QString& sql, const QVariantList& params, const QString& keyColumn,
                           const QStringList& columns)
    : m_query(sql)
    , m_params(params) {
    if (keyColumn.isEmpty() || columnOf(columns, keyColumn) < 0)
        return;
    if (columns.size() != QSet<QString>(columns.cbegin(), columns.cend()).size())
        return; // a join showing a name twice: the outer statement would rename it
    if (const qsizetype at = orderByAt(sql); at >= 0) {
        static const QRegularExpression term(
            QStringLiteral(
                "^\\s*(?:[A-Za-z_][A-Za-z0-9_]*\\.)?([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(ASC|DESC))?\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        const QString terms = sql.mid(at).section(QRegularExpression(QStringLiteral("\\s+")), 2);
        for (const QString& text : terms.split(u',')) {
            const QRegularExpressionMatch m = term.match(text);
            if (!m.hasMatch())
                return;
            m_order << m.captured(1);
            m_descending << (m.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0);
        }
        m_query = sql.left(at);
    }
    // The key makes the order total, so a batch knows exactly where the one before it ended.
    if (columnOf(m_order, keyColumn) < 0) {
        m_order << keyColumn;
        m_descending << false;
    }
    for (const QString& name : m_order) {
        const int c = columnOf(columns, name);
        if (c < 0)
            return;
        m_resultColumn << c;
    }
    m_pageable = true;
}

QString BatchedQuery::afterCondition(const QVariantList& after, QVariantList& values) const {
    auto placeholder = [&values, this](const QVariant& value) {
        values << value;
        return QStringLiteral("?%1").arg(m_params.size() + values.size());
    };
    // Spelled out, since NULL sorts first and compares to nothing: equal on the columns before,
    // after on this one.
    QStringList anyOf;
    QStringList equalBefore;
    for (int i = 0; i < m_order.size(); ++i) {
        const QString& column = m_order[i];
        const bool null = !after[i].isValid();
        QString later;
        if (!m_descending[i])
            later = null ? column + QStringLiteral(" IS NOT NULL")
                         : column + QStringLiteral(" > ") + placeholder(after[i]);
        else if (!null)
            later = QStringLiteral("(%1 < %2 OR %1 IS NULL)").arg(column, placeholder(after[i]));
        if (!later.isEmpty())
            anyOf << QStringLiteral("(%1)").arg(
                (QStringList(equalBefore) << later).join(QStringLiteral(" AND ")));
        if (i + 1 < m_order.size())
            equalBefore << (null ? column + QStringLiteral(" IS NULL")
                                 : column + QStringLiteral(" = ") + placeholder(after[i]));
    }
    const QString spelledOut = anyOf.isEmpty() ? QStringLiteral("0") : anyOf.join(QStringLiteral(" OR "));
    const bool withNull =
        std::any_of(after.cbegin(), after.cend(), [](const QVariant& v) { return !v.isValid(); });
    if (withNull || m_descending.contains(true))
        return spelledOut;
    // Said once more in a form the engine seeks by, so a batch starts at the last row read instead
    // of where the statement's own condition starts (a range of days): a column and the key are
    // bounded on the column from its last value up (any text or number sorts before a blob); a
    // longer order by one row value.
    if (m_order.size() == 2)
        return QStringLiteral("%1 BETWEEN %2 AND x'' AND (%3)")
            .arg(m_order.first(), placeholder(after.first()), spelledOut);
    QStringList marks;
    for (const QVariant& v : after)
        marks << placeholder(v);
    return QStringLiteral("(%1) > (%2) AND (%3)").arg(m_order.join(u','), marks.join(u','), spelledOut);
}

Statement BatchedQuery::prepare(Database& db, const std::optional<QVariantList>& after, int limit) const {
    return prepareSelecting(db, QStringLiteral("*"), after, limit);
}

Statement BatchedQuery::prepareColumns(Database& db, const std::optional<QVariantList>& after, int limit,
                                       const QStringList& columns) const {
    QStringList selected = m_order;
    for (const QString& column : columns)
        selected << u'"' + QString(column).replace(u'"', QLatin1String("\"\"")) + u'"';
    return prepareSelecting(db, selected.join(u','), after, limit);
}

Statement BatchedQuery::prepareSelecting(Database& db, const QString& selected,
                                         const std::optional<QVariantList>& after, int limit) const {
    QVariantList values;
    QString sql = QStringLiteral("SELECT %1 FROM (%2) AS batch").arg(selected, m_query);
    if (after)
        sql += QStringLiteral(" WHERE ") + afterCondition(*after, values);
    QStringList order;
    for (int i = 0; i < m_order.size(); ++i)
        order << (m_descending[i] ? m_order[i] + QStringLiteral(" DESC") : m_order[i]);
    sql += QStringLiteral(" ORDER BY ") + order.join(u',');
    if (limit >= 0) {
        values << limit;
        sql += QStringLiteral(" LIMIT ?%1").arg(m_params.size() + values.size());
    }
    Statement st = db.prepare(sql);
    st.bindAll(m_params + values);
    return st;
}

QVariantList BatchedQuery::orderValues(const Statement& st) const {
    QVariantList values;
    for (int c : m_resultColumn)
        values << st.value(c);
    return values;
}

QVariantList BatchedQuery::orderValuesLeading(const Statement& st) const {
    QVariantList values;
    for (int c = 0; c < m_order.size(); ++c)
        values << st.value(c);
    return values;
}
