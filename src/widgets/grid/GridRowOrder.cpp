/*
 * Turns a source model and a GridRowArrangement into the source rows to show. Rows are first kept
 * or dropped by the value filters and the search, then stable-sorted by a typed key of the sort
 * column. When grouping, the kept rows are split into groups by cell text, and the groups are
 * ordered by the group column's keys and given money sums through sumColumn. Cells are reduced
 * once per column to CellKey values indexed by source row, and compareKeys orders them the same
 * way for sorting, grouping and the filter checklist.
 */
#include "widgets/grid/GridRowOrder.h"

#include "widgets/grid/MoneySum.h"

#include <QAbstractItemModel>
#include <QCollator>
#include <QDate>

#include <algorithm>
#include <numeric>

namespace {

// Chinese texts sort by their pinyin, as a Chinese reader expects, whatever the machine's locale.
QCollator textCollator() {
    return QCollator(QLocale(QLocale::Chinese, QLocale::China));
}

// A cell reduced to something cheap to compare, so sorting many rows does not convert
// QVariants or collate texts again for every comparison.
struct CellKey {
    // null starts true, so a default key orders like an empty cell; keyOf fills only one of number
    // and text.
    bool null = true;
    qint64 number = 0;
    std::optional<QCollatorSortKey> text;
};

// Puts the non-text kinds on one integer scale: money by cents, dates by Julian day, booleans as 0
// or 1; integers fall through to toLongLong, and keyOf never sends text here.
qint64 numberOf(const QVariant& value, FieldKind kind) {
    switch (kind) {
    case FieldKind::Money:
        return value.value<Money>().cents();
    case FieldKind::Date:
        return value.toDate().toJulianDay();
    case FieldKind::Boolean:
        return value.toBool() ? 1 : 0;
    case FieldKind::Integer:
    case FieldKind::Text:
        break;
    }
    return value.toLongLong();
}

CellKey keyOf(const QVariant& value, FieldKind kind, const QCollator& collator) {
    CellKey key;
    // An invalid QVariant and a null one both count as empty, so missing and null cells sort
    // together.
    key.null = !value.isValid() || value.isNull();
    if (key.null)
        return key;
    if (kind == FieldKind::Text)
        key.text = collator.sortKey(value.toString());
    else
        key.number = numberOf(value, kind);
    return key;
}

int compareKeys(const CellKey& left, const CellKey& right) {
    // Nulls come before anything: a null left and a non-null right give 0 - 1 = -1, and two nulls
    // give 0.
    if (left.null || right.null)
        return int(right.null) - int(left.null);
    if (left.text && right.text)
        return left.text->compare(*right.text);
    return left.number < right.number ? -1 : (left.number > right.number ? 1 : 0);
}

QList<CellKey> keysOf(const QAbstractItemModel& source, const GridColumn& column) {
    const QCollator collator = textCollator();
    QList<CellKey> keys;
    keys.reserve(source.rowCount());
    // The keys cover every source row, not only the kept ones, so callers index them directly by
    // source row number.
    for (int row = 0; row < source.rowCount(); ++row)
        keys.append(keyOf(cellValue(source, row, column), column.kind, collator));
    return keys;
}

bool passesFilters(const QAbstractItemModel& source, int row, const QList<GridColumnFilter>& filters) {
    return std::all_of(filters.begin(), filters.end(), [&](const GridColumnFilter& filter) {
        // A filter matches only on the exact cell text, and a row stays only if every filter keeps
        // it.
        return filter.keptTexts.contains(cellText(source, row, filter.column));
    });
}

bool passesSearch(const QAbstractItemModel& source, int row, const GridRowArrangement& arrangement) {
    if (arrangement.searchText.isEmpty())
        return true;
    return std::any_of(
        arrangement.searchColumns.begin(), arrangement.searchColumns.end(), [&](const GridColumn& column) {
            return cellText(source, row, column).contains(arrangement.searchText, Qt::CaseInsensitive);
        });
}

QList<GridGroup> groupRows(const QAbstractItemModel& source, const QList<int>& rows,
                           const GridRowArrangement& arrangement) {
    const GridColumn& column = *arrangement.groupColumn;
    const QList<CellKey> keys = keysOf(source, column);
    QList<GridGroup> groups;
    QHash<QString, qsizetype> groupOfText;
    QList<int> firstRowOfGroup;
    // The rows arrive already sorted, so appending keeps each group's rows in sort order, and the
    // first row met stands for the group when the groups are ordered.
    for (int row : rows) {
        const QString text = cellText(source, row, column);
        auto found = groupOfText.constFind(text);
        if (found == groupOfText.cend()) {
            found = groupOfText.insert(text, groups.size());
            groups.append(GridGroup{text, {}, {}});
            firstRowOfGroup.append(row);
        }
        groups[*found].sourceRows.append(row);
    }
    QList<qsizetype> order(groups.size());
    std::iota(order.begin(), order.end(), 0);
    // Groups run descending only when the sort is on the group column itself. Sorting by another
    // column orders the rows within each group while the groups stay ascending; grouped by city
    // and sorted descending by amount, the cities still run A to Z.
    const bool descending = arrangement.sortColumn &&
                            arrangement.sortColumn->sourceColumn == column.sourceColumn &&
                            arrangement.sortOrder == Qt::DescendingOrder;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = compareKeys(keys[firstRowOfGroup[a]], keys[firstRowOfGroup[b]]);
        return descending ? c > 0 : c < 0;
    });
    QList<GridGroup> sorted;
    sorted.reserve(groups.size());
    for (qsizetype index : order) {
        // Sums are taken after ordering, over the group's own rows; a sum that leaves Money's
        // range is stored as an empty optional.
        GridGroup group = std::move(groups[index]);
        for (const GridColumn& summed : arrangement.groupSumColumns)
            group.sums.insert(summed.sourceColumn, sumColumn(source, group.sourceRows, summed));
        sorted.append(std::move(group));
    }
    return sorted;
}

} // namespace

int compareCells(const QVariant& left, const QVariant& right, FieldKind kind) {
    const QCollator collator = textCollator();
    return compareKeys(keyOf(left, kind, collator), keyOf(right, kind, collator));
}

GridRowOrder arrangeRows(const QAbstractItemModel& source, const GridRowArrangement& arrangement) {
    GridRowOrder order;
    for (int row = 0; row < source.rowCount(); ++row) {
        if (passesFilters(source, row, arrangement.filters) && passesSearch(source, row, arrangement))
            order.rows.append(row);
    }
    if (arrangement.sortColumn) {
        const QList<CellKey> keys = keysOf(source, *arrangement.sortColumn);
        const bool descending = arrangement.sortOrder == Qt::DescendingOrder;
        // Stable, so equal values keep the order the source gave them.
        std::stable_sort(order.rows.begin(), order.rows.end(), [&](int a, int b) {
            const int c = compareKeys(keys[a], keys[b]);
            return descending ? c > 0 : c < 0;
        });
    }
    if (arrangement.groupColumn) {
        order.grouped = true;
        order.groups = groupRows(source, order.rows, arrangement);
        // With grouping, rows is rebuilt from the groups in their order, so it still lists every
        // shown row in display order.
        order.rows.clear();
        for (const GridGroup& group : std::as_const(order.groups))
            order.rows.append(group.sourceRows);
    }
    return order;
}

QStringList distinctCellTexts(const QAbstractItemModel& source, const GridColumn& column) {
    const QList<CellKey> keys = keysOf(source, column);
    QHash<QString, int> firstRowOfText;
    // insert overwrites, so each distinct text ends up mapped to the last row that holds it, one
    // row per text.
    for (int row = 0; row < source.rowCount(); ++row)
        firstRowOfText.insert(cellText(source, row, column), row);
    QList<int> rows = firstRowOfText.values();
    std::sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int c = compareKeys(keys[a], keys[b]);
        // Ties, such as texts with equal collation keys, fall back to row order, so the list comes
        // out the same every time.
        return c != 0 ? c < 0 : a < b;
    });
    QStringList texts;
    for (int row : rows)
        texts.append(cellText(source, row, column));
    return texts;
}
