// Which source rows a grid shows and in what order: value filters, a typed sort and grouping by
// one column with group sums. Plain logic over a model, apart from any painting.
#pragma once

#include "data/Money.h"
#include "widgets/grid/GridColumn.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <optional>

class QAbstractItemModel;

struct GridColumnFilter {
    GridColumn column;
    QSet<QString> keptTexts; // cell texts (cellText) whose rows stay; "" keeps the null cells
};

struct GridRowArrangement {
    std::optional<GridColumn> sortColumn;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    QList<GridColumnFilter> filters;
    // Keeps the rows in which the cell text of one of these columns contains the text, letter
    // case aside; an empty text keeps every row.
    QList<GridColumn> searchColumns;
    QString searchText;
    std::optional<GridColumn> groupColumn;
    QList<GridColumn> groupSumColumns;

    // Nothing to filter, sort or group: the grid shows the source rows as they come.
    bool isIdentity() const {
        return !sortColumn && filters.isEmpty() && searchText.isEmpty() && !groupColumn;
    }
};

struct GridGroup {
    QString text; // the group column's cell text; empty for null
    QList<int> sourceRows;
    QHash<int, std::optional<Money>> sums; // by source column; empty optional when out of range
};

struct GridRowOrder {
    QList<int> rows; // every shown source row in display order, groups one after the other
    bool grouped = false;
    QList<GridGroup> groups;
};

// Orders typed cell values: null first, then money, numbers, dates and booleans by value and
// texts by the Chinese collation (pinyin order). Returns <0, 0 or >0.
int compareCells(const QVariant& left, const QVariant& right, FieldKind kind);

GridRowOrder arrangeRows(const QAbstractItemModel& source, const GridRowArrangement& arrangement);

// The distinct cell texts of a column in value order, for a filter's checklist.
QStringList distinctCellTexts(const QAbstractItemModel& source, const GridColumn& column);
