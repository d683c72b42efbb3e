#include "data/RowStore.h"

#include "data/Money.h"

#include <QDate>

#include <limits>

namespace {
constexpr qint64 Null = std::numeric_limits<qint64>::min();
}

RowStore::RowStore(QList<FieldKind> kinds)
    : m_kinds(std::move(kinds))
    , m_pools(m_kinds.size()) {}

void RowStore::clear() {
    m_cells.clear();
    m_pools = QList<TextPool>(m_kinds.size());
}

QVariant RowStore::value(int row, int field) const {
    const qint64 cell = m_cells.at(qsizetype(row) * m_kinds.size() + field);
    if (cell == Null)
        return {};
    switch (m_kinds[field]) {
    case FieldKind::Text:
        return m_pools[field].texts.at(cell);
    case FieldKind::Integer:
        return cell;
    case FieldKind::Money:
        return QVariant::fromValue(Money::fromCents(cell));
    case FieldKind::Date:
        return QDate::fromJulianDay(cell);
    case FieldKind::Boolean:
        return cell != 0;
    }
    return {};
}

qint64 RowStore::encode(int field, const QVariant& value) {
    if (!value.isValid())
        return Null;
    switch (m_kinds[field]) {
    case FieldKind::Text: {
        // Names, accounts and descriptions repeat from row to row: each distinct text is kept once.
        TextPool& pool = m_pools[field];
        const QString text = value.toString();
        const auto found = pool.index.constFind(text);
        if (found != pool.index.cend())
            return found.value();
        const qint64 at = pool.texts.size();
        pool.texts.append(text);
        pool.index.insert(text, at);
        return at;
    }
    case FieldKind::Integer:
        return value.toLongLong();
    case FieldKind::Money:
        return value.value<Money>().cents();
    case FieldKind::Date: {
        const QDate day = value.toDate();
        return day.isValid() ? day.toJulianDay() : Null;
    }
    case FieldKind::Boolean:
        return value.toBool() ? 1 : 0;
    }
    return Null;
}

void RowStore::append(const QList<QVariant>& values) {
    for (int f = 0; f < m_kinds.size(); ++f)
        m_cells.append(encode(f, values.value(f)));
}

void RowStore::set(int row, const QList<QVariant>& values) {
    const qsizetype first = qsizetype(row) * m_kinds.size();
    for (int f = 0; f < m_kinds.size(); ++f)
        m_cells[first + f] = encode(f, values.value(f));
}

void RowStore::removeAt(int row) {
    m_cells.remove(qsizetype(row) * m_kinds.size(), m_kinds.size());
}
