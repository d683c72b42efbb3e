// Keeping the grid's cursor on its source row: which moves the window hears of, and where the
// cursor goes once the rows are rearranged. Each case is a script of what happens to the grid.
#include "support/TestMain.h"
#include "widgets/grid/GridCursorKeeper.h"

namespace {
// Steps: "reach N" (the person moves the cursor), "reach N moving" (while the source inserts or
// removes rows), "self N" (the grid moves it at its caller's word), "settle N" (after rows came
// or went), "forget" (another source), "rearrange N" (rows about to be rearranged with the
// cursor on N), "keep same" / "keep new" (rearranged: the same rows, or another statement's).
// What happens: "told N" for each move the window hears of, "keep N" for the row kept.
QStringList run(GridCursorKeeper& keeper, const QStringList& script) {
    QStringList happened;
    for (const QString& step : script) {
        const QStringList words = step.split(u' ');
        const QString what = words[0];
        const int row = words.size() > 1 ? words[1].toInt() : -1;
        if (what == QLatin1String("reach")) {
            const bool moving = words.size() > 2 && words[2] == QLatin1String("moving");
            if (keeper.reached(row, moving))
                happened << QStringLiteral("told %1").arg(row);
        } else if (what == QLatin1String("self")) {
            const auto moving = keeper.movingItself();
            if (keeper.reached(row, false))
                happened << QStringLiteral("told %1").arg(row);
        } else if (what == QLatin1String("settle")) {
            keeper.settleOn(row);
        } else if (what == QLatin1String("forget")) {
            keeper.forget();
        } else if (what == QLatin1String("rearrange")) {
            keeper.rearranging(row);
        } else if (what == QLatin1String("keep")) {
            happened << QStringLiteral("keep %1").arg(keeper.rowToKeep(words[1] == QLatin1String("new")));
        } else {
            qFatal("unknown step %s", qPrintable(step));
        }
    }
    return happened;
}
} // namespace

class GridCursorKeeperTest : public QObject {
    Q_OBJECT
private slots:
    void keepsTheCursor_data();
    void keepsTheCursor();
};

void GridCursorKeeperTest::keepsTheCursor_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("another row is told once")
        << QStringList{"reach 3", "reach 3", "reach 4"} << QStringList{"told 3", "told 4"};
    QTest::newRow("the first row is told") << QStringList{"reach 0"} << QStringList{"told 0"};
    QTest::newRow("a group row is not told, nor the way back")
        << QStringList{"reach 2", "reach -1", "reach 2"} << QStringList{"told 2"};
    QTest::newRow("the grid's own move is not told, nor later")
        << QStringList{"self 3", "reach 3", "reach 4", "self 5"} << QStringList{"told 4"};
    QTest::newRow("a move while the source moves rows")
        << QStringList{"reach 1", "reach 3 moving", "reach 3", "reach 1"} << QStringList{"told 1", "told 1"};
    QTest::newRow("the row settled on after rows came")
        << QStringList{"reach 1", "settle 5", "reach 5", "reach 1"} << QStringList{"told 1", "told 1"};
    QTest::newRow("another source starts afresh")
        << QStringList{"reach 3", "forget", "reach 3"} << QStringList{"told 3", "told 3"};
    QTest::newRow("the same rows rearranged keep the row")
        << QStringList{"reach 3", "rearrange 3", "keep same", "reach 3"} << QStringList{"told 3", "keep 3"};
    QTest::newRow("another statement's rows start at the top")
        << QStringList{"reach 3", "rearrange 3", "keep new", "reach 3"}
        << QStringList{"told 3", "keep -1", "told 3"};
    QTest::newRow("a rearrangement without a cursor")
        << QStringList{"rearrange -1", "keep same"} << QStringList{"keep -1"};
    QTest::newRow("new rows forget the row kept before")
        << QStringList{"rearrange 4", "keep new", "keep same"} << QStringList{"keep -1", "keep -1"};
}

void GridCursorKeeperTest::keepsTheCursor() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, expected);
    GridCursorKeeper keeper;
    QCOMPARE(run(keeper, script), expected);
}

TESVOR_TEST_MAIN(GridCursorKeeperTest)
#include "test_widgets_grid_cursor_keeper.moc"
