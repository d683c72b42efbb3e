#include "widgets/DataGrid.h"

#include "widgets/grid/GridCellDelegate.h"
#include "widgets/grid/GridFilterPopup.h"
#include "widgets/grid/GridFooter.h"
#include "widgets/grid/GridGroupPanel.h"
#include "widgets/grid/GridHeader.h"
#include "widgets/grid/GridRowIndicator.h"
#include "widgets/grid/GridRowModel.h"
#include "widgets/grid/GridView.h"

#include "data/RowsInDatabase.h"
#include "io/LayoutMemory.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <stdexcept>

namespace {
// Hidden fields count: they are the model's, only never shown.
bool hasField(const QAbstractItemModel* model, const QString& field) {
    if (!model)
        return false;
    for (int section = 0; section < model->columnCount(); ++section)
        if (model->headerData(section, Qt::Horizontal, DataRole::FieldName)
                .toString()
                .compare(field, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Around a caption: the section's padding, and room for the sort arrow at its right and the
// filter button at its left where the column has them.
constexpr int CaptionMargins = 16;
constexpr int MarkRoom = 18;
} // namespace

DataGrid::DataGrid(QWidget* parent)
    : QFrame(parent)
    , m_rows(new GridRowModel(this))
    , m_view(new GridView(m_rows, this))
    , m_header(new GridHeader(m_view))
    , m_footer(new GridFooter(
          m_view, [this] { return footerTexts(); }, this))
    , m_indicator(new GridRowIndicator(m_view, this))
    , m_groupPanel(new GridGroupPanel(this))
    , m_scrollBar(new QScrollBar(Qt::Horizontal, this)) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    m_view->setHeader(m_header);
    // The view's own sorting is off (the rows are ordered here), and that switched the header's
    // clicks and arrow off as it was set.
    m_header->setSectionsClickable(true);
    m_header->setSortIndicatorShown(true);
    m_view->setItemDelegate(new GridCellDelegate(m_view));
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    m_indicator->hide();
    m_footer->hide();
    m_scrollBar->hide();
    setFocusProxy(m_view);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    buildLayout();
    connectView();
    updateGroupPanel();
}

DataGrid::~DataGrid() {
    if (m_widths.remembers() && m_widths.hasNewDrags())
        LayoutMemory::rememberColumnWidths(m_layoutWindow, objectName(), m_widths.dragged());
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        fillWithStretchColumn();
    // The skin draws the grid's border in the focus colour while the rows have the keyboard.
    if (watched == m_view && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        setProperty("focused", event->type() == QEvent::FocusIn);
        style()->unpolish(this);
        style()->polish(this);
        m_indicator->update();
    }
    return QFrame::eventFilter(watched, event);
}

void DataGrid::buildLayout() {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_groupPanel, 0, 0, 1, 2);
    layout->addWidget(m_indicator, 1, 0);
    layout->addWidget(m_view, 1, 1);
    layout->addWidget(m_footer, 2, 0, 1, 2);
    layout->addWidget(m_scrollBar, 3, 1);
    layout->setRowStretch(1, 1);
    layout->setColumnStretch(1, 1);
}

void DataGrid::connectView() {
    connect(m_rows, &GridRowModel::columnsChanged, this, &DataGrid::columnsChanged);
    connect(m_rows, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::aboutToRearrange);
    connect(m_rows, &QAbstractItemModel::modelReset, this, &DataGrid::rearranged);
    // While the source inserts or removes rows the view may move its cursor; the source is busy
    // then and keeps its own current row in step, so the grid only takes note afterwards.
    const auto rowsChanged = [this] {
        m_cursor.settleOn(currentSourceRow());
        moveToFirstRowIfNone();
        updateFooter();
        fitOnceRowsArrive();
    };
    connect(m_rows, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    connect(m_rows, &QAbstractItemModel::dataChanged, this, &DataGrid::updateFooter);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::currentChanged);

    connect(m_view, &GridView::enterPressed, this, [this] { emit enterPressed(currentSourceRow()); });
    connect(m_view, &GridView::rowDoubleClicked, this, [this] { emit rowDoubleClicked(currentSourceRow()); });
    connect(m_view, &GridView::columnMenuRequested, this, &DataGrid::showColumnMenu);
    connect(m_view, &QTreeView::collapsed, this, &DataGrid::leaveCollapsedGroup);

    connect(m_header, &QHeaderView::sectionClicked, this, &DataGrid::headerClicked);
    connect(m_header, &GridHeader::filterButtonClicked, this, &DataGrid::showFilterPopup);
    connect(m_header, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        const int logical = m_header->logicalIndexAt(pos);
        if (logical >= 0)
            showColumnMenu(logical, m_header->mapToGlobal(pos));
    });
    connect(m_header, &QHeaderView::sectionResized, this,
            [this](int logical, int, int width) { sectionResized(logical, width); });

    connect(m_groupPanel, &GridGroupPanel::ungroupRequested, this, &DataGrid::clearGrouping);
    connect(m_groupPanel, &GridGroupPanel::expandAllRequested, this, &DataGrid::expandAllGroups);
    connect(m_groupPanel, &GridGroupPanel::collapseAllRequested, this, &DataGrid::collapseAllGroups);

    QScrollBar* inner = m_view->horizontalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, &DataGrid::syncScrollBar);
    connect(inner, &QScrollBar::valueChanged, m_scrollBar, &QScrollBar::setValue);
    connect(m_scrollBar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
}

void DataGrid::setModel(QAbstractItemModel* model) {
    m_cursor.forget();
    m_rows->setSource(model);
}

QAbstractItemModel* DataGrid::model() const {
    return m_rows->source();
}

QAbstractItemView* DataGrid::view() const {
    return m_view;
}

// --- columns

void DataGrid::setColumns(const QStringList& fields) {
    // A misspelled name would only leave its column out, unnoticed until someone misses it.
    for (const QString& field : fields)
        if (!hasField(model(), field))
            throw std::invalid_argument(
                QStringLiteral("表格 %1 没有字段 %2").arg(objectName(), field).toStdString());
    m_rows->setChosenFields(fields);
}

void DataGrid::columnsChanged() {
    // Other columns: start again from their given order.
    for (int logical = 0; logical < m_header->count(); ++logical)
        m_header->moveSection(m_header->visualIndex(logical), logical);
    if (m_shown)
        fitColumnsToContents();
    applyColumnWidths();
    updateHeaderMarks();
    updateGroupPanel();
    updateFooter();
}

QString DataGrid::fieldOf(int logicalIndex) const {
    const QList<GridColumn>& columns = m_rows->columns();
    return logicalIndex >= 0 && logicalIndex < columns.size() ? columns[logicalIndex].field : QString();
}

int DataGrid::captionWidth(const GridColumn& column) const {
    return m_header->fontMetrics().horizontalAdvance(column.caption) + CaptionMargins;
}

int DataGrid::firstWidth(const GridColumn& column) const {
    const int plain = qMax(80, m_header->fontMetrics().horizontalAdvance(column.caption) + 32);
    return m_widths.width(column, {captionWidth(column), plain, footerWidth(column)});
}

int DataGrid::footerWidth(const GridColumn& column) const {
    // A sum is known once every row is in, or the database has worked it out; until then the
    // footer shows "…".
    if (!m_footerSums.contains(column.field.toLower()) || !knownFooterSums())
        return 0;
    // The footer cell's frame and margins, as the footer paints it.
    return m_footer->fontMetrics().horizontalAdvance(footerText(column.field)) + 12;
}

void DataGrid::applyColumnWidths() {
    {
        const auto applying = m_widths.applying();
        const QList<GridColumn>& columns = m_rows->columns();
        for (int logical = 0; logical < columns.size(); ++logical)
            m_header->resizeSection(logical, firstWidth(columns[logical]));
    }
    fillWithStretchColumn();
}

void DataGrid::sectionResized(int logicalIndex, int width) {
    if (!m_widths.drag(fieldOf(logicalIndex), width))
        return;
    // The stretching column gives up or takes the room; dragging it sets what it keeps at least.
    if (logicalIndex != stretchColumn())
        fillWithStretchColumn();
}

void DataGrid::setRemembersColumnWidths(bool remembers) {
    m_widths.setRemembers(remembers);
}

QString DataGrid::layoutWindow() const {
    // A child window of the main window is the widget inside its sub-window, a dialog its own window.
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
            return QString::fromLatin1(w->metaObject()->className());
    }
    return {};
}

void DataGrid::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (m_widths.remembers()) {
        m_layoutWindow = layoutWindow();
        m_widths.restore(LayoutMemory::columnWidths(m_layoutWindow, objectName()));
    }
    fitColumnsToContents();
    applyColumnWidths();
}

// Every column fits its caption (with the sort arrow and the filter button) and the texts of its
// first rows; the columns the window sizes or the person dragged keep their widths.
void DataGrid::fitColumnsToContents() {
    // Measuring lays the view out, which may fetch the next rows of a source that loads in
    // batches; those rows arrive while this fit is under way and need no fit of their own.
    m_widths.startFit(m_rows->rowCount() > 0);
    for (int logical = 0; logical < m_rows->columns().size(); ++logical) {
        const GridColumn& column = m_rows->columns()[logical];
        const int caption = captionWidth(column) +
                            (isAllowed(column.field, GridFeature::Sorting) ? MarkRoom : 0) +
                            (isAllowed(column.field, GridFeature::Filtering) ? MarkRoom : 0);
        m_widths.setFitted(fieldOf(logical),
                           GridColumnWidths::fit(caption, m_view->sizeHintForColumn(logical)));
    }
}

// A grid first shown empty (a list waiting for its query) fits its columns to the first rows.
void DataGrid::fitOnceRowsArrive() {
    if (!m_shown || m_widths.fittedWithRows() || m_rows->rowCount() == 0)
        return;
    fitColumnsToContents();
    applyColumnWidths();
}

int DataGrid::stretchColumn() const {
    for (int visual = m_header->count() - 1; visual >= 0; --visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical) && m_rows->columns()[logical].kind == FieldKind::Text)
            return logical;
    }
    return -1;
}

// The last text column takes the room the others leave, so no grid shows an empty band at its
// right while a long name is cut off; it never becomes narrower than its own width.
void DataGrid::fillWithStretchColumn() {
    const int stretching = stretchColumn();
    if (!m_shown || stretching < 0)
        return;
    int others = 0;
    for (int logical = 0; logical < m_header->count(); ++logical) {
        if (logical != stretching && !m_header->isSectionHidden(logical))
            others += m_header->sectionSize(logical);
    }
    const int width = qMax(firstWidth(m_rows->columns()[stretching]), m_view->viewport()->width() - others);
    if (m_header->sectionSize(stretching) != width) {
        const auto applying = m_widths.applying();
        m_header->resizeSection(stretching, width);
    }
}

void DataGrid::setColumnWidth(const QString& field, int width) {
    m_widths.give(field, qMax(m_header->minimumSectionSize(), width));
    applyColumnWidths();
}

int DataGrid::columnOfField(const QString& field) const {
    return m_rows->columnOfField(field);
}

int DataGrid::columnWidth(const QString& field) const {
    const int logical = m_rows->columnOfField(field);
    return logical < 0 ? 0 : m_header->sectionSize(logical);
}

QList<DataGrid::ShownColumn> DataGrid::visibleColumns() const {
    QList<ShownColumn> shown;
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical))
            shown.append({m_rows->columns()[logical], m_header->sectionSize(logical)});
    }
    return shown;
}

// --- what the user may do

void DataGrid::setAllowed(GridFeatures features, bool allowed) {
    if (allowed)
        m_deniedEverywhere &= ~features;
    else
        m_deniedEverywhere |= features;
    endForbidden();
}

void DataGrid::setColumnAllowed(const QString& field, GridFeatures features, bool allowed) {
    GridFeatures& denied = m_deniedByField[field.toLower()];
    if (allowed)
        denied &= ~features;
    else
        denied |= features;
    endForbidden();
}

void DataGrid::endForbidden() {
    if (!sortField().isEmpty() && !isAllowed(sortField(), GridFeature::Sorting))
        clearSort();
    for (const QString& filtered : m_rows->filteredFields()) {
        if (!isAllowed(filtered, GridFeature::Filtering))
            clearFilter(filtered);
    }
    if (!groupField().isEmpty() && !isAllowed(groupField(), GridFeature::Grouping))
        clearGrouping();
    updateHeaderMarks();
    updateGroupPanel();
}

bool DataGrid::isAllowed(const QString& field, GridFeature feature) const {
    return !m_deniedEverywhere.testFlag(feature) && !m_deniedByField.value(field.toLower()).testFlag(feature);
}

// --- sorting

bool DataGrid::sortBy(const QString& field, Qt::SortOrder order) {
    const int logical = m_rows->columnOfField(field);
    if (logical < 0 || !isAllowed(field, GridFeature::Sorting))
        return false;
    m_rows->setSort(fieldOf(logical), order);
    return true;
}

void DataGrid::clearSort() {
    if (!m_rows->sortField().isEmpty())
        m_rows->setSort({}, Qt::AscendingOrder);
}

QString DataGrid::sortField() const {
    return m_rows->sortField();
}

Qt::SortOrder DataGrid::sortOrder() const {
    return m_rows->sortOrder();
}

void DataGrid::headerClicked(int logicalIndex) {
    const QString field = fieldOf(logicalIndex);
    if (QApplication::keyboardModifiers().testFlag(Qt::ControlModifier) && field == sortField())
        clearSort();
    else if (isAllowed(field, GridFeature::Sorting))
        sortBy(field, field == sortField() && sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                : Qt::AscendingOrder);
    // The header flips its own arrow on every click; put back what is in force.
    updateHeaderMarks();
}

// --- filters

bool DataGrid::setFilter(const QString& field, const QStringList& keptTexts) {
    const int logical = m_rows->columnOfField(field);
    if (logical < 0 || !isAllowed(field, GridFeature::Filtering))
        return false;
    m_rows->setFilter(fieldOf(logical), QSet<QString>(keptTexts.begin(), keptTexts.end()));
    return true;
}

void DataGrid::clearFilter(const QString& field) {
    const int logical = m_rows->columnOfField(field);
    if (logical >= 0)
        m_rows->clearFilter(fieldOf(logical));
}

void DataGrid::clearFilters() {
    for (const QString& field : m_rows->filteredFields())
        m_rows->clearFilter(field);
}

bool DataGrid::isFiltered(const QString& field) const {
    const int logical = m_rows->columnOfField(field);
    return logical >= 0 && m_rows->isFiltered(fieldOf(logical));
}

QStringList DataGrid::filterChoices(const QString& field) {
    const int logical = m_rows->columnOfField(field);
    if (logical < 0 || !m_rows->source())
        return {};
    m_rows->fetchAll();
    return distinctCellTexts(*m_rows->source(), m_rows->columns()[logical]);
}

void DataGrid::setSearchText(const QString& text) {
    m_rows->setSearchText(text);
}

QString DataGrid::searchText() const {
    return m_rows->searchText();
}

void DataGrid::showFilterPopup(int logicalIndex) {
    const QString field = fieldOf(logicalIndex);
    if (field.isEmpty() || !isAllowed(field, GridFeature::Filtering))
        return;
    const QStringList choices = filterChoices(field);
    const QSet<QString> kept =
        isFiltered(field) ? m_rows->filter(field) : QSet<QString>(choices.begin(), choices.end());
    auto* popup = new GridFilterPopup(choices, kept, this);
    connect(popup, &GridFilterPopup::applied, this, [this, field](bool all, const QSet<QString>& keptTexts) {
        if (all)
            clearFilter(field);
        else
            setFilter(field, QStringList(keptTexts.begin(), keptTexts.end()));
    });
    const QRect button = m_header->filterButtonRect(logicalIndex);
    const int x = m_header->sectionViewportPosition(logicalIndex);
    QPoint at = m_header->viewport()->mapToGlobal(QPoint(x, button.isValid() ? m_header->height() : 0));
    // A column at the right edge drops its list leftwards rather than off the screen.
    if (const QScreen* shown = screen()) {
        const QRect room = shown->availableGeometry();
        at.setX(qBound(room.left(), at.x(), room.right() - popup->width()));
        at.setY(qBound(room.top(), at.y(), room.bottom() - popup->height()));
    }
    popup->move(at);
    popup->show();
}

// --- grouping

bool DataGrid::groupBy(const QString& field) {
    const int logical = m_rows->columnOfField(field);
    if (logical < 0 || !isAllowed(field, GridFeature::Grouping))
        return false;
    if (fieldOf(logical) != groupField())
        m_rows->setGroupField(fieldOf(logical));
    return true;
}

void DataGrid::clearGrouping() {
    if (!groupField().isEmpty())
        m_rows->setGroupField({});
}

QString DataGrid::groupField() const {
    return m_rows->groupField();
}

void DataGrid::setGroupSumFields(const QStringList& fields) {
    m_rows->setGroupSumFields(fields);
}

QList<GridGroup> DataGrid::groups() const {
    return m_rows->groups();
}

bool DataGrid::isGroupExpanded(int group) const {
    const QModelIndex index = m_rows->indexOfGroup(group);
    return index.isValid() && m_view->isExpanded(index);
}

void DataGrid::setGroupExpanded(int group, bool expanded) {
    const QModelIndex index = m_rows->indexOfGroup(group);
    if (!index.isValid())
        return;
    m_view->setExpanded(index, expanded);
    if (!expanded)
        leaveCollapsedGroup(index);
}

void DataGrid::expandAllGroups() {
    m_view->expandAll();
}

void DataGrid::collapseAllGroups() {
    m_view->collapseAll();
    leaveCollapsedGroup(m_view->currentIndex().parent());
}

// A cursor hidden in a closed group would open it again the next time the view scrolls to it.
void DataGrid::leaveCollapsedGroup(const QModelIndex& group) {
    if (group.isValid() && m_view->currentIndex().parent() == group)
        m_view->setCurrentIndex(group);
}

void DataGrid::updateGroupPanel() {
    const int logical = m_rows->columnOfField(groupField());
    m_groupPanel->setGroupCaption(logical < 0 ? QString() : m_rows->columns()[logical].caption);
    bool anyGroupable = false;
    for (const GridColumn& column : m_rows->columns())
        anyGroupable = anyGroupable || isAllowed(column.field, GridFeature::Grouping);
    m_groupPanel->setVisible(anyGroupable || logical >= 0);
}

// --- footer

void DataGrid::setFooterSum(const QString& field, SumFormat format) {
    m_footerSums.insert(field.toLower(), format);
    m_rows->setNeedsAllRows(true);
    m_footer->show();
    updateFooter();
}

void DataGrid::clearFooterSums() {
    m_footerSums.clear();
    m_rows->setNeedsAllRows(false);
    m_footer->hide();
    updateFooter();
}

void DataGrid::updateFooter() {
    m_footerCache.reset();
    m_footer->update();
    if (m_shown && !m_footerSums.isEmpty() && knownFooterSums())
        QMetaObject::invokeMethod(this, &DataGrid::widenForFooter, Qt::QueuedConnection);
}

// Once every sum is known, a sum wider than its column widens the column, so the total is read
// whole; a width the person dragged stays as it is.
void DataGrid::widenForFooter() {
    if (!knownFooterSums())
        return;
    bool widened = false;
    for (auto it = m_footerSums.cbegin(); it != m_footerSums.cend(); ++it) {
        const int logical = m_rows->columnOfField(it.key());
        if (logical < 0)
            continue;
        const int needed = firstWidth(m_rows->columns()[logical]);
        if (m_header->sectionSize(logical) < needed) {
            const auto applying = m_widths.applying();
            m_header->resizeSection(logical, needed);
            widened = true;
        }
    }
    if (widened)
        fillWithStretchColumn();
}

std::optional<QHash<QString, std::optional<Money>>> DataGrid::knownFooterSums() const {
    if (m_footerCache)
        return m_footerCache;
    if (RowsInDatabase* database = m_rows->databaseSums()) {
        // Only what the database has already answered: asking it is left to the event loop.
        if (!database->knownSums(footerMoneyFields().values()))
            return std::nullopt;
    } else if (!m_rows->hasAllRows()) {
        return std::nullopt;
    }
    m_footerCache = countFooterSums();
    return m_footerCache;
}

QHash<QString, int> DataGrid::footerMoneyFields() const {
    QHash<QString, int> fields;
    for (auto it = m_footerSums.cbegin(); it != m_footerSums.cend(); ++it) {
        const int logical = m_rows->columnOfField(it.key());
        if (logical >= 0 && m_rows->columns()[logical].isMoney())
            fields.insert(it.key(), m_rows->columns()[logical].sourceColumn);
    }
    return fields;
}

// The sums over the rows that pass the filters: from the source's database while it holds only
// part of its rows and shows each as it is, else counted over every row, all of them read first.
QHash<QString, std::optional<Money>> DataGrid::countFooterSums() const {
    QHash<QString, std::optional<Money>> sums;
    if (RowsInDatabase* database = m_rows->databaseSums()) {
        const QHash<QString, int> moneyFields = footerMoneyFields();
        const RowsInDatabase::Sums bySource = database->sumsInDatabase(moneyFields.values());
        // Only money cells count in a sum, as sumColumn counts them: any other column sums to zero.
        for (auto it = m_footerSums.cbegin(); it != m_footerSums.cend(); ++it)
            if (m_rows->columnOfField(it.key()) >= 0)
                sums.insert(it.key(), moneyFields.contains(it.key())
                                          ? bySource.value(moneyFields.value(it.key()), Money())
                                          : std::optional(Money()));
        return sums;
    }
    m_rows->fetchAll();
    const QList<int> rows = m_rows->displayedSourceRows();
    for (auto it = m_footerSums.cbegin(); it != m_footerSums.cend(); ++it) {
        const int logical = m_rows->columnOfField(it.key());
        if (logical >= 0 && m_rows->source())
            sums.insert(it.key(), sumColumn(*m_rows->source(), rows, m_rows->columns()[logical]));
    }
    return sums;
}

std::optional<Money> DataGrid::footerSum(const QString& field) const {
    if (!m_footerCache)
        m_footerCache = countFooterSums();
    return m_footerCache->value(field.toLower(), Money());
}

QString DataGrid::footerText(const QString& field) const {
    const auto format = m_footerSums.constFind(field.toLower());
    if (format == m_footerSums.cend() || m_rows->columnOfField(field) < 0)
        return {};
    return formatSum(footerSum(field), *format);
}

QString DataGrid::shownFooterText(const QString& field) {
    return footerTexts().value(m_rows->columnOfField(field));
}

QHash<int, QString> DataGrid::footerTexts() {
    // While a sum is unknown (rows still coming in, or the database still summing) a figure would
    // be wrong: the footer says so instead. The database is asked once the footer is painted, and
    // sums without holding up the window; the footer is painted again with the answer.
    const std::optional<QHash<QString, std::optional<Money>>> sums = knownFooterSums();
    if (RowsInDatabase* database = m_rows->databaseSums(); !sums && database)
        database->requestSums(footerMoneyFields().values(), [grid = QPointer<DataGrid>(this)] {
            if (grid)
                grid->updateFooter();
        });
    QHash<int, QString> texts;
    for (auto it = m_footerSums.cbegin(); it != m_footerSums.cend(); ++it) {
        const int logical = m_rows->columnOfField(it.key());
        if (logical >= 0)
            texts.insert(logical,
                         sums ? formatSum(sums->value(it.key(), Money()), it.value()) : QStringLiteral("…"));
    }
    return texts;
}

// --- row indicator and cursor

void DataGrid::setRowIndicatorVisible(bool visible) {
    m_indicator->setVisible(visible);
}

bool DataGrid::isRowIndicatorVisible() const {
    return !m_indicator->isHidden();
}

int DataGrid::currentSourceRow() const {
    return m_rows->sourceRow(m_view->currentIndex());
}

QList<int> DataGrid::sourceRowsInDisplayOrder() {
    m_rows->fetchAll();
    return m_rows->displayedSourceRows();
}

bool DataGrid::setCurrentSourceRow(int sourceRow) {
    QAbstractItemModel* source = m_rows->source();
    if (!source || sourceRow < 0)
        return false;
    while (sourceRow >= source->rowCount() && m_rows->canFetchMore({})) {
        const int before = source->rowCount();
        m_rows->fetchMore({});
        if (source->rowCount() == before)
            break;
    }
    const QModelIndex found = m_rows->indexOfSourceRow(sourceRow);
    if (!found.isValid())
        return false;
    if (found.parent().isValid())
        m_view->expand(found.parent());
    const int column = qMax(0, m_view->currentIndex().column());
    const auto moving = m_cursor.movingItself();
    m_view->setCurrentIndex(found.siblingAtColumn(column));
    m_view->scrollTo(m_view->currentIndex());
    return true;
}

void DataGrid::currentChanged(const QModelIndex& current) {
    if (current.isValid())
        m_view->selectionModel()->select(current,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_indicator->update();
    const int row = m_rows->sourceRow(current);
    if (m_cursor.reached(row, m_rows->isMovingRows()))
        emit currentSourceRowChanged(row);
}

void DataGrid::moveToFirstRowIfNone() {
    if (!m_view->currentIndex().isValid() && m_rows->rowCount() > 0)
        m_view->setCurrentIndex(m_rows->index(0, 0));
}

void DataGrid::aboutToRearrange() {
    m_cursor.rearranging(currentSourceRow());
    // The groups the user closed stay closed while the same column groups the rows.
    m_collapsedGroups.clear();
    if (m_rows->groupField() != m_shownGroupField)
        return;
    for (int group = 0; group < m_rows->groups().size(); ++group) {
        if (!m_view->isExpanded(m_rows->indexOfGroup(group)))
            m_collapsedGroups.insert(m_rows->groups()[group].text);
    }
}

void DataGrid::rearranged() {
    const bool grouped = m_rows->isGrouped();
    m_shownGroupField = m_rows->groupField();
    m_view->setIndentation(grouped ? 18 : 0);
    if (grouped) {
        m_view->expandAll();
        for (int group = 0; group < m_rows->groups().size(); ++group) {
            if (m_collapsedGroups.contains(m_rows->groups()[group].text))
                m_view->collapse(m_rows->indexOfGroup(group));
        }
    }
    // Rows of another statement start at the top; the same rows rearranged keep the cursor's row.
    const QModelIndex kept = m_rows->indexOfSourceRow(m_cursor.rowToKeep(m_rows->holdsNewRows()));
    if (kept.isValid() && (!kept.parent().isValid() || m_view->isExpanded(kept.parent()))) {
        const auto moving = m_cursor.movingItself();
        m_view->setCurrentIndex(kept);
    } else if (kept.isValid()) {
        m_view->setCurrentIndex(kept.parent());
    } else {
        moveToFirstRowIfNone();
    }
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
    updateHeaderMarks();
    updateGroupPanel();
    updateFooter();
    fitOnceRowsArrive();
}

// --- header marks and menu

void DataGrid::updateHeaderMarks() {
    const int sorted = m_rows->columnOfField(sortField());
    m_header->setSortIndicator(sorted, sorted < 0 ? Qt::AscendingOrder : sortOrder());
    QSet<int> filterable;
    QSet<int> filtered;
    for (int logical = 0; logical < m_rows->columns().size(); ++logical) {
        const QString field = fieldOf(logical);
        if (isAllowed(field, GridFeature::Filtering))
            filterable.insert(logical);
        if (m_rows->isFiltered(field))
            filtered.insert(logical);
    }
    m_header->setFilterMarks(filterable, filtered);
}

QMenu* DataGrid::createColumnMenu(const QString& field, QWidget* parent) {
    auto* menu = new QMenu(parent);
    const bool shown = m_rows->columnOfField(field) >= 0;
    const bool sortable = shown && isAllowed(field, GridFeature::Sorting);
    const bool groupable = shown && isAllowed(field, GridFeature::Grouping);
    const bool filterable = shown && isAllowed(field, GridFeature::Filtering);
    const bool grouped = !groupField().isEmpty();

    menu->addAction(tr("升序排列"), this, [this, field] { sortBy(field, Qt::AscendingOrder); })
        ->setEnabled(sortable);
    menu->addAction(tr("降序排列"), this, [this, field] { sortBy(field, Qt::DescendingOrder); })
        ->setEnabled(sortable);
    menu->addAction(tr("取消排序"), this, &DataGrid::clearSort)->setEnabled(!sortField().isEmpty());
    menu->addSeparator();
    menu->addAction(tr("按此列分组"), this, [this, field] { groupBy(field); })->setEnabled(groupable);
    menu->addAction(tr("取消分组"), this, &DataGrid::clearGrouping)->setEnabled(grouped);
    menu->addAction(tr("全部展开"), this, &DataGrid::expandAllGroups)->setEnabled(grouped);
    menu->addAction(tr("全部折叠"), this, &DataGrid::collapseAllGroups)->setEnabled(grouped);
    menu->addSeparator();
    const int logical = m_rows->columnOfField(field);
    menu->addAction(tr("筛选..."), this, [this, logical] { showFilterPopup(logical); })
        ->setEnabled(filterable);
    menu->addAction(tr("清除筛选"), this, [this, field] { clearFilter(field); })
        ->setEnabled(isFiltered(field));
    menu->addAction(tr("清除全部筛选"), this, &DataGrid::clearFilters)
        ->setEnabled(!m_rows->filteredFields().isEmpty());
    return menu;
}

void DataGrid::showColumnMenu(int logicalIndex, const QPoint& globalPos) {
    QMenu* menu = createColumnMenu(fieldOf(logicalIndex), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void DataGrid::syncScrollBar() {
    const QScrollBar* inner = m_view->horizontalScrollBar();
    m_scrollBar->setRange(inner->minimum(), inner->maximum());
    m_scrollBar->setPageStep(inner->pageStep());
    m_scrollBar->setSingleStep(inner->singleStep());
    m_scrollBar->setValue(inner->value());
    m_scrollBar->setVisible(inner->maximum() > 0);
}
