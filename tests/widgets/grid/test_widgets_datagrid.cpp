// The grid as a list window uses it: columns, switches, sorting by header click, filters,
// grouping, footer sums, the cursor kept in step with the source's current row, keys, and a
// source that fetches in batches.
#include "support/TestMain.h"
#include "widgets/DataGrid.h"
#include "widgets/FakeTableModel.h"
#include "widgets/grid/GridCellDelegate.h"
#include "widgets/grid/GridFilterPopup.h"
#include "widgets/grid/GridHeader.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {
QList<FieldDef> billFields() {
    // The hidden field lets the tests check that nothing a user can reach ever shows or acts on
    // it.
    FieldDef password = field("Fpass", "密码", FieldKind::Text);
    password.visible = false;
    return {field("Faccnumb", "编码", FieldKind::Text),
            field("Fdate", "日期", FieldKind::Date),
            field("Fnumb", "单据号", FieldKind::Text),
            field("Fdesc", "摘要", FieldKind::Text),
            field("Fdebi", "金额", FieldKind::Money, true),
            field("Fpaid", "已付", FieldKind::Boolean),
            password};
}

// Amounts whose float sum would not be exact (0.10 + 0.20 + ...).
QList<QVariantList> billRows() {
    // Row 3 has an empty date, description and amount, so the sort, filter and group tests see how
    // empty values order and display.
    return {
        {"A01", date("2024-03-05"), "R1003", "房租", money("0.10"), true, "h1"},
        {"A02", date("2024-01-20"), "R1001", "工资", money("1,000.20"), false, "h2"},
        {"A01", date("2024-02-11"), "R1002", "房租", money("0.20"), true, "h3"},
        {"A03", QVariant(), "R1004", QVariant(), QVariant(), QVariant(), "h4"},
        {"A02", date("2024-01-21"), "R1005", "工资", money("99.00"), false, "h5"},
    };
}

QList<QVariantList> manyRows(int count) {
    QList<QVariantList> rows;
    // Row i carries an amount of i cents, so the footer sum of n rows is (n - 1) * n / 2 cents.
    // For example, 5000 rows give 12,497,500 cents.
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("A%1").arg(i % 7), date("2024-01-01"),
                     QStringLiteral("R%1").arg(1000 + i), QStringLiteral("摘要%1").arg(i % 3),
                     QVariant::fromValue(Money::fromCents(i)), i % 2 == 0, "h"});
    return rows;
}

struct Fixture {
    // model is declared before grid, so the grid is destroyed first and never outlives its source.
    explicit Fixture(QList<QVariantList> rows = billRows(), int batchSize = 0)
        : model(billFields(), std::move(rows), batchSize) {
        grid.resize(900, 400);
        grid.setModel(&model);
    }
    void show() {
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    QTreeView* view() const { return static_cast<QTreeView*>(grid.view()); }
    void clickHeader(const QString& field) {
        QHeaderView* header = view()->header();
        int logical = 0;
        // Finds the column by field name through the header model, because grouping and column
        // moves change logical indexes.
        while (header->model()->headerData(logical, Qt::Horizontal, DataRole::FieldName).toString() != field)
            ++logical;
        // Clicks the middle of the section. The filter button sits elsewhere in the header, so
        // this click sorts rather than filtering.
        const QPoint centre(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }
    void key(int key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view(), Qt::Key(key), modifiers);
    }

    FakeTableModel model;
    DataGrid grid;
};

// Adds up the shown columns only. When this sum equals the viewport width, the columns end exactly
// at the grid's right edge.
int sumOfWidths(const DataGrid& grid) {
    int sum = 0;
    for (const DataGrid::ShownColumn& shown : grid.visibleColumns())
        sum += shown.width;
    return sum;
}

// Windows of their own classes: a grid remembers its widths by its window's class.
class AccountsWindow : public QWidget {
    Q_OBJECT
};
class ClientsWindow : public QWidget {
    Q_OBJECT
};

// A window holding a grid named "cxGrid1" over the bills, as a list window holds its grid.
template <typename Window> struct GridWindow {
    // With remembers false the grid stores no dragged widths, which the last block of
    // draggedWidthsComeBackInTheSameWindow relies on.
    explicit GridWindow(FakeTableModel& model, bool remembers = true) {
        window.resize(900, 400);
        auto* layout = new QVBoxLayout(&window);
        grid = new DataGrid(&window);
        grid->setObjectName("cxGrid1");
        grid->setModel(&model);
        // Set before remembering is switched on, and as a window-given width it is never stored.
        grid->setColumnWidth("Fdebi", 91);
        grid->setRemembersColumnWidths(remembers);
        layout->addWidget(grid);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    QHeaderView* header() const { return static_cast<QTreeView*>(grid->view())->header(); }
    Window window;
    DataGrid* grid = nullptr;
};

QStringList captions(const QList<DataGrid::ShownColumn>& columns) {
    QStringList result;
    for (const DataGrid::ShownColumn& shown : columns)
        result.append(shown.column.caption);
    return result;
}
} // namespace

class DataGridTest : public QObject {
    Q_OBJECT
private slots:
    void hiddenFieldIsNeverShown();
    void columnsInChosenOrderWithWidthsByField();
    void misspelledColumnThrowsWithItsName();
    void firstShowFitsColumnsAndTheLastTextColumnFills();
    void figuresOpenUncut();
    void captionsOpenUncut();
    void footerTotalWidensItsColumn();
    void footerTotalReadWholeFromTheFirstShow();
    void stretchingColumnFollowsTheGridsWidth();
    void gridShownEmptyFitsItsFirstRows();
    void draggedWidthsComeBackInTheSameWindow();
    void headerClickSortsByValueAndTogglesOrder();
    void switches_data();
    void switches();
    void forbiddingWhatIsInForceEndsIt();
    void filterKeepsTickedTexts();
    void filterButtonOpensChecklistUnderAll();
    void searchNarrowsShownColumnsAndLoadsEveryRow();
    void groupRowsShowCaptionValueCountAndSums();
    void collapsedGroupStaysCollapsedWhenRowsChange();
    void footerSumsAreExactAndFollowRowsAndFilters();
    void footerFormats_data();
    void footerFormats();
    void cursorMovesEmitSourceRows();
    void locatingMovesCursorWithoutEcho();
    void anotherStatementStartsAtTheFirstRow();
    void rowsRemovedByTheSourceAreNotEchoed();
    void enterAndDoubleClickReportTheCursorRow();
    void enterOnGroupRowTogglesIt();
    void displayOrderWalkExpandsGroupsAndFilters();
    void batchSourceLoadsOnlyWhatIsNeeded();
    void footerLoadsTheRestAfterTheFirstScreen();
    void footerSumAskedEarlyCountsEveryRow();
    void batchSourceWithFooterLoadsAllAfterReopen();
    void controlEndReachesLastRowOfBatchSource();
    void appendedRowShowsInSortedGrid();
    void sourceGoneLeavesAnEmptyGrid();
};

// Fpass is still refused when named in setColumns, and sorting, grouping and filtering on it all
// fail.
void DataGridTest::hiddenFieldIsNeverShown() {
    Fixture f;
    QCOMPARE(captions(f.grid.visibleColumns()),
             (QStringList{"编码", "日期", "单据号", "摘要", "金额", "已付"}));
    f.grid.setColumns({"Fpass", "Fnumb", "Fdebi"});
    QCOMPARE(captions(f.grid.visibleColumns()), (QStringList{"单据号", "金额"}));
    QVERIFY(!f.grid.sortBy("Fpass"));
    QVERIFY(!f.grid.groupBy("Fpass"));
    QVERIFY(!f.grid.setFilter("Fpass", {"h1"}));
}

// A misspelled column would otherwise just be missing from the grid.
void DataGridTest::misspelledColumnThrowsWithItsName() {
    // The first setColumns succeeds, so the last check proves that a failed call leaves the
    // earlier columns in place.
    Fixture f;
    f.grid.setObjectName("cxGrid1");
    f.grid.setColumns({"Fdesc", "Fnumb"});
    try {
        f.grid.setColumns({"Fdebi", "Fdsec", "Fdate"});
        QFAIL("a misspelled column was taken");
    } catch (const std::invalid_argument& e) {
        // The message names both the grid's object name and the misspelled field.
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("表格 cxGrid1 没有字段 Fdsec"));
    }
    QCOMPARE(captions(f.grid.visibleColumns()), (QStringList{"摘要", "单据号"}));
}

void DataGridTest::columnsInChosenOrderWithWidthsByField() {
    Fixture f;
    // A width set before the column list is chosen still applies once the column is shown.
    f.grid.setColumnWidth("Fdebi", 91);
    f.grid.setColumns({"Fdebi", "Fdesc", "Fdate"});
    // The lowercase name matches Fdesc, so width lookup ignores the case of the field name.
    f.grid.setColumnWidth("fdesc", 100);
    const QList<DataGrid::ShownColumn> shown = f.grid.visibleColumns();
    QCOMPARE(captions(shown), (QStringList{"金额", "摘要", "日期"}));
    QCOMPARE(shown[0].width, 91);
    QCOMPARE(shown[0].column.kind, FieldKind::Money);
    QCOMPARE(shown[1].width, 100);

    // A width the user drags stays with its field when the rows are reopened.
    f.view()->header()->resizeSection(2, 123);
    // A reset must not refit the columns over the width the user dragged.
    f.model.replaceRows(billRows());
    QCOMPARE(f.grid.columnWidth("Fdate"), 123);
    QCOMPARE(f.grid.columnWidth("Fdebi"), 91);

    // A column moved by the user comes first in the export's order.
    f.view()->header()->moveSection(2, 0);
    QCOMPARE(captions(f.grid.visibleColumns()), (QStringList{"日期", "金额", "摘要"}));
}

// Columns without a width fit their caption and rows (a long text within limits), a column the
// window sizes keeps its width, and the last text column takes the room left, so the columns
// end at the grid's right edge.
void DataGridTest::firstShowFitsColumnsAndTheLastTextColumnFills() {
    const QString longNumber = "A01-中国工商银行北京分行";
    const QString veryLong = QString(60, QChar(0x94F6));
    QList<QVariantList> rows = billRows();
    rows[1][0] = longNumber;
    rows[2][2] = veryLong;
    Fixture f(rows);
    // At 1300 px there is room for every fitted width, so the final sum check measures the stretch
    // of the last text column.
    f.grid.resize(1300, 400);
    f.grid.setColumnWidth("Fdebi", 91);
    QCOMPARE(f.grid.columnWidth("Faccnumb"), 80); // the plain default until shown
    f.show();
    const QFontMetrics metrics = f.view()->fontMetrics();
    QVERIFY(f.grid.columnWidth("Faccnumb") >=
            metrics.horizontalAdvance(longNumber) + 2 * GridCellDelegate::CellPadding);
    // 360 px is the cap on a fitted text column, and the 60-character text in Fnumb hits it
    // exactly.
    QVERIFY(f.grid.columnWidth("Faccnumb") <= 360);
    QCOMPARE(f.grid.columnWidth("Fnumb"), 360); // a very long text shows its start
    QVERIFY(f.grid.columnWidth("Fdate") >= f.view()->header()->sectionSizeHint(1));
    QVERIFY(f.grid.columnWidth("Fdate") < 200);
    QCOMPARE(f.grid.columnWidth("Fdebi"), 91);
    // Fdesc is the last text column, because Fpaid after it is Boolean. It takes whatever room the
    // other columns leave.
    QVERIFY(f.grid.columnWidth("Fdesc") > 100);
    QCOMPARE(sumOfWidths(f.grid), f.view()->viewport()->width());
}

// The window's width is the least an amount, a date or a number gets, so none opens cut; a text
// keeps the width the window gives it.
void DataGridTest::figuresOpenUncut() {
    QList<QVariantList> rows = billRows();
    rows[0][4] = QVariant::fromValue(Money::fromCents(-123456789012));
    rows[1][0] = QStringLiteral("A02 长长的一个编码文字");
    Fixture f(rows);
    // Both widths are far below what the amount and date texts need, so the grid must widen these
    // two columns.
    f.grid.setColumnWidth("Fdebi", 30);
    f.grid.setColumnWidth("Fdate", 30);
    f.grid.setColumnWidth("Faccnumb", 60); // room for its caption, not for its long text
    f.show();
    const QFontMetrics metrics = f.view()->fontMetrics();
    const auto widestText = [&](const QString& caption) {
        const QAbstractItemModel* m = f.view()->model();
        int column = 0;
        while (m->headerData(column, Qt::Horizontal).toString() != caption)
            ++column;
        int widest = 0;
        // Measures the display text through the view's model, so the figures are what is actually
        // painted.
        for (int row = 0; row < m->rowCount(); ++row)
            widest = qMax(widest, metrics.horizontalAdvance(m->index(row, column).data().toString()));
        return widest;
    };
    QVERIFY(widestText("金额") > 30);
    QVERIFY(f.grid.columnWidth("Fdebi") >= widestText("金额"));
    QVERIFY(f.grid.columnWidth("Fdate") >= widestText("日期"));
    QVERIFY(widestText("编码") > 60);
    QCOMPARE(f.grid.columnWidth("Faccnumb"), 60);
}

// A column narrower than its own caption, as the journal's "方向" at 30 px, still reads it whole.
void DataGridTest::captionsOpenUncut() {
    Fixture f;
    f.grid.setColumnWidth("Fnumb", 20);
    f.grid.setColumnWidth("Faccnumb", 20);
    f.show();
    const QHeaderView* header = f.view()->header();
    for (const QString& caption : {QStringLiteral("单据号"), QStringLiteral("编码")}) {
        int logical = 0;
        while (header->model()->headerData(logical, Qt::Horizontal).toString() != caption)
            ++logical;
        // The skin pads a section by 6 px on either side.
        QVERIFY2(header->sectionSize(logical) >= header->fontMetrics().horizontalAdvance(caption) + 12,
                 qPrintable(caption));
    }
}

// A total wider than its column widens the column once every row is in, so it is read whole.
void DataGridTest::footerTotalWidensItsColumn() {
    // The sum of 0 to 29,999 cents gives the 4,499,850.00 in the comment.
    Fixture f(manyRows(30000), 512); // small amounts adding up to 4,499,850.00
    f.grid.setColumnWidth("Fdebi", 40);
    f.grid.setFooterSum("Fdebi");
    f.show();
    const int needed = f.grid.fontMetrics().horizontalAdvance(f.grid.footerText("Fdebi"));
    // Checked right after showing, before the remaining batches have loaded, to prove the widening
    // comes later.
    QVERIFY2(f.grid.columnWidth("Fdebi") < needed, "the total must not fit the column as first shown");
    QTRY_VERIFY(f.grid.columnWidth("Fdebi") >= needed);
}

// Rows that are all in before the grid shows (a report of 50 accounts) give a total that is read
// whole at once, and stays whole when the columns are laid out again.
void DataGridTest::footerTotalReadWholeFromTheFirstShow() {
    QList<QVariantList> rows = billRows();
    for (QVariantList& row : rows)
        row[4] = QVariant::fromValue(Money::fromCents(99999999999)); // 999,999,999.99 each
    Fixture f(rows);
    f.grid.setColumnWidth("Fdebi", 40);
    f.grid.setFooterSum("Fdebi");
    f.show();
    const auto readWhole = [&f] {
        // The footer paints the text 10 px inside the column's edges.
        return f.grid.columnWidth("Fdebi") - 10 >=
               f.grid.fontMetrics().horizontalAdvance(f.grid.footerText("Fdebi"));
    };
    QCOMPARE(f.grid.footerText("Fdebi"), QStringLiteral("4,999,999,999.95"));
    QVERIFY(readWhole());
    f.grid.setColumnWidth("Fdate", 80); // the window lays its columns out again
    QVERIFY(readWhole());
}

void DataGridTest::stretchingColumnFollowsTheGridsWidth() {
    Fixture f;
    // Fnumb is the last text column here, so it stretches. Fdesc keeps its fitted width
    // throughout.
    f.grid.setColumns({"Fdesc", "Fnumb", "Fdebi", "Fpaid"}); // the text column last is Fnumb
    f.grid.setColumnWidth("Fnumb", 150);
    f.show();
    const int desc = f.grid.columnWidth("Fdesc");
    QCOMPARE(sumOfWidths(f.grid), f.view()->viewport()->width());
    QVERIFY(f.grid.columnWidth("Fnumb") > 150);

    f.grid.resize(1300, 400);
    QTRY_COMPARE(sumOfWidths(f.grid), f.view()->viewport()->width());
    QCOMPARE(f.grid.columnWidth("Fdesc"), desc);

    // Narrower than the columns need: the stretching column keeps its own width, the rest scrolls.
    f.grid.resize(200, 400);
    QTRY_COMPARE(f.grid.columnWidth("Fnumb"), 150);
    QCOMPARE(f.grid.columnWidth("Fdesc"), desc);

    // A column dragged narrower gives its room to the stretching one.
    f.grid.resize(900, 400);
    QTRY_COMPARE(sumOfWidths(f.grid), f.view()->viewport()->width());
    const int stretched = f.grid.columnWidth("Fnumb");
    // Section 0 is Fdesc. Its 30 px go to Fnumb, so the sum still matches the viewport.
    f.view()->header()->resizeSection(0, desc - 30);
    QCOMPARE(f.grid.columnWidth("Fnumb"), stretched + 30);
}

// A list waiting for its query shows empty; its columns fit the rows the query brings, once.
void DataGridTest::gridShownEmptyFitsItsFirstRows() {
    // An empty list at first show leaves nothing to fit, so fitting waits for the first rows.
    Fixture f(QList<QVariantList>{});
    f.show();
    const int empty = f.grid.columnWidth("Faccnumb");
    const QString longNumber = "A01-中国农业银行天津河西支行营业部";
    QList<QVariantList> rows = billRows();
    rows[0][0] = longNumber;
    f.model.replaceRows(rows);
    const int fitted = f.grid.columnWidth("Faccnumb");
    QVERIFY(fitted > empty);
    QVERIFY(fitted >= f.view()->fontMetrics().horizontalAdvance(longNumber));
    // The longer text arrives on the second reset, and the unchanged width shows fitting happened
    // only once.
    rows[0][0] = longNumber + "第二营业室";
    f.model.replaceRows(rows);
    QCOMPARE(f.grid.columnWidth("Faccnumb"), fitted);
}

// Widths the person drags are kept by window class and grid name; widths the window gives and a
// grid that does not remember leave nothing behind.
void DataGridTest::draggedWidthsComeBackInTheSameWindow() {
    FakeTableModel model(billFields(), billRows());
    int fittedDate = 0;
    {
        GridWindow<AccountsWindow> accounts(model);
        fittedDate = accounts.grid->columnWidth("Fdate");
        // Only a drag by the user is stored, keyed by the window class and the grid's object name.
        accounts.header()->resizeSection(0, 222); // Faccnumb, by the person
    }
    {
        GridWindow<AccountsWindow> again(model);
        QCOMPARE(again.grid->columnWidth("Faccnumb"), 222);
        QCOMPARE(again.grid->columnWidth("Fdate"), fittedDate);
        QCOMPARE(again.grid->columnWidth("Fdebi"), 91);
        // A width set by the window is not remembered, which the next block checks through the
        // unchanged Fdate width.
        again.grid->setColumnWidth("Fdate", 140); // by the window: not remembered
    }
    {
        GridWindow<AccountsWindow> third(model);
        QCOMPARE(third.grid->columnWidth("Faccnumb"), 222);
        QCOMPARE(third.grid->columnWidth("Fdate"), fittedDate);
    }
    {
        GridWindow<ClientsWindow> other(model);
        // A different window class reads nothing stored under AccountsWindow, even with the same
        // grid name.
        QVERIFY(other.grid->columnWidth("Faccnumb") != 222);
    }
    {
        GridWindow<ClientsWindow> forgetting(model, false);
        forgetting.header()->resizeSection(0, 250);
    }
    GridWindow<ClientsWindow> clients(model);
    // The forgetting grid's drag to 250 was never stored, so the next ClientsWindow does not pick
    // it up.
    QVERIFY(clients.grid->columnWidth("Faccnumb") != 250);
}

void DataGridTest::headerClickSortsByValueAndTogglesOrder() {
    Fixture f;
    f.show();
    f.clickHeader("Fdebi");
    QCOMPARE(f.grid.sortField(), QString("Fdebi"));
    // Ascending by amount puts the empty amount of row 3 first: empty, 0.10, 0.20, 99.00,
    // 1,000.20. The sort compares values, because text order would put "1,000.20" before "99.00".
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), (QList<int>{3, 0, 2, 4, 1}));
    QCOMPARE(f.view()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    f.clickHeader("Fdebi");
    // The second click reverses the order, so the empty amount moves to the end.
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), (QList<int>{1, 4, 2, 0, 3}));
    QCOMPARE(f.view()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    f.clickHeader("Fdate");
    // A new column starts ascending again. By date that is empty, 01-20, 01-21, 02-11, 03-05,
    // giving rows 3, 1, 4, 2, 0.
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), (QList<int>{3, 1, 4, 2, 0}));
}

void DataGridTest::switches_data() {
    QTest::addColumn<bool>("everywhere");
    QTest::addColumn<int>("feature");
    QTest::newRow("sorting on one column") << false << int(GridFeature::Sorting);
    QTest::newRow("filtering on one column") << false << int(GridFeature::Filtering);
    QTest::newRow("grouping on one column") << false << int(GridFeature::Grouping);
    QTest::newRow("sorting everywhere") << true << int(GridFeature::Sorting);
    QTest::newRow("filtering everywhere") << true << int(GridFeature::Filtering);
    QTest::newRow("grouping everywhere") << true << int(GridFeature::Grouping);
}

void DataGridTest::switches() {
    QFETCH(bool, everywhere);
    QFETCH(int, feature);
    // Each data row forbids one feature, either on Fnumb alone or on the whole grid.
    const GridFeature forbidden = GridFeature(feature);
    Fixture f;
    f.show();
    if (everywhere)
        f.grid.setAllowed(forbidden, false);
    else
        f.grid.setColumnAllowed("Fnumb", forbidden, false);

    const auto allowedOn = [&](const QString& field, GridFeature what) {
        switch (what) {
        case GridFeature::Sorting:
            return f.grid.sortBy(field);
        case GridFeature::Filtering:
            return f.grid.setFilter(field, {"R1001"});
        case GridFeature::Grouping:
            return f.grid.groupBy(field);
        }
        return false;
    };
    const std::unique_ptr<QMenu> menu(f.grid.createColumnMenu("Fnumb", nullptr));
    const QString menuText = forbidden == GridFeature::Sorting     ? "升序排列"
                             : forbidden == GridFeature::Filtering ? "筛选..."
                                                                   : "按此列分组";
    // Only the menu entry for the forbidden feature is checked. The other entries are left alone.
    for (QAction* action : menu->actions()) {
        if (action->text() == menuText)
            QVERIFY(!action->isEnabled());
    }
    for (GridFeature what : {GridFeature::Sorting, GridFeature::Filtering, GridFeature::Grouping}) {
        QCOMPARE(allowedOn("Fnumb", what), what != forbidden);
        QCOMPARE(allowedOn("Fdesc", what), what != forbidden || !everywhere);
        // Each feature is cleared after its attempt so the next one starts from a plain grid.
        f.grid.clearSort();
        f.grid.clearFilters();
        f.grid.clearGrouping();
    }
    f.clickHeader("Fnumb");
    // A header click sorts only when sorting is allowed on that column.
    QCOMPARE(f.grid.sortField().isEmpty(), forbidden == GridFeature::Sorting);
    QCOMPARE(f.grid.isAllowed("Fnumb", forbidden), false);
}

void DataGridTest::forbiddingWhatIsInForceEndsIt() {
    Fixture f;
    QVERIFY(f.grid.sortBy("Fdebi"));
    QVERIFY(f.grid.setFilter("Faccnumb", {"A01"}));
    QVERIFY(f.grid.groupBy("Fdesc"));
    // Forbidding grouping on the grouped column ends the grouping at once, but the sort on Fdebi
    // is untouched.
    f.grid.setColumnAllowed("Fdesc", GridFeature::Grouping, false);
    QVERIFY(f.grid.groupField().isEmpty());
    QCOMPARE(f.grid.sortField(), QString("Fdebi"));
    f.grid.setAllowed(GridFeature::Sorting | GridFeature::Filtering, false);
    QVERIFY(f.grid.sortField().isEmpty());
    QVERIFY(!f.grid.isFiltered("Faccnumb"));
    // With sorting and filtering both ended, the rows are back in source order.
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), (QList<int>{0, 1, 2, 3, 4}));
    f.grid.setAllowed(GridFeature::Sorting, true);
    QVERIFY(f.grid.sortBy("Fdebi"));
}

void DataGridTest::filterKeepsTickedTexts() {
    Fixture f;
    // The empty amount comes first as an empty string, and the amounts follow in value order, not
    // text order.
    QCOMPARE(f.grid.filterChoices("Fdebi"), (QStringList{"", "0.10", "0.20", "99.00", "1,000.20"}));
    QVERIFY(f.grid.setFilter("Fdebi", {"", "99.00"}));
    QVERIFY(f.grid.isFiltered("Fdebi"));
    // Only row 3 (empty) and row 4 (99.00) match the ticked texts.
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), (QList<int>{3, 4}));
    // The choices stay those of every row, so a value filtered away can be ticked again.
    QCOMPARE(f.grid.filterChoices("Fdebi").size(), 5);
    QVERIFY(f.grid.setFilter("Faccnumb", {"A02"}));
    // Filters on different columns combine. Of rows 3 and 4, only row 4 has A02.
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), QList<int>{4});
    f.grid.clearFilter("Fdebi");
    // Dropping the amount filter leaves every A02 row: rows 1 and 4.
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), (QList<int>{1, 4}));
    f.grid.clearFilters();
    QCOMPARE(f.grid.sourceRowsInDisplayOrder().size(), 5);
}

void DataGridTest::searchNarrowsShownColumnsAndLoadsEveryRow() {
    // 2000 rows in batches of 100, so most rows are not loaded when the search starts.
    Fixture f(manyRows(2000), 100);
    f.grid.setColumns({"Fnumb", "Fdesc"});
    f.show();
    // A row beyond the first batch is found, and a hidden or unshown column never matches.
    f.grid.setSearchText("r2999");
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), QList<int>{1999});
    QCOMPARE(f.grid.currentSourceRow(), 1999);
    // A3 occurs only in Faccnumb, which is not shown, so nothing matches and the cursor drops to
    // -1.
    f.grid.setSearchText("A3");
    QVERIFY(f.grid.sourceRowsInDisplayOrder().isEmpty());
    QCOMPARE(f.grid.currentSourceRow(), -1);
    // h occurs only in the hidden Fpass field, so again nothing matches.
    f.grid.setSearchText("h");
    QVERIFY(f.grid.sourceRowsInDisplayOrder().isEmpty());
    f.grid.setSearchText({});
    QCOMPARE(f.grid.sourceRowsInDisplayOrder().size(), 2000);
    // Clearing the search brings every row back and puts the cursor on the first row.
    QCOMPARE(f.grid.currentSourceRow(), 0);
}

void DataGridTest::filterButtonOpensChecklistUnderAll() {
    Fixture f;
    f.show();
    const auto openFilter = [&] {
        auto* header = static_cast<GridHeader*>(f.view()->header());
        // Clicks the filter button drawn inside section 0 (Faccnumb) rather than the section's
        // middle, so the popup opens and no sort happens.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->filterButtonRect(0).center());
        return f.grid.findChild<GridFilterPopup*>();
    };
    const auto confirm = [](GridFilterPopup* popup) {
        for (QPushButton* button : popup->findChildren<QPushButton*>()) {
            if (button->text() == "确定")
                QTest::mouseClick(button, Qt::LeftButton);
        }
    };
    GridFilterPopup* popup = openFilter();
    QVERIFY(popup);
    QListWidget* list = popup->list();
    // The all entry plus the three account codes A01, A02 and A03.
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->item(0)->text(), QString("全部"));
    QCOMPARE(list->item(0)->checkState(), Qt::Checked);
    list->item(2)->setCheckState(Qt::Unchecked); // A02
    // The all entry turns partly checked as soon as one code is unticked.
    QCOMPARE(list->item(0)->checkState(), Qt::PartiallyChecked);
    confirm(popup);
    QVERIFY(f.grid.isFiltered("Faccnumb"));
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), (QList<int>{0, 2, 3}));
    QVERIFY(f.grid.sortField().isEmpty()); // the click opened the filter, it did not sort

    // The popup closes asynchronously after confirmation, so the test waits before reopening it.
    QTRY_VERIFY(!f.grid.findChild<GridFilterPopup*>());
    popup = openFilter();
    QVERIFY(popup);
    // The reopened list shows the filter in force, with A02 still unticked.
    QCOMPARE(popup->list()->item(2)->checkState(), Qt::Unchecked);
    // Unticking all unticks every code, and ticking it again ticks them all, which amounts to no
    // filter.
    popup->list()->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(popup->list()->item(1)->checkState(), Qt::Unchecked);
    popup->list()->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(popup->list()->item(2)->checkState(), Qt::Checked);
    confirm(popup);
    QVERIFY(!f.grid.isFiltered("Faccnumb"));
}

void DataGridTest::groupRowsShowCaptionValueCountAndSums() {
    Fixture f;
    f.grid.setGroupSumFields({"Fdebi"});
    QVERIFY(f.grid.groupBy("Fdesc"));
    const QList<GridGroup> groups = f.grid.groups();
    // Three groups: the empty description, 房租 (rows 0 and 2) and 工资 (rows 1 and 4).
    QCOMPARE(groups.size(), 3);
    QCOMPARE(groups[1].text, QString("房租"));
    // Sums are keyed by field index 4, Fdebi. 0.10 + 0.20 = 30 cents exactly, and 1,000.20 + 99.00
    // = 109,920 cents.
    QCOMPARE(groups[1].sums.value(4), std::optional(Money::fromCents(30)));
    QCOMPARE(groups[2].sums.value(4), std::optional(Money::fromCents(109920)));

    // What the view shows on the group rows: label in the first column, sum under the amount.
    const QAbstractItemModel* shown = f.view()->model();
    QCOMPARE(shown->rowCount(), 3);
    // The group label reads caption, value and row count, with an empty value shown as （空）.
    QCOMPARE(shown->index(1, 0).data().toString(), QString("摘要：房租（2 条）"));
    QCOMPARE(shown->index(0, 0).data().toString(), QString("摘要：（空）（1 条）"));
    QCOMPARE(shown->index(2, 4).data().toString(), QString("1,099.20"));
    // Each group row in the view has its member rows as children, here two.
    QCOMPARE(shown->rowCount(shown->index(2, 0)), 2);
    for (int group = 0; group < 3; ++group)
        QVERIFY(f.grid.isGroupExpanded(group));
}

void DataGridTest::collapsedGroupStaysCollapsedWhenRowsChange() {
    Fixture f;
    QVERIFY(f.grid.groupBy("Fdesc"));
    f.grid.setGroupExpanded(1, false);
    QVERIFY(f.grid.sortBy("Fdebi", Qt::DescendingOrder));
    // The edit triggers regrouping under the new sort, and group 1 must stay collapsed because it
    // is still 房租.
    f.model.setValue(0, 4, money("5.00"));
    QCOMPARE(f.grid.groups()[1].text, QString("房租"));
    QVERIFY(!f.grid.isGroupExpanded(1));
    QVERIFY(f.grid.isGroupExpanded(2));
    // A new grouping starts with every group open.
    QVERIFY(f.grid.groupBy("Faccnumb"));
    for (int group = 0; group < f.grid.groups().size(); ++group)
        QVERIFY(f.grid.isGroupExpanded(group));
}

void DataGridTest::footerSumsAreExactAndFollowRowsAndFilters() {
    Fixture f;
    f.grid.setFooterSum("Fdebi");
    // 0.10 + 1,000.20 + 0.20 + 99.00 summed in cents gives exactly 1,099.50, and the empty amount
    // adds nothing.
    QCOMPARE(f.grid.footerText("Fdebi"), QString("1,099.50"));
    QCOMPARE(f.grid.footerText("Fdesc"), QString());
    f.grid.setFilter("Fdesc", {"房租"});
    QCOMPARE(f.grid.footerSum("Fdebi"), std::optional(Money::fromCents(30)));
    f.grid.clearFilters();
    f.model.appendRow({"A01", date("2024-03-06"), "R1006", "房租", money("0.50"), true, "h"});
    // The appended 0.50 lands inside the loaded rows, so the footer becomes 1,100.00.
    QCOMPARE(f.grid.footerText("Fdebi"), QString("1,100.00"));
    f.model.removeRow(1);
    // Removing row 1 takes out 1,000.20, leaving 99.80.
    QCOMPARE(f.grid.footerText("Fdebi"), QString("99.80"));
    // Grouping and collapsing change nothing in the footer.
    f.grid.groupBy("Fdesc");
    f.grid.collapseAllGroups();
    QCOMPARE(f.grid.footerText("Fdebi"), QString("99.80"));
}

void DataGridTest::footerFormats_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    // The three formats differ only in thousands separators and forced decimals on the same sum of
    // 1,099.50.
    QTest::newRow("display format") << int(SumFormat::Display) << "1,099.50";
    QTest::newRow("no forced decimals") << int(SumFormat::Trimmed) << "1,099.5";
    QTest::newRow("plain") << int(SumFormat::Plain) << "1099.50";
}

void DataGridTest::footerFormats() {
    QFETCH(int, format);
    QFETCH(QString, text);
    Fixture f;
    f.grid.setFooterSum("Fdebi", SumFormat(format));
    QCOMPARE(f.grid.footerText("Fdebi"), text);
}

void DataGridTest::cursorMovesEmitSourceRows() {
    Fixture f;
    f.show();
    f.grid.sortBy("Fnumb"); // display order 1, 2, 0, 3, 4
    // The spy starts after sorting, so only the key moves below are recorded.
    QSignalSpy moved(&f.grid, &DataGrid::currentSourceRowChanged);
    f.key(Qt::Key_Home);
    QCOMPARE(f.grid.currentSourceRow(), 1);
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Down);
    QCOMPARE(f.grid.currentSourceRow(), 0);
    f.key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.grid.currentSourceRow(), 4);
    f.key(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(f.grid.currentSourceRow(), 1);
    // With only five rows, Page Down stops on the last displayed row, source row 4.
    f.key(Qt::Key_PageDown);
    QCOMPARE(f.grid.currentSourceRow(), 4);
    QList<int> rows;
    for (const QList<QVariant>& signal : moved)
        rows.append(signal.at(0).toInt());
    // One signal per move, each giving the source row rather than the display row.
    QCOMPARE(rows, (QList<int>{1, 2, 0, 4, 1, 4}));
    // The cursor's row is the selected row.
    const QModelIndexList selected = f.view()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected[0].row(), 4);
}

void DataGridTest::locatingMovesCursorWithoutEcho() {
    Fixture f;
    // Grouping by description, collapsing every group and filtering out A03 leave two groups, 房租
    // and 工资.
    QVERIFY(f.grid.groupBy("Fdesc"));
    f.grid.collapseAllGroups();
    f.grid.setFilter("Faccnumb", {"A01", "A02"});
    QSignalSpy moved(&f.grid, &DataGrid::currentSourceRowChanged);
    // Locating a row inside a collapsed group opens just that group. Locating emits no signal,
    // because the caller already knows the row.
    QVERIFY(f.grid.setCurrentSourceRow(4));
    QCOMPARE(f.grid.currentSourceRow(), 4);
    // The located row's group opens; the others stay closed.
    QCOMPARE(f.grid.groups()[1].text, QString("工资"));
    QVERIFY(f.grid.isGroupExpanded(1));
    QVERIFY(!f.grid.isGroupExpanded(0));
    // Row 3 is filtered away, and 99 and -1 are out of range, so each call fails and the cursor
    // stays on row 4.
    QVERIFY(!f.grid.setCurrentSourceRow(3)); // filtered away
    QVERIFY(!f.grid.setCurrentSourceRow(99));
    QVERIFY(!f.grid.setCurrentSourceRow(-1));
    QCOMPARE(f.grid.currentSourceRow(), 4);
    QCOMPARE(moved.count(), 0);
}

void DataGridTest::anotherStatementStartsAtTheFirstRow() {
    Fixture f;
    QVERIFY(f.grid.setCurrentSourceRow(3));
    QSignalSpy moved(&f.grid, &DataGrid::currentSourceRowChanged);
    // A reset moves the cursor to the first row and emits exactly one signal for it.
    f.model.replaceRows(billRows().mid(1));
    QCOMPARE(f.grid.currentSourceRow(), 0);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved[0].at(0).toInt(), 0);
    // An empty statement leaves no current row.
    f.model.replaceRows({});
    QCOMPARE(f.grid.currentSourceRow(), -1);
}

void DataGridTest::rowsRemovedByTheSourceAreNotEchoed() {
    Fixture f;
    f.show();
    QVERIFY(f.grid.setCurrentSourceRow(3));
    QSignalSpy moved(&f.grid, &DataGrid::currentSourceRowChanged);
    // The source shifts the rows under the cursor, then deletes the cursor's own row: it keeps its
    // current row itself, so the grid must not tell it a row number from the middle of that.
    f.model.removeRow(1);
    QCOMPARE(f.grid.currentSourceRow(), 2);
    // Removing the cursor's own row leaves it on 2, now the old row 4, still without a signal.
    f.model.removeRow(2);
    QCOMPARE(f.grid.currentSourceRow(), 2);
    QCOMPARE(moved.count(), 0);
    // A user move is reported again: Up goes from 2 to 1.
    f.key(Qt::Key_Up);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved[0].at(0).toInt(), 1);
}

void DataGridTest::enterAndDoubleClickReportTheCursorRow() {
    Fixture f;
    f.show();
    QSignalSpy entered(&f.grid, &DataGrid::enterPressed);
    QSignalSpy doubleClicked(&f.grid, &DataGrid::rowDoubleClicked);
    QVERIFY(f.grid.setCurrentSourceRow(2));
    f.key(Qt::Key_Return);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered[0].at(0).toInt(), 2);

    // With no sort or grouping, display row 3 is source row 3.
    const QRect row3 = f.view()->visualRect(f.view()->model()->index(3, 1));
    QTest::mouseClick(f.view()->viewport(), Qt::LeftButton, {}, row3.center());
    QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, row3.center());
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked[0].at(0).toInt(), 3);

    // A pick dialog over an empty list still hears Enter and the double-click.
    f.model.replaceRows({});
    f.key(Qt::Key_Enter);
    QCOMPARE(entered.last().at(0).toInt(), -1);
    QTest::mouseDClick(f.view()->viewport(), Qt::LeftButton, {}, QPoint(50, 20));
    QCOMPARE(doubleClicked.last().at(0).toInt(), -1);
}

void DataGridTest::enterOnGroupRowTogglesIt() {
    Fixture f;
    f.show();
    QVERIFY(f.grid.groupBy("Fdesc"));
    QSignalSpy entered(&f.grid, &DataGrid::enterPressed);
    // A group row has no source row, so the current source row reads -1.
    f.view()->setCurrentIndex(f.view()->model()->index(1, 0));
    QCOMPARE(f.grid.currentSourceRow(), -1);
    // Return on a group row toggles it and does not emit enterPressed.
    f.key(Qt::Key_Return);
    QVERIFY(!f.grid.isGroupExpanded(1));
    f.key(Qt::Key_Return);
    QVERIFY(f.grid.isGroupExpanded(1));
    QCOMPARE(entered.count(), 0);
}

void DataGridTest::displayOrderWalkExpandsGroupsAndFilters() {
    Fixture f;
    QVERIFY(f.grid.groupBy("Faccnumb"));
    QVERIFY(f.grid.sortBy("Fdebi", Qt::DescendingOrder));
    QVERIFY(f.grid.setFilter("Fdesc", {"房租", "工资"}));
    f.grid.collapseAllGroups();
    // The walk ignores collapsing and skips filtered row 3. A01 sorted by amount descending gives
    // 2, 0, and A02 gives 1, 4.
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), (QList<int>{2, 0, 1, 4}));
}

void DataGridTest::batchSourceLoadsOnlyWhatIsNeeded() {
    Fixture f(manyRows(5000), 100);
    f.show();
    QTRY_VERIFY(f.model.loadedRows() >= 100);
    // Lets any pending fetches run before checking that the first screen did not load everything.
    QCoreApplication::processEvents();
    QVERIFY2(f.model.loadedRows() < 5000, "the first screen must not load everything");
    // Sorting needs every row, so it loads all 5000. Row 4999 holds the largest amount.
    QVERIFY(f.grid.sortBy("Fdebi", Qt::DescendingOrder));
    QCOMPARE(f.model.loadedRows(), 5000);
    QCOMPARE(f.grid.sourceRowsInDisplayOrder().first(), 4999);
}

void DataGridTest::footerLoadsTheRestAfterTheFirstScreen() {
    Fixture f(manyRows(20000), 64);
    f.show();
    f.grid.setFooterSum("Fdebi");
    // The footer sum waits until after the first screen, then finishes loading in the background.
    QVERIFY2(f.model.loadedRows() < 20000, "the first screen must not wait for the footer's rows");
    QTRY_COMPARE(f.model.loadedRows(), 20000);
    // The sum of 0 to 19,999 cents is 199,990,000 cents.
    QCOMPARE(f.grid.footerSum("Fdebi"), std::optional(Money::fromCents(qint64(19999) * 20000 / 2)));
}

void DataGridTest::footerSumAskedEarlyCountsEveryRow() {
    Fixture f(manyRows(5000), 64);
    f.grid.setFooterSum("Fdebi");
    // Asked before the grid is shown, the sum loads every batch at once instead of counting only
    // the loaded rows.
    QCOMPARE(f.grid.footerSum("Fdebi"), std::optional(Money::fromCents(4999 * 5000 / 2)));
}

void DataGridTest::batchSourceWithFooterLoadsAllAfterReopen() {
    Fixture f(manyRows(1000), 64);
    f.grid.setFooterSum("Fdebi");
    QTRY_COMPARE(f.model.loadedRows(), 1000);
    QCOMPARE(f.grid.footerSum("Fdebi"), std::optional(Money::fromCents(999 * 1000 / 2)));
    // Reopening with 300 rows must load all of them again for the footer, giving 44,850 cents.
    f.model.replaceRows(manyRows(300));
    QTRY_COMPARE(f.model.loadedRows(), 300);
    QCOMPARE(f.grid.footerSum("Fdebi"), std::optional(Money::fromCents(299 * 300 / 2)));
    QVERIFY(f.grid.setCurrentSourceRow(250));
}

void DataGridTest::controlEndReachesLastRowOfBatchSource() {
    Fixture f(manyRows(1000), 50);
    f.show();
    // The first batch arrives after showing, and the cursor lands on row 0 only then.
    QTRY_VERIFY(f.grid.currentSourceRow() == 0);
    // Ctrl+End must load every batch to reach row 999.
    f.key(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.grid.currentSourceRow(), 999);
    // Locating a row beyond the loaded ones fetches up to it.
    f.model.replaceRows(manyRows(1000));
    // Locating fetches only up to row 640, so some of the 1000 rows remain unloaded.
    QVERIFY(f.grid.setCurrentSourceRow(640));
    QCOMPARE(f.grid.currentSourceRow(), 640);
    QVERIFY(f.model.loadedRows() < 1000);
}

void DataGridTest::appendedRowShowsInSortedGrid() {
    Fixture f;
    f.grid.sortBy("Fdebi");
    QVERIFY(f.grid.setCurrentSourceRow(1));
    f.model.appendRow({"A09", date("2024-03-09"), "R1009", "杂费", money("50.00"), false, "h"});
    // The new row 5 holds 50.00 and sorts between 0.20 (row 2) and 99.00 (row 4).
    QCOMPARE(f.grid.sourceRowsInDisplayOrder(), (QList<int>{3, 0, 2, 5, 4, 1}));
    QCOMPARE(f.grid.currentSourceRow(), 1);
    QVERIFY(f.grid.setCurrentSourceRow(5));
}

void DataGridTest::sourceGoneLeavesAnEmptyGrid() {
    DataGrid grid;
    auto model = std::make_unique<FakeTableModel>(billFields(), billRows());
    grid.setModel(model.get());
    grid.groupBy("Fdesc");
    grid.setFooterSum("Fdebi");
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Destroying the source while the grid is shown, grouped and summing must leave the grid empty
    // and still usable.
    model.reset();
    QVERIFY(grid.visibleColumns().isEmpty());
    QCOMPARE(grid.currentSourceRow(), -1);
    QVERIFY(grid.sourceRowsInDisplayOrder().isEmpty());
    QVERIFY(!grid.setCurrentSourceRow(0));
    // Keys on the now empty grid go through without a source.
    QTest::keyClick(grid.view(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(grid.view(), Qt::Key_Return);
    grid.setModel(nullptr);
    QCOMPARE(grid.footerText("Fdebi"), QString());
}

TESVOR_TEST_MAIN(DataGridTest)
#include "test_widgets_datagrid.moc"
