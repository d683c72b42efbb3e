/*
 * Shows a source model's top-level rows, either unchanged (pass-through) or arranged: sorted,
 * filtered by kept texts, searched, and optionally grouped into a two-level tree whose group rows
 * carry a label and money sums. Setters store a switch and call rearrange, which re-reads the
 * columns, fetches every source row if needed, and rebuilds m_order and the reverse map
 * m_placeOfSourceRow inside one reset. Source signals are forwarded as row inserts and removals
 * while in pass-through. Otherwise they become a reset bracketed by beginSourceChange and
 * endSourceChange. m_activity records which step is under way, so nested signals never open a
 * second reset.
 */
#include "widgets/grid/GridRowModel.h"

#include "widgets/grid/MoneySum.h"

#include "data/RowsInDatabase.h"

#include <QElapsedTimer>
#include <QTimer>

#include <numeric>

namespace {
// Top-level items carry 0; the rows of a group carry the group's index + 1.
constexpr quintptr TopLevel = 0;

// Money and integer cells are right-aligned and booleans centred; dates, texts and any other kind
// fall back to left.
Qt::Alignment alignmentOf(FieldKind kind) {
    switch (kind) {
    case FieldKind::Money:
    case FieldKind::Integer:
        return Qt::AlignRight | Qt::AlignVCenter;
    case FieldKind::Boolean:
        return Qt::AlignCenter;
    case FieldKind::Date:
    case FieldKind::Text:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}
} // namespace

GridRowModel::GridRowModel(QObject* parent)
    : QAbstractItemModel(parent) {}

void GridRowModel::setSource(QAbstractItemModel* source) {
    if (m_source == source)
        return;
    beginResetModel();
    // Every connection from the old source to this model is dropped, so its late signals cannot
    // reach the new arrangement.
    if (m_source)
        m_source->disconnect(this);
    m_source = source;
    connectSource();
    readColumns();
    if (needsAllRows())
        fetchAllQuietly();
    arrange();
    // As in endSourceChange, the reset is ended while the activity is TakingNewRows.
    const auto taking = enter(Activity::TakingNewRows);
    endResetModel();
    emit columnsChanged();
}

void GridRowModel::connectSource() {
    if (!m_source)
        return;
    QAbstractItemModel* s = m_source;
    connect(s, &QObject::destroyed, this, [this] {
        beginResetModel();
        readColumns();
        arrange();
        const auto taking = enter(Activity::TakingNewRows);
        endResetModel();
        emit columnsChanged();
    });
    connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                // Only top-level source rows are shown, so changes under a source parent are
                // ignored.
                if (!followsSource() || parent.isValid())
                    return;
                // An arranged order cannot map an insert onto its positions, so the whole model is
                // reset across the two source signals instead.
                if (!isPassThrough()) {
                    beginSourceChange();
                    return;
                }
                m_activity = Activity::PassingRowMove;
                beginInsertRows({}, first, last);
            });
    connect(s, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
        if (!followsSource() || parent.isValid())
            return;
        if (!isPassThrough()) {
            endSourceChange(false);
            return;
        }
        endInsertRows();
        m_activity = Activity::Idle;
        // The new rows may be followed by more that a footer sum still needs.
        scheduleFetchAll();
    });
    connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!followsSource() || parent.isValid())
                    return;
                if (!isPassThrough()) {
                    beginSourceChange();
                    return;
                }
                m_activity = Activity::PassingRowMove;
                beginRemoveRows({}, first, last);
            });
    connect(s, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
        if (!followsSource() || parent.isValid())
            return;
        if (!isPassThrough()) {
            endSourceChange(false);
            return;
        }
        endRemoveRows();
        m_activity = Activity::Idle;
    });
    connect(s, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (!followsSource())
                    return;
                // Re-emitted over every grid column, because the grid's columns are chosen from
                // the source's and need not match its indexes.
                if (isPassThrough()) {
                    if (!m_columns.isEmpty())
                        emit dataChanged(index(topLeft.row(), 0),
                                         index(bottomRight.row(), columnCount() - 1));
                    return;
                }
                // A changed value can move a row to another place or group, or out of the filter,
                // so the arrangement is rebuilt at once.
                beginSourceChange();
                endSourceChange(false);
            });

    // Anything else may change the columns as well as the rows: start over.
    const auto begin = [this] { beginSourceChange(); };
    const auto endWith = [this](bool newRows) {
        // Columns are compared before and after, so columnsChanged is emitted only when they
        // differ.
        const QList<GridColumn> before = m_columns;
        const bool following = m_activity == Activity::FollowingSource;
        endSourceChange(newRows);
        if (m_columns != before)
            emit columnsChanged();
        // TakingNewRows is kept only while columnsChanged is emitted, and only when this call
        // ended a reset it had begun.
        if (following && m_activity == Activity::TakingNewRows)
            m_activity = Activity::Idle;
    };
    const auto end = [endWith] { endWith(false); };
    const auto endReset = [endWith] { endWith(true); };
    // headerDataChanged has no about-to signal, so both steps run together; a caption change
    // rebuilds the columns.
    const auto beginAndEnd = [begin, end] {
        begin();
        end();
    };
    connect(s, &QAbstractItemModel::modelAboutToBeReset, this, begin);
    connect(s, &QAbstractItemModel::modelReset, this, endReset);
    connect(s, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
    connect(s, &QAbstractItemModel::layoutChanged, this, end);
    connect(s, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
    connect(s, &QAbstractItemModel::rowsMoved, this, end);
    connect(s, &QAbstractItemModel::columnsAboutToBeInserted, this, begin);
    connect(s, &QAbstractItemModel::columnsInserted, this, end);
    connect(s, &QAbstractItemModel::columnsAboutToBeRemoved, this, begin);
    connect(s, &QAbstractItemModel::columnsRemoved, this, end);
    connect(s, &QAbstractItemModel::columnsAboutToBeMoved, this, begin);
    connect(s, &QAbstractItemModel::columnsMoved, this, end);
    connect(s, &QAbstractItemModel::headerDataChanged, this, beginAndEnd);
}

// A change the source announces in two steps: the old arrangement holds rows that may no longer
// exist until the source has finished, so the view must not ask for them in between.
void GridRowModel::beginSourceChange() {
    // While Arranging, the model is already inside its own reset, and the fetches it makes trigger
    // source signals. While FollowingSource, one reset is already open. Either way, no second
    // reset is opened.
    if (m_activity == Activity::Arranging || m_activity == Activity::FollowingSource)
        return;
    m_activity = Activity::FollowingSource;
    beginResetModel();
}

// A reset onto another statement's rows stays TakingNewRows until its caller has told of the columns.
void GridRowModel::endSourceChange(bool newRows) {
    // Does nothing unless beginSourceChange opened the reset, so signals raised by fetches during
    // rearrange leave the outer reset alone.
    if (m_activity != Activity::FollowingSource)
        return;
    readColumns();
    arrange();
    m_activity = newRows ? Activity::TakingNewRows : Activity::Idle;
    endResetModel();
    scheduleFetchAll();
}

void GridRowModel::rearrange() {
    const auto arranging = enter(Activity::Arranging);
    beginResetModel();
    readColumns();
    // Rows are fetched before arrange, inside the reset, so arrange sees the complete source.
    if (needsAllRows())
        fetchAllQuietly();
    arrange();
    endResetModel();
}

void GridRowModel::readColumns() {
    m_columns = m_source ? readGridColumns(*m_source, m_chosenFields) : QList<GridColumn>{};
}

void GridRowModel::arrange() {
    const GridRowArrangement arrangement = rowArrangement();
    // The switches may describe no change; the source is then shown directly and m_order stays
    // empty.
    m_passThrough = arrangement.isIdentity();
    m_order = m_passThrough || !m_source ? GridRowOrder{} : arrangeRows(*m_source, arrangement);
    m_placeOfSourceRow.clear();
    // Each source row maps to its group and position, with -1 as the group when ungrouped. For
    // example, groups [4,7] and [2] give 4→(0,0), 7→(0,1) and 2→(1,0).
    if (m_order.grouped) {
        for (int g = 0; g < m_order.groups.size(); ++g) {
            const QList<int>& rows = m_order.groups[g].sourceRows;
            for (int i = 0; i < rows.size(); ++i)
                m_placeOfSourceRow.insert(rows[i], {g, i});
        }
    } else {
        for (int i = 0; i < m_order.rows.size(); ++i)
            m_placeOfSourceRow.insert(m_order.rows[i], {-1, i});
    }
}

GridRowArrangement GridRowModel::rowArrangement() const {
    GridRowArrangement rowArrangement;
    // A switch naming a field that no current column has is dropped here but stays stored, so it
    // applies again once that column returns.
    const auto columnNamed = [this](const QString& field) -> std::optional<GridColumn> {
        const int column = columnOfField(field);
        return column < 0 ? std::nullopt : std::optional(m_columns[column]);
    };
    rowArrangement.sortColumn = columnNamed(m_sortField);
    rowArrangement.sortOrder = m_sortOrder;
    for (auto it = m_filters.cbegin(); it != m_filters.cend(); ++it) {
        if (const auto column = columnNamed(it.key()))
            rowArrangement.filters.append({*column, it.value()});
    }
    rowArrangement.searchColumns = m_columns;
    rowArrangement.searchText = m_searchText;
    rowArrangement.groupColumn = columnNamed(m_groupField);
    for (const QString& field : m_groupSumFields) {
        // Only money columns are summed per group.
        if (const auto column = columnNamed(field); column && column->isMoney())
            rowArrangement.groupSumColumns.append(*column);
    }
    return rowArrangement;
}

bool GridRowModel::needsAllRows() const {
    // Any arrangement needs every row. Otherwise only a footer needs them, and not even then when
    // the database can answer the sums.
    return (m_needsAllRows && !databaseSums()) || !rowArrangement().isIdentity();
}

RowsInDatabase* GridRowModel::databaseSums() const {
    auto* rows = dynamic_cast<RowsInDatabase*>(m_source.data());
    // Database sums apply only to a source whose rows are still partly unfetched and that answers
    // in the database.
    if (!rows || !rows->answersInDatabase() || !m_source->canFetchMore({}))
        return nullptr;
    // Asked while arranging too, before the arrangement in force is the one the switches say.
    return rowArrangement().isIdentity() ? rows : nullptr;
}

// One batch more; false when the source has none, or cannot deliver what it promised (such a
// source must not hang the grid).
bool GridRowModel::fetchMoreRows() {
    // Comparing row counts stops the fetch loops if a source keeps promising rows but delivers
    // none.
    if (!m_source || !m_source->canFetchMore({}))
        return false;
    const int before = m_source->rowCount();
    m_source->fetchMore({});
    return m_source->rowCount() != before;
}

void GridRowModel::fetchAllQuietly() {
    const auto arranging = enter(Activity::Arranging);
    // Under Arranging, the signals from each fetched batch open no reset of their own.
    while (fetchMoreRows()) {
    }
}

void GridRowModel::fetchAll() {
    if (!m_source || !m_source->canFetchMore({}))
        return;
    if (isPassThrough()) {
        // The rows arrive through the usual insert signals, so the view keeps its place.
        while (fetchMoreRows()) {
        }
    } else {
        // An arranged view has to rebuild its order over all the rows.
        rearrange();
    }
}

// Never fetches inside the source's own signal: a source in the middle of a fetch or a reset
// must not be asked for more rows before it has finished. Rows that only the footer needs come
// in slices on the event loop, so a long list shows its first screen at once and stays
// responsive while the rest arrives; an arrangement needs them all at once.
void GridRowModel::scheduleFetchAll() {
    // Only one fetch is pending at a time.
    if (m_fetchScheduled || !needsAllRows() || !m_source || !m_source->canFetchMore({}))
        return;
    m_fetchScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_fetchScheduled = false;
        if (!needsAllRows() || !m_source)
            return;
        if (!isPassThrough()) {
            fetchAll();
            return;
        }
        // Batches are fetched for up to 30 ms per event-loop turn; the next slice is then queued.
        constexpr int SliceMs = 30;
        QElapsedTimer slice;
        slice.start();
        while (slice.elapsed() < SliceMs) {
            if (!fetchMoreRows())
                return;
        }
        scheduleFetchAll();
    });
}

bool GridRowModel::hasAllRows() const {
    // Having no source counts as having every row.
    return !m_source || !m_source->canFetchMore({});
}

void GridRowModel::setChosenFields(const QStringList& fields) {
    m_chosenFields = fields;
    rearrange();
    emit columnsChanged();
}

int GridRowModel::columnOfField(const QString& field) const {
    // An empty field, meaning an unset switch, matches no column; otherwise the first
    // case-insensitive match wins.
    if (field.isEmpty())
        return -1;
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void GridRowModel::setSort(const QString& field, Qt::SortOrder order) {
    m_sortField = field;
    m_sortOrder = order;
    rearrange();
}

void GridRowModel::setFilter(const QString& field, const QSet<QString>& keptTexts) {
    // A second filter on the same field replaces the first one's kept texts.
    m_filters.insert(field, keptTexts);
    rearrange();
}

void GridRowModel::clearFilter(const QString& field) {
    // The order is rebuilt only when a filter was actually removed.
    if (m_filters.remove(field))
        rearrange();
}

void GridRowModel::setSearchText(const QString& text) {
    if (text == m_searchText)
        return;
    m_searchText = text;
    rearrange();
}

void GridRowModel::setGroupField(const QString& field) {
    m_groupField = field;
    rearrange();
}

void GridRowModel::setGroupSumFields(const QStringList& fields) {
    m_groupSumFields = fields;
    rearrange();
}

void GridRowModel::setNeedsAllRows(bool needed) {
    m_needsAllRows = needed;
    scheduleFetchAll();
}

QList<int> GridRowModel::displayedSourceRows() const {
    if (!isPassThrough())
        return m_order.rows;
    // In pass-through, every source row is listed in order: 3 rows give [0, 1, 2].
    QList<int> rows(m_source ? m_source->rowCount() : 0);
    std::iota(rows.begin(), rows.end(), 0);
    return rows;
}

QString GridRowModel::groupLabel(int group) const {
    const int column = columnOfField(m_groupField);
    if (group < 0 || group >= m_order.groups.size() || column < 0)
        return {};
    const GridGroup& g = m_order.groups[group];
    const QString value = g.text.isEmpty() ? tr("（空）") : g.text;
    // For example, a group with text "A" and 12 rows under caption X yields the label with X, A
    // and 12; an empty text is shown as a placeholder.
    return tr("%1：%2（%3 条）").arg(m_columns[column].caption, value, QString::number(g.sourceRows.size()));
}

int GridRowModel::sourceRow(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return -1;
    // Child internal ids are the group index plus 1, so id 3 reads rows from group 2.
    if (index.internalId() != TopLevel)
        return m_order.groups[int(index.internalId() - 1)].sourceRows[index.row()];
    // A top-level row of a grouped model is a group row and has no source row.
    if (m_order.grouped)
        return -1;
    return isPassThrough() ? index.row() : m_order.rows[index.row()];
}

int GridRowModel::groupOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this || !m_order.grouped || index.internalId() != TopLevel)
        return -1;
    return index.row();
}

QModelIndex GridRowModel::indexOfSourceRow(int sourceRow) const {
    if (isPassThrough())
        return m_source && sourceRow >= 0 && sourceRow < m_source->rowCount() ? index(sourceRow, 0)
                                                                              : QModelIndex();
    const auto place = m_placeOfSourceRow.constFind(sourceRow);
    if (place == m_placeOfSourceRow.cend())
        return {};
    if (place->first < 0)
        return index(place->second, 0);
    // A row inside a group is addressed under its group's top-level index.
    return index(place->second, 0, indexOfGroup(place->first));
}

QModelIndex GridRowModel::indexOfGroup(int group) const {
    return m_order.grouped ? index(group, 0) : QModelIndex();
}

QModelIndex GridRowModel::index(int row, int column, const QModelIndex& parent) const {
    if (!hasIndex(row, column, parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, TopLevel);
    // The id is the parent row plus 1, so children of group 0 carry 1 and never clash with
    // TopLevel.
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex GridRowModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == TopLevel)
        return {};
    // The group row is rebuilt from the child's id, always in column 0.
    return createIndex(int(child.internalId() - 1), 0, TopLevel);
}

int GridRowModel::rowCount(const QModelIndex& parent) const {
    if (!m_source)
        return 0;
    if (!parent.isValid()) {
        if (isPassThrough())
            return m_source->rowCount();
        return m_order.grouped ? int(m_order.groups.size()) : int(m_order.rows.size());
    }
    const int group = groupOf(parent);
    // Only column 0 of a group row has children; data rows have none.
    return group >= 0 && parent.column() == 0 ? int(m_order.groups[group].sourceRows.size()) : 0;
}

int GridRowModel::columnCount(const QModelIndex&) const {
    return int(m_columns.size());
}

bool GridRowModel::hasChildren(const QModelIndex& parent) const {
    return !parent.isValid() ? rowCount() > 0 : rowCount(parent) > 0;
}

QVariant GridRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this || !m_source)
        return {};
    const int group = groupOf(index);
    if (group >= 0)
        return groupRowData(group, index.column(), role);
    // Ungrouped top-level rows and group children both resolve through sourceRow.
    return dataRowData(sourceRow(index), m_columns[index.column()], role);
}

QVariant GridRowModel::dataRowData(int sourceRow, const GridColumn& column, int role) const {
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the cell text, so a cut-off cell can be read in full.
    case Qt::ToolTipRole:
        return cellText(*m_source, sourceRow, column);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(column.kind));
    case DataRole::Value:
        return cellValue(*m_source, sourceRow, column);
    default:
        return {};
    }
}

QVariant GridRowModel::groupRowData(int group, int column, int role) const {
    const GridColumn& col = m_columns[column];
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0)
            return groupLabel(group);
        // Sums are keyed by the source column, so a column with no sum in this group stays blank.
        if (const auto sum = m_order.groups[group].sums.constFind(col.sourceColumn);
            sum != m_order.groups[group].sums.cend())
            return formatSum(*sum, col.formatted ? SumFormat::Display : SumFormat::Plain);
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentOf(col.kind));
    default:
        return {};
    }
}

QVariant GridRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    const GridColumn& column = m_columns[section];
    switch (role) {
    case Qt::DisplayRole:
        return column.caption;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case DataRole::FieldName:
        return column.field;
    case DataRole::Kind:
        return int(column.kind);
    case DataRole::Formatted:
        return column.formatted;
    default:
        return {};
    }
}

Qt::ItemFlags GridRowModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags itemFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Data rows are marked childless, so the view need not ask about them; group rows stay
    // expandable.
    if (groupOf(index) < 0)
        itemFlags |= Qt::ItemNeverHasChildren;
    return itemFlags;
}

bool GridRowModel::canFetchMore(const QModelIndex& parent) const {
    // Lazy fetching is left to the view only in pass-through; an arrangement has already fetched
    // every row.
    return !parent.isValid() && isPassThrough() && m_source && m_source->canFetchMore({});
}

void GridRowModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        m_source->fetchMore({});
}
