// The read-only grid of every list window over a Dataset (or any model with the DataRole roles):
// typed sorting, value filters, grouping with sums, a footer of sums, and a cursor kept in step.
#pragma once

#include "widgets/grid/GridColumn.h"
#include "widgets/grid/GridColumnWidths.h"
#include "widgets/grid/GridCursorKeeper.h"
#include "widgets/grid/GridRowOrder.h"
#include "widgets/grid/MoneySum.h"

#include <QFrame>
#include <QHash>
#include <QSet>

class QAbstractItemModel;
class QAbstractItemView;
class QMenu;
class QScrollBar;
class GridFooter;
class GridGroupPanel;
class GridHeader;
class GridRowIndicator;
class GridRowModel;
class GridView;

enum class GridFeature { Sorting = 0x1, Filtering = 0x2, Grouping = 0x4 };
Q_DECLARE_FLAGS(GridFeatures, GridFeature)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridFeatures)

class DataGrid : public QFrame {
    Q_OBJECT
public:
    struct ShownColumn {
        GridColumn column;
        int width = 0; // pixels, as the user sees it now
    };

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;
    // The inner view, for focus and keyboard tests.
    QAbstractItemView* view() const;

    // The fields shown, in this order; by default every field the model does not hide. Set the
    // model first: a name that is not one of its fields throws, with the name.
    void setColumns(const QStringList& fields);
    // The width the column first shows with. A column without one is fitted to its caption and
    // its rows when the grid is first shown with rows; the last text column then stretches to
    // fill the grid's width.
    void setColumnWidth(const QString& field, int width);
    int columnWidth(const QString& field) const;
    // The view's column showing the field; -1 when it shows no such field.
    int columnOfField(const QString& field) const;
    // Widths the person gives by dragging come back the next time the grid is shown: remembered
    // in the user's settings by the grid's window (its class) and the grid's object name.
    void setRemembersColumnWidths(bool remembers);
    // The shown columns in display order with their widths (for the export).
    QList<ShownColumn> visibleColumns() const;

    // What the user may do with the columns: for every column, or for one. Forbidding what is in
    // force on a column (its sort, filter or grouping) ends it.
    void setAllowed(GridFeatures features, bool allowed);
    void setColumnAllowed(const QString& field, GridFeatures features, bool allowed);
    bool isAllowed(const QString& field, GridFeature feature) const;

    // Each returns false and changes nothing when the column is not shown or the feature forbidden.
    bool sortBy(const QString& field, Qt::SortOrder order = Qt::AscendingOrder);
    void clearSort();
    QString sortField() const;
    Qt::SortOrder sortOrder() const;

    // Keeps the rows whose cell text (as shown; "" for an empty cell) is one of `keptTexts`.
    bool setFilter(const QString& field, const QStringList& keptTexts);
    void clearFilter(const QString& field);
    void clearFilters();
    bool isFiltered(const QString& field) const;
    // The distinct cell texts of the column in value order: the choices of its filter.
    QStringList filterChoices(const QString& field);

    // Keeps the rows in which the text of some shown column contains `text`, letter case aside;
    // an empty text shows every row again. Works beside the value filters.
    void setSearchText(const QString& text);
    QString searchText() const;

    bool groupBy(const QString& field);
    void clearGrouping();
    QString groupField() const;
    // The money columns whose sums every group row shows.
    void setGroupSumFields(const QStringList& fields);
    QList<GridGroup> groups() const;
    bool isGroupExpanded(int group) const;
    void setGroupExpanded(int group, bool expanded);
    void expandAllGroups();
    void collapseAllGroups();

    // The footer shows the sum of each of these money columns over the rows that pass the filters.
    void setFooterSum(const QString& field, SumFormat format = SumFormat::Display);
    void clearFooterSums();
    // The sum under a column, waiting for it where the database is still working it out.
    std::optional<Money> footerSum(const QString& field) const;
    // The footer text of a column; empty for a column without a sum.
    QString footerText(const QString& field) const;
    // What the footer shows under the column now: its text, or "…" while the sum is not known.
    QString shownFooterText(const QString& field);

    // The header menu of a column: sorting, grouping and filter, enabled as the switches allow.
    QMenu* createColumnMenu(const QString& field, QWidget* parent);

    void setRowIndicatorVisible(bool visible);
    bool isRowIndicatorVisible() const;

    // The source row under the cursor; -1 on a group row or in an empty grid.
    int currentSourceRow() const;
    // Every row the grid holds, in display order, filters applied and every group expanded.
    // Loads all rows of a source that fetches in batches first.
    QList<int> sourceRowsInDisplayOrder();

public slots:
    // Moves the cursor to the source row, opening its group; false when the row is not shown.
    // Does not emit currentSourceRowChanged: the caller already knows the row.
    bool setCurrentSourceRow(int sourceRow);

signals:
    void currentSourceRowChanged(int sourceRow);
    // The row is the cursor's source row; -1 when there is none (an empty grid).
    void rowDoubleClicked(int sourceRow);
    void enterPressed(int sourceRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void connectView();
    void endForbidden();
    void columnsChanged();
    void applyColumnWidths();
    void aboutToRearrange();
    void rearranged();
    void currentChanged(const QModelIndex& current);
    void moveToFirstRowIfNone();
    void leaveCollapsedGroup(const QModelIndex& group);
    void headerClicked(int logicalIndex);
    void showColumnMenu(int logicalIndex, const QPoint& globalPos);
    void showFilterPopup(int logicalIndex);
    void updateHeaderMarks();
    void updateGroupPanel();
    void updateFooter();
    // The footer's sums when they are known without reading rows or asking the database.
    std::optional<QHash<QString, std::optional<Money>>> knownFooterSums() const;
    QHash<QString, std::optional<Money>> countFooterSums() const;
    // The source field of each money column the footer sums, by the footer's field name.
    QHash<QString, int> footerMoneyFields() const;
    void widenForFooter();
    void syncScrollBar();
    QString fieldOf(int logicalIndex) const;
    int firstWidth(const GridColumn& column) const;
    // The caption with the section's padding, without the sort and filter marks.
    int captionWidth(const GridColumn& column) const;
    // What the column's footer total needs to be read whole; 0 without one, or before every row is in.
    int footerWidth(const GridColumn& column) const;
    void sectionResized(int logicalIndex, int width);
    void fitColumnsToContents();
    void fitOnceRowsArrive();
    int stretchColumn() const;
    void fillWithStretchColumn();
    QString layoutWindow() const;
    QHash<int, QString> footerTexts();

    GridRowModel* m_rows;
    GridView* m_view;
    GridHeader* m_header;
    GridFooter* m_footer;
    GridRowIndicator* m_indicator;
    GridGroupPanel* m_groupPanel;
    QScrollBar* m_scrollBar;

    GridColumnWidths m_widths;
    GridCursorKeeper m_cursor;
    bool m_shown = false;
    QString m_layoutWindow; // known once shown: a window's class is complete only after its construction
    GridFeatures m_deniedEverywhere;
    QHash<QString, GridFeatures> m_deniedByField; // by field name in lower case
    QHash<QString, SumFormat> m_footerSums;       // by field name in lower case
    mutable std::optional<QHash<QString, std::optional<Money>>> m_footerCache;
    QSet<QString> m_collapsedGroups; // texts of the groups closed when the rows were rearranged
    QString m_shownGroupField;
};
