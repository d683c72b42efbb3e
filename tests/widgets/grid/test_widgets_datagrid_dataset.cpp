// The grid over a real Dataset, wired as a list window wires it: hidden fields stay hidden, the
// cursor and the dataset's current row follow each other, and a large result opens at once.
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Money.h"
#include "data/Transaction.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"

#include <QAbstractItemView>
#include <QDate>

namespace {
// Receipts of two accounts over a year, amounts null, negative and tied; the sum of each account's.
QHash<QString, Money> writeReceipts(Database& db, int count) {
    // One running Money per account code, so the large-result tests can compare the footer with
    // the sum of a single account or of both.
    QHash<QString, Money> sums;
    // Every insert runs in one transaction, which is committed once after the loop.
    Transaction tx(db);
    // Ftype is a literal in the SQL, so each row binds five values. The statement is prepared once
    // and reused for every row.
    Statement st = db.prepare(QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fdesc, "
                                             "Fdebi, Ftype) VALUES (?, ?, ?, ?, ?, '收款')"));
    for (int i = 0; i < count; ++i) {
        // Rows where i % 3 == 0 (0, 3, 6, …) go to account 101 and the rest to 102. For 3000 rows
        // that is 1000 rows against 2000.
        const QString account = i % 3 ? QStringLiteral("102") : QStringLiteral("101");
        // Every seventh row has a null amount. The others get (i % 40) * 125 - 2000 cents, which
        // runs from -2000 (i = 40) up to 2875. The values repeat every 40 rows, so there are ties
        // and negatives, e.g. i = 1 gives -1875 and i = 16 gives 0.
        const QVariant amount = i % 7 == 0 ? QVariant() : QVariant(qint64(i % 40) * 125 - 2000);
        // The dates wrap every 360 days, so many rows share a date. The description cycles through
        // five texts.
        st.bindAll({account, QStringLiteral("SK%1").arg(i), QDate(2024, 1, 1).addDays(i % 360),
                    QStringLiteral("货款%1").arg(i % 5), amount})
            .run();
        st.reset();
        // A null QVariant converts to 0 through toLongLong, so a null row adds nothing to its
        // account's sum.
        sums[account] += Money::fromCents(amount.toLongLong());
    }
    tx.commit();
    return sums;
}

// The link runs both ways: the grid's cursor sets the dataset's current row, and a change of the
// dataset's current row moves the grid's cursor. The tests check agreement from either side.
void keepInStep(DataGrid& grid, Dataset& dataset) {
    QObject::connect(&grid, &DataGrid::currentSourceRowChanged, &dataset, &Dataset::setCurrentRow);
    QObject::connect(&dataset, &Dataset::currentRowChanged, &grid, &DataGrid::setCurrentSourceRow);
}
} // namespace

class DataGridOnDatasetTest : public QObject {
    Q_OBJECT
private slots:
    void usersGridHidesThePasswordAndFollowsTheCurrentRow();
    void billsFooterFollowsAppendAndDelete();
    void largeResultOpensWithoutLoadingEverything();
    void footerOfALargeResultIsSummedInTheFile();
    void footerShowsTheFilesSumOnceKnown();
};

void DataGridOnDatasetTest::usersGridHidesThePasswordAndFollowsTheCurrentRow() {
    TempDatabase t;
    auto db = t.open();
    Dataset users(*db, DatasetCatalog::get(QStringLiteral("Tuser")));
    users.open();
    for (const char* name : {"ZHANG", "LI", "WANG"})
        users.append({{"Fuser", name}, {"Fpass", "secret"}, {"Frecbill", true}});
    DataGrid grid;
    grid.setModel(&users);
    keepInStep(grid, users);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QList<DataGrid::ShownColumn> columns = grid.visibleColumns();
    QCOMPARE(columns.size(), 17); // the name and the sixteen rights
    QCOMPARE(columns[0].column.caption, QString("用户名"));
    for (const DataGrid::ShownColumn& shown : columns)
        QVERIFY(shown.column.field != QLatin1String("Fpass"));

    // locate moves the dataset's current row. Through keepInStep the grid's cursor must land on
    // the same source row.
    QVERIFY(users.locate(QStringLiteral("Fuser"), QStringLiteral("LI")));
    QCOMPARE(grid.currentSourceRow(), users.currentRow());

    // Sorted by Fuser, the display order is LI, WANG, ZHANG. Ctrl+End therefore reaches ZHANG and
    // Ctrl+Home reaches LI, and each key move must carry the dataset's current row along.
    QVERIFY(grid.sortBy(QStringLiteral("Fuser")));
    QTest::keyClick(grid.view(), Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(users.currentValue(QStringLiteral("Fuser")).toString(), QString("ZHANG"));
    QTest::keyClick(grid.view(), Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(users.currentValue(QStringLiteral("Fuser")).toString(), QString("LI"));

    // Removing the current row leaves the dataset choosing a new current row, and the grid's
    // cursor must agree with it.
    users.remove(users.currentRow());
    QCOMPARE(grid.currentSourceRow(), users.currentRow());
    QCOMPARE(grid.sourceRowsInDisplayOrder().size(), 3);
}

void DataGridOnDatasetTest::billsFooterFollowsAppendAndDelete() {
    TempDatabase t;
    auto db = t.open();
    Dataset bills(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
    bills.open();
    DataGrid grid;
    grid.setModel(&bills);
    keepInStep(grid, bills);
    // Plain format prints no thousands separator, which is why the expected text is "1000.30".
    grid.setFooterSum(QStringLiteral("Fdebi"), SumFormat::Plain);
    grid.setGroupSumFields({QStringLiteral("Fdebi")});
    // All three appended rows share account 101, so grouping by account yields one group.
    QVERIFY(grid.groupBy(QStringLiteral("Faccnumb")));
    for (const char* amount : {"0.10", "0.20", "1000.00"})
        bills.append({{"Faccnumb", "101"},
                      {"Fdate", QDate(2024, 5, 31)},
                      {"Fdebi", QVariant::fromValue(*Money::parse(amount))},
                      {"Ftype", "收款"}});
    // 0.10 + 0.20 + 1000.00 adds up in whole cents to exactly 1000.30.
    QCOMPARE(grid.footerText(QStringLiteral("Fdebi")), QString("1000.30"));
    QCOMPARE(grid.groups().size(), 1);
    // The appended row is the dataset's current row, and the grid's.
    QCOMPARE(grid.currentSourceRow(), 2);
    // Row 0 carries 0.10, so removing it leaves 0.20 + 1000.00 = 1000.20.
    bills.remove(0);
    QCOMPARE(grid.footerText(QStringLiteral("Fdebi")), QString("1000.20"));
    QCOMPARE(grid.currentSourceRow(), bills.currentRow());
}

void DataGridOnDatasetTest::largeResultOpensWithoutLoadingEverything() {
    TempDatabase t;
    auto db = t.open();
    {
        Transaction tx(*db);
        Statement st = db->prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, ?)"));
        for (int i = 0; i < 3000; ++i) {
            st.bindAll(
                {QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("摘要%1").arg(i)});
            st.run();
            st.reset();
        }
        tx.commit();
    }
    Dataset descs(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
    descs.open();
    DataGrid grid;
    grid.setModel(&descs);
    grid.setRowIndicatorVisible(true);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // Pending events get their chance to run before the row count is checked.
    QCoreApplication::processEvents();
    // The dataset must hold fewer rows than the table after the first screen, so rows are fetched
    // in part.
    QVERIFY2(descs.rowCount() < 3000, "the first screen must not load everything");
    // Sorting needs every row: afterwards rowCount is the full 3000, and descending by code puts
    // code 2999, source row 2999, first.
    QVERIFY(grid.sortBy(QStringLiteral("Fnumb"), Qt::DescendingOrder));
    QCOMPARE(descs.rowCount(), 3000);
    QCOMPARE(grid.sourceRowsInDisplayOrder().first(), 2999);
}

// The footer of a list larger than its first screen is the file's sum, with no row read for it;
// filtered, or once every row is in, the grid counts the rows itself, to the same figures.
void DataGridOnDatasetTest::footerOfALargeResultIsSummedInTheFile() {
    TempDatabase t;
    auto db = t.open();
    const QHash<QString, Money> sums = writeReceipts(*db, 3000);
    Dataset bills(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
    bills.open();
    DataGrid grid;
    grid.setModel(&bills);
    grid.setFooterSum(QStringLiteral("Fdebi"), SumFormat::Plain);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // The file's sum is not ready at once, so this waits until the dataset reports a known sum for
    // the Fdebi column.
    QTRY_VERIFY(bills.knownSums({bills.fieldIndex(QStringLiteral("Fdebi"))}).has_value());
    QCoreApplication::processEvents();
    // Even with the footer filled in, the dataset still holds only part of the rows.
    QVERIFY2(bills.rowCount() < 3000, "the footer must not read every row");
    const Money all = sums.value(QStringLiteral("101")) + sums.value(QStringLiteral("102"));
    QCOMPARE(grid.footerSum(QStringLiteral("Fdebi")), std::optional(all));
    QCOMPARE(grid.footerText(QStringLiteral("Fdebi")), all.toPlainString());

    // Filtered to account 101, the footer must equal that account's own sum. The rowCount check
    // after clearing the filter shows that every row was loaded by then.
    QVERIFY(grid.setFilter(QStringLiteral("Faccnumb"), {QStringLiteral("101")}));
    QCOMPARE(grid.footerSum(QStringLiteral("Fdebi")), std::optional(sums.value(QStringLiteral("101"))));
    grid.clearFilter(QStringLiteral("Faccnumb"));
    QCOMPARE(bills.rowCount(), 3000);
    // With every row loaded and no filter, the grid's own count must match the file's sum from
    // before.
    QCOMPARE(grid.footerSum(QStringLiteral("Fdebi")), std::optional(all));
}

// The footer shows "…" while the file sums, the window going on meanwhile, then the figure; a
// write shown starts the sum again, and the footer follows it.
void DataGridOnDatasetTest::footerShowsTheFilesSumOnceKnown() {
    TempDatabase t;
    auto db = t.open();
    const QHash<QString, Money> sums = writeReceipts(*db, 3000);
    Dataset bills(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
    bills.open();
    DataGrid grid;
    grid.setModel(&bills);
    grid.setFooterSum(QStringLiteral("Fdebi"), SumFormat::Plain);
    // Before the sum is known, the footer shows "…". knownSums is still empty at this point.
    QCOMPARE(grid.shownFooterText(QStringLiteral("Fdebi")), QStringLiteral("…"));
    const int debit = bills.fieldIndex(QStringLiteral("Fdebi"));
    QVERIFY(!bills.knownSums({debit}));
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const Money all = sums.value(QStringLiteral("101")) + sums.value(QStringLiteral("102"));
    // QTRY_COMPARE retries until the sum arrives, while the window keeps handling events.
    QTRY_COMPARE(grid.shownFooterText(QStringLiteral("Fdebi")), all.toPlainString());
    // Even once the sum is shown, the dataset holds fewer than 3000 rows.
    QVERIFY2(bills.rowCount() < 3000, "the footer must not read every row");

    const Money before = bills.value(0, QStringLiteral("Fdebi")).value<Money>();
    // Raising row 0 by 1234 cents must raise the file's sum by exactly 12.34.
    bills.edit(0, {{"Fdebi", QVariant::fromValue(before + Money::fromCents(1234))}});
    // Straight after the edit, the old figure is withdrawn and "…" shows until the new sum is
    // known.
    QCOMPARE(grid.shownFooterText(QStringLiteral("Fdebi")), QStringLiteral("…"));
    QTRY_COMPARE(grid.shownFooterText(QStringLiteral("Fdebi")),
                 (all + Money::fromCents(1234)).toPlainString());
    QCOMPARE(grid.footerSum(QStringLiteral("Fdebi")), std::optional(all + Money::fromCents(1234)));
}

TESVOR_TEST_MAIN(DataGridOnDatasetTest)
#include "test_widgets_datagrid_dataset.moc"
