// The rows a DataGrid's view shows, in display order and under group rows when grouped; with
// nothing filtered, sorted or grouped it passes the rows through, so large sources fetch lazily.
#pragma once

#include "widgets/grid/GridRowOrder.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSet>
#include <QStringList>

class RowsInDatabase;

class GridRowModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit GridRowModel(QObject* parent = nullptr);

    void setSource(QAbstractItemModel* source);
    QAbstractItemModel* source() const { return m_source; }

    // Field names in display order; empty for every field of the source.
    void setChosenFields(const QStringList& fields);
    const QList<GridColumn>& columns() const { return m_columns; }
    int columnOfField(const QString& field) const;

    // An empty field clears the sort.
    void setSort(const QString& field, Qt::SortOrder order);
    QString sortField() const { return m_sortField; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    void setFilter(const QString& field, const QSet<QString>& keptTexts);
    void clearFilter(const QString& field);
    bool isFiltered(const QString& field) const { return m_filters.contains(field); }
    QSet<QString> filter(const QString& field) const { return m_filters.value(field); }
    QStringList filteredFields() const { return m_filters.keys(); }

    // Keeps the rows in which some column's text contains `text`, letter case aside.
    void setSearchText(const QString& text);
    QString searchText() const { return m_searchText; }

    // An empty field ends the grouping.
    void setGroupField(const QString& field);
    QString groupField() const { return m_groupField; }
    void setGroupSumFields(const QStringList& fields);

    // Loads every row of the source (for footer sums), not only the first screens: in slices on
    // the event loop while the rows are not rearranged; none while the source's database sums them.
    void setNeedsAllRows(bool needed);
    // Whether the source has no more rows to load.
    bool hasAllRows() const;
    // The source, when its database sums the rows shown: it holds only part of its rows, can
    // answer for them, and shows each of them as it is (nothing filtered or searched); else null.
    RowsInDatabase* databaseSums() const;

    // The shown source rows in display order, every group expanded.
    QList<int> displayedSourceRows() const;
    const QList<GridGroup>& groups() const { return m_order.groups; }
    bool isGrouped() const { return m_order.grouped; }
    // Texts of a group row: the label in the first column, the sums under their columns.
    QString groupLabel(int group) const;

    // -1 for a group row.
    int sourceRow(const QModelIndex& index) const;
    // -1 for a data row.
    int groupOf(const QModelIndex& index) const;
    QModelIndex indexOfSourceRow(int sourceRow) const;
    QModelIndex indexOfGroup(int group) const;
    // Loads every row of the source now.
    void fetchAll();
    // True while the model resets because the source holds other rows now (another statement),
    // not because the same rows were rearranged.
    bool holdsNewRows() const { return m_activity == Activity::TakingNewRows; }
    // True while the source inserts or removes rows: the rows before and after it do not match.
    bool isMovingRows() const { return m_activity == Activity::PassingRowMove; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The columns changed: another source, other chosen fields or other source columns.
    void columnsChanged();

private:
    // What the model is in the middle of, one thing at a time:
    //   Arranging        it fetches or rearranges by itself, the source's signals wait; entered
    //                    from any state and left back to it
    //   FollowingSource  the source announced a change: the model stays reset until the source
    //                    has finished, then goes to Idle, or to TakingNewRows after a reset
    //   TakingNewRows    its reset ends on rows of another statement (another source, or the
    //                    source reset); back to where it was once the columns are told
    //   PassingRowMove   Idle -> here -> Idle while the source inserts or removes rows that are
    //                    passed on as they come (nothing is rearranged)
    enum class Activity { Idle, Arranging, FollowingSource, TakingNewRows, PassingRowMove };
    // The source's row and reset signals are passed on or followed; while arranging they wait.
    bool followsSource() const { return m_activity != Activity::Arranging; }
    [[nodiscard]] QScopedValueRollback<Activity> enter(Activity activity) {
        return QScopedValueRollback<Activity>(m_activity, activity);
    }

    bool isPassThrough() const { return m_passThrough; }
    bool needsAllRows() const;
    GridRowArrangement rowArrangement() const;
    void rearrange();
    void beginSourceChange();
    void endSourceChange(bool newRows);
    void readColumns();
    void arrange();
    bool fetchMoreRows();
    void fetchAllQuietly();
    void scheduleFetchAll();
    void connectSource();
    QVariant dataRowData(int sourceRow, const GridColumn& column, int role) const;
    QVariant groupRowData(int group, int column, int role) const;

    QPointer<QAbstractItemModel> m_source;
    QStringList m_chosenFields;
    QList<GridColumn> m_columns;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QHash<QString, QSet<QString>> m_filters;
    QString m_searchText;
    QString m_groupField;
    QStringList m_groupSumFields;
    bool m_needsAllRows = false;

    bool m_passThrough = true;
    GridRowOrder m_order;
    // Where each source row is shown: its position among the rows (ungrouped) or within its group.
    QHash<int, std::pair<int, int>> m_placeOfSourceRow;
    Activity m_activity = Activity::Idle;
    bool m_fetchScheduled = false;
};
