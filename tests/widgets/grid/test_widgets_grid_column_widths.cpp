// The column-width policy of the grid: which of the window's, the person's and the fitted width a
// column shows with, the floors that keep figures, captions and totals readable, and what is
// remembered.
#include "support/TestMain.h"
#include "widgets/grid/GridColumnWidths.h"

namespace {
// Marks a width that the window did not give, the person did not drag, or no fit measured.
constexpr int None = -1;

// The name and caption are fixed, and only the kind varies, so a case differs only in the policy
// it picks.
GridColumn columnOf(FieldKind kind) {
    GridColumn column;
    column.field = QStringLiteral("Fdebi");
    column.caption = QStringLiteral("金额");
    column.kind = kind;
    return column;
}
} // namespace

class GridColumnWidthsTest : public QObject {
    Q_OBJECT
private slots:
    void width_data();
    void width();
    void fit_data();
    void fit();
    void dragsWhileApplyingAreNotThePersons();
    void restoredWidthsApplyButAreNotNews();
    void aFitStartsOver();
};

// The rows below encode the policy. A drag wins outright, even below the 44 px caption floor or a
// total. Otherwise a text or number column takes the window's width raised to the caption floor.
// An amount or date keeps at least its fit. A total widens whatever width was chosen.
void GridColumnWidthsTest::width_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("given");
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("fitted");
    QTest::addColumn<int>("footer");
    QTest::addColumn<int>("expected");
    // Every case: the caption needs 44 px, a column nothing sizes gets 80.
    const int text = int(FieldKind::Text);
    const int money = int(FieldKind::Money);
    QTest::newRow("nothing sizes it") << text << None << None << None << 0 << 80;
    QTest::newRow("its fit") << text << None << None << 150 << 0 << 150;
    QTest::newRow("the window's text width beats the fit") << text << 60 << None << 150 << 0 << 60;
    QTest::newRow("a narrow text column reads its caption") << text << 30 << None << 150 << 0 << 44;
    QTest::newRow("an amount is not cut below its fit") << money << 60 << None << 90 << 0 << 90;
    QTest::newRow("an amount wider than its fit") << money << 120 << None << 90 << 0 << 120;
    QTest::newRow("a date is not cut below its fit") << int(FieldKind::Date) << 60 << None << 75 << 0 << 75;
    QTest::newRow("a number before any fit") << int(FieldKind::Integer) << 50 << None << None << 0 << 50;
    QTest::newRow("a narrow number reads its caption")
        << int(FieldKind::Integer) << 30 << None << None << 0 << 44;
    // The drag of 33 wins over a given 100 and a fit of 200, although it is below the 44 px
    // caption floor.
    QTest::newRow("a drag beats the window and the fit") << money << 100 << 33 << 200 << 0 << 33;
    QTest::newRow("a drag is kept below the caption") << text << None << 20 << None << 0 << 20;
    QTest::newRow("a drag is kept below the total") << money << None << 20 << None << 120 << 20;
    // The fit of 80 is narrower than the 120 px total, so the total decides.
    QTest::newRow("a total widens the fit") << money << None << None << 80 << 120 << 120;
    QTest::newRow("a total widens the window's width") << text << 60 << None << None << 90 << 90;
    QTest::newRow("a total narrower than the width") << money << 100 << None << None << 70 << 100;
}

// The widths are set under the field's name in capitals: a window's name and the model's may
// differ in letter case.
void GridColumnWidthsTest::width() {
    QFETCH(int, kind);
    QFETCH(int, given);
    QFETCH(int, dragged);
    QFETCH(int, fitted);
    QFETCH(int, footer);
    QFETCH(int, expected);
    GridColumnWidths widths;
    if (given != None)
        widths.give(QStringLiteral("FDEBI"), given);
    // drag returns true when the drag counts as the person's; see
    // dragsWhileApplyingAreNotThePersons for when it does not.
    if (dragged != None)
        QVERIFY(widths.drag(QStringLiteral("FDEBI"), dragged));
    // The fit is started before setFitted; aFitStartsOver shows that starting a fit discards
    // widths fitted earlier.
    widths.startFit(true);
    if (fitted != None)
        widths.setFitted(QStringLiteral("FDEBI"), fitted);
    // The three figures are the caption's width, the width for a column nothing sizes, and the
    // total's width.
    QCOMPARE(widths.width(columnOf(FieldKind(kind)), {44, 80, footer}), expected);
}

void GridColumnWidthsTest::fit_data() {
    QTest::addColumn<int>("caption");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("expected");
    QTest::newRow("the cells") << 40 << 100 << 100;
    QTest::newRow("the caption") << 120 << 30 << 120;
    // A fit follows the wider of the caption and the cells, but never goes past 360, e.g. 1000
    // becomes 360.
    QTest::newRow("a long text is capped") << 40 << 1000 << 360;
    QTest::newRow("a long caption is capped") << 400 << 10 << 360;
}

void GridColumnWidthsTest::fit() {
    QFETCH(int, caption);
    QFETCH(int, cells);
    QFETCH(int, expected);
    QCOMPARE(GridColumnWidths::fit(caption, cells), expected);
}

void GridColumnWidthsTest::dragsWhileApplyingAreNotThePersons() {
    GridColumnWidths widths;
    {
        // While the applying guard lives, a width change is the grid's own, not the person's.
        const auto applying = widths.applying();
        QVERIFY(!widths.drag(QStringLiteral("Fdebi"), 50));
    }
    // A drag refused during applying is not recorded at all, so the width falls back to the 80 px
    // default.
    QVERIFY(!widths.hasNewDrags());
    QCOMPARE(widths.width(columnOf(FieldKind::Text), {44, 80, 0}), 80);

    QVERIFY(widths.drag(QStringLiteral("Fdebi"), 50));
    QVERIFY(widths.hasNewDrags());
    // Once the guard is gone the same drag counts. It is kept under the field's name in lower
    // case.
    QCOMPARE(widths.dragged(), (QHash<QString, int>{{QStringLiteral("fdebi"), 50}}));
}

void GridColumnWidthsTest::restoredWidthsApplyButAreNotNews() {
    GridColumnWidths widths;
    // Restored widths are keyed in lower case. They apply to the column, here 70 px for an amount
    // with no fit, but are not reported as new drags.
    widths.restore({{QStringLiteral("fdebi"), 70}});
    QCOMPARE(widths.width(columnOf(FieldKind::Money), {44, 80, 0}), 70);
    QVERIFY(!widths.hasNewDrags());
}

void GridColumnWidthsTest::aFitStartsOver() {
    GridColumnWidths widths;
    widths.startFit(false);
    widths.setFitted(QStringLiteral("Fdebi"), 150);
    // fittedWithRows reports the argument of the last startFit.
    QVERIFY(!widths.fittedWithRows());
    widths.startFit(true);
    QVERIFY(widths.fittedWithRows());
    // Starting over drops the fit of 150, so the column falls back to the 80 px default.
    QCOMPARE(widths.width(columnOf(FieldKind::Text), {44, 80, 0}), 80);
}

TESVOR_TEST_MAIN(GridColumnWidthsTest)
#include "test_widgets_grid_column_widths.moc"
