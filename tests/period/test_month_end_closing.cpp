// Month-end closing over small books: the rows it writes per account, where each account's
// balance starts, the year end, the new period, the fixed order of a day's bills, and that a
// closing is all or nothing.
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/RefusedWrites.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Three accounts: 101 opens at 借 1,000.00, 102 at 贷 200.00, 103 has no opening balance.
void startBooks(BookFixture& book, AccountingPeriod first) {
    book.addAccount("101", "现金");
    book.addAccount("102", "工行");
    book.addAccount("103", "农行");
    book.addOpening("101", "借", "1000");
    book.addOpening("102", "贷", "200");
    QVERIFY(!StartBooks::start(book.db(), first));
}

// Fails the test with the refusal's own message when MonthEndClosing::close returns a verdict; an
// empty verdict means the closing went through, and qPrintable is only reached when there is a
// message to show.
void close(BookFixture& book, AccountingPeriod period) {
    const Verdict refusal = MonthEndClosing::close(book.db(), period);
    QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
}
} // namespace

class TestMonthEndClosing : public QObject {
    Q_OBJECT
private slots:
    // Only January bills reach the ledger, so the 2024-02-01 and 2023-12-31 receipts are skipped.
    // Account 101 runs 1000 + 300 = 1300, then 1300 - 100 = 1200. Account 102 starts at 贷 200, and
    // a receipt of 200 brings it to zero, shown as 平 with "-". Each account with rows gets a 本月合计
    // row with the month's sums and the closing balance. Account 103 has no opening and no bill,
    // so it writes nothing.
    void januaryOfBooksStartedInJanuary() {
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, 1});
        book.receipt("101", {2024, 1, 5}, "300");
        book.payment("101", {2024, 1, 10}, "100");
        book.receipt("102", {2024, 1, 3}, "200");
        book.receipt("101", {2024, 2, 1}, "50");  // next month's
        book.receipt("101", {2023, 12, 31}, "7"); // before the period
        close(book, {2024, 1});
        QCOMPARE(book.ledger(), (QStringList{
                                    "101 2024-1 - 期初余额 - - 借 1000.00 期初",
                                    "101 2024-1 5 收入 300.00 - 借 1300.00",
                                    "101 2024-1 10 支出 - 100.00 借 1200.00",
                                    "101 2024-1 - 本月合计 300.00 100.00 借 1200.00",
                                    "102 2024-1 - 期初余额 - - 贷 200.00 期初",
                                    "102 2024-1 3 收入 200.00 - 平 -",
                                    "102 2024-1 - 本月合计 200.00 - 平 -",
                                }));
        // After the closing, the period is 2024-2, running from 2024-02-01 to 2024-02-29 (2024 is
        // a leap year). The last field is the first day of the started period and stays at
        // 2024-01-01.
        QCOMPARE(book.system(), QStringLiteral("2024-2 2024-02-01 2024-02-29 1 2024-01-01"));
        // Closing deletes no bills: all five bills stay, including the two outside the month.
        QCOMPARE(book.count("Trecpaybill"), 5); // the bills stay
    }

    // A month with no bills for an account writes no rows for it, and the next month goes on from
    // that account's last earlier row. Account 102 has nothing in February and resumes in March
    // from its January opening: 贷 200 plus a payment of 10 gives 贷 210. Account 103 has no
    // opening, so its first receipt of 0.01 starts from zero and gives 借 0.01. Account 101 runs
    // 1300 → 1250 → 1249.
    void eachAccountStartsFromItsLastEarlierRow() {
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, 1});
        book.receipt("101", {2024, 1, 5}, "300");
        book.payment("101", {2024, 2, 7}, "50");
        book.payment("101", {2024, 3, 1}, "1");
        book.payment("102", {2024, 3, 2}, "10");
        book.receipt("103", {2024, 3, 31}, "0.01");
        close(book, {2024, 1});
        close(book, {2024, 2});
        close(book, {2024, 3});
        QCOMPARE(book.ledger(), (QStringList{
                                    "101 2024-1 - 期初余额 - - 借 1000.00 期初",
                                    "101 2024-1 5 收入 300.00 - 借 1300.00",
                                    "101 2024-1 - 本月合计 300.00 - 借 1300.00",
                                    "101 2024-2 7 支出 - 50.00 借 1250.00",
                                    "101 2024-2 - 本月合计 - 50.00 借 1250.00",
                                    "101 2024-3 1 支出 - 1.00 借 1249.00",
                                    "101 2024-3 - 本月合计 - 1.00 借 1249.00",
                                    "102 2024-1 - 期初余额 - - 贷 200.00 期初",
                                    "102 2024-3 2 支出 - 10.00 贷 210.00",
                                    "102 2024-3 - 本月合计 - 10.00 贷 210.00",
                                    "103 2024-3 31 收入 0.01 - 借 0.01",
                                    "103 2024-3 - 本月合计 0.01 - 借 0.01",
                                }));
        QCOMPARE(book.system(), QStringLiteral("2024-4 2024-04-01 2024-04-30 1 2024-01-01"));
    }

    // When books start in December, the opening rows sit in 2024-11, the month before. Closing
    // December writes a 2025-1 期初余额 row only for accounts whose balance is not zero. Account 102
    // goes from 贷 200 to 借 300 after a receipt of 500, and is carried as 借 300. Accounts 103 (50
    // in, 50 out) and 104 (5 - 5) end at 平, so they get no 2025-1 row.
    void decemberCarriesEveryNonZeroBalanceIntoTheNextYear() {
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("101", "现金");
        book.addAccount("102", "工行");
        book.addAccount("103", "农行");
        book.addAccount("104", "建行");
        book.addOpening("101", "借", "-30"); // kept as typed, and carried as stored
        book.addOpening("102", "贷", "200");
        book.addOpening("104", "借", "5");
        QVERIFY(!StartBooks::start(book.db(), {2024, 12}));
        book.receipt("102", {2024, 12, 1}, "500");
        book.receipt("103", {2024, 12, 2}, "50");
        book.payment("103", {2024, 12, 2}, "50");
        book.payment("104", {2024, 12, 9}, "5");
        close(book, {2024, 12});
        QCOMPARE(book.ledger(), (QStringList{
                                    "101 2024-11 - 期初余额 - - 借 -30.00 期初",
                                    "101 2025-1 - 期初余额 - - 借 -30.00 期初",
                                    "102 2024-11 - 期初余额 - - 贷 200.00 期初",
                                    "102 2024-12 1 收入 500.00 - 借 300.00",
                                    "102 2024-12 - 本月合计 500.00 - 借 300.00",
                                    "102 2025-1 - 期初余额 - - 借 300.00 期初",
                                    "103 2024-12 2 收入 50.00 - 借 50.00",
                                    "103 2024-12 2 支出 - 50.00 平 -",
                                    "103 2024-12 - 本月合计 50.00 50.00 平 -",
                                    "104 2024-11 - 期初余额 - - 借 5.00 期初",
                                    "104 2024-12 9 支出 - 5.00 平 -",
                                    "104 2024-12 - 本月合计 - 5.00 平 -",
                                }));
        // A December closing rolls over to January of the next year, 2025-1, ending 2025-01-31.
        // The start day stays 2024-12-01.
        QCOMPARE(book.system(), QStringLiteral("2025-1 2025-01-01 2025-01-31 1 2024-12-01"));
    }

    // The two January rows check the leap rule. 2000 is divisible by 400, so its February ends on
    // the 29th. 2100 is divisible by 100 but not by 400, so its February ends on the 28th.
    void closingAMonthWithoutBillsOnlyMovesThePeriod_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("system");
        QTest::newRow("January 2000 to a leap February")
            << 2000 << 1 << "2000-2 2000-02-01 2000-02-29 1 2000-01-01";
        QTest::newRow("January 2100 to a common February")
            << 2100 << 1 << "2100-2 2100-02-01 2100-02-28 1 2100-01-01";
        QTest::newRow("March to April") << 2024 << 3 << "2024-4 2024-04-01 2024-04-30 1 2024-03-01";
        QTest::newRow("November to December") << 2024 << 11 << "2024-12 2024-12-01 2024-12-31 1 2024-11-01";
    }
    // With no bills, the ledger after closing equals the opening ledger: no 本月合计 rows are written
    // and, since none of these months is December, no rows are carried. Only the system period
    // moves.
    void closingAMonthWithoutBillsOnlyMovesThePeriod() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, system);
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {year, month});
        const QStringList opening = book.ledger();
        close(book, {year, month});
        QCOMPARE(book.ledger(), opening);
        QCOMPARE(book.system(), system);
    }

    // Bills are ordered by day first, so the 4th-day bill comes first even though it was entered
    // last. Bills on the same day keep the order they were entered in, not receipts before
    // payments. Traced: 1, then 1 - 100 = 贷 99, then -99 + 300 = 借 201.
    void aDaysBillsFollowTheirEntryOrder() {
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, 5});
        book.payment("103", {2024, 5, 5}, "100", "先付");
        book.receipt("103", {2024, 5, 5}, "300", "后收");
        book.receipt("103", {2024, 5, 4}, "1", "补录前一天");
        close(book, {2024, 5});
        QCOMPARE(book.ledger().filter(QStringLiteral("103 ")),
                 (QStringList{
                     "103 2024-5 4 补录前一天 1.00 - 借 1.00",
                     "103 2024-5 5 先付 - 100.00 贷 99.00",
                     "103 2024-5 5 后收 300.00 - 借 201.00",
                     "103 2024-5 - 本月合计 301.00 100.00 借 201.00",
                 }));
    }

    // Before the February closing, three stale rows are planted: a February row with an empty
    // description, a February 本月合计, and a 2025-1 opening. The closing leaves none of them. A bill
    // saved with an empty description shows as "-" in its row.
    void rowsAnEarlierClosingLeftAreReplaced() {
        // Rows of this month or later years (also a bill row without a description) would
        // otherwise stand twice.
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, 1});
        close(book, {2024, 1});
        book.addLedgerRow("101", 2024, 2, "", "借", "1");
        book.addLedgerRow("101", 2024, 2, "本月合计", "借", "1");
        book.addLedgerRow("101", 2025, 1, "期初余额", "借", "1", true);
        book.receipt("101", {2024, 2, 3}, "10", "");
        close(book, {2024, 2});
        QCOMPARE(book.ledger().filter(QStringLiteral("101 ")),
                 (QStringList{
                     "101 2024-1 - 期初余额 - - 借 1000.00 期初",
                     "101 2024-2 3 - 10.00 - 借 1010.00",
                     "101 2024-2 - 本月合计 10.00 - 借 1010.00",
                 }));
    }

    // The second row starts the books at 2024-3 but asks to close month 2, which is refused with
    // the period-changed message.
    void refusalsChangeNothing_data() {
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("message");
        QTest::newRow("books not started") << false << 1 << MonthEndClosing::NotStarted;
        QTest::newRow("period moved by another program")
            << true << 2 << "系统提示：会计期间已经改变，请重新运行本系统！";
    }
    // The ledger and the system row are captured before the refused closing and compared after it,
    // so any partial write would show.
    void refusalsChangeNothing() {
        QFETCH(bool, started);
        QFETCH(int, month);
        QFETCH(QString, message);
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("101", "现金");
        book.addOpening("101", "借", "1");
        if (started)
            QVERIFY(!StartBooks::start(book.db(), {2024, 3}));
        book.receipt("101", {2024, 3, 3}, "5");
        const QStringList ledger = book.ledger();
        const QString system = book.system();
        const Verdict refusal = MonthEndClosing::close(book.db(), {2024, month});
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(book.ledger(), ledger);
        QCOMPARE(book.system(), system);
    }

    // December is closed so the year-end carry is also in play. The trigger refuses only the
    // insert of 102's 本月合计, so by then account 101's rows are already written. close then throws
    // DbError, and the ledger and system row matching their snapshots show that 101's rows were
    // rolled back too.
    void aFailureHalfWayChangesNothing() {
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, 12});
        book.receipt("101", {2024, 12, 5}, "300");
        book.receipt("102", {2024, 12, 5}, "300");
        // The second account's total fails after the first account's rows were written.
        RefusedWrites::refuse(book.db(), QStringLiteral("INSERT"), QStringLiteral("Taccdet"),
                              QStringLiteral("NEW.Faccnumb = '102' AND NEW.Fdesc = '本月合计'"));
        const QStringList ledger = book.ledger();
        const QString system = book.system();
        QVERIFY_THROWS_EXCEPTION(DbError, MonthEndClosing::close(book.db(), {2024, 12}));
        QCOMPARE(book.ledger(), ledger);
        QCOMPARE(book.system(), system);
    }

    // Progress is reported on a scale of 10000. With two accounts, the per-account steps are 200
    // and 300, and the end reports 10000. December adds two more steps, 400 and 500, for the
    // second loop over the same two accounts. With no account, only the final 10000 is reported.
    void progressStepsPerAccountAndLoop_data() {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("month");
        QTest::addColumn<QList<int>>("positions");
        QTest::newRow("two accounts") << 2 << 5 << QList<int>{200, 300, 10000};
        QTest::newRow("two accounts in December") << 2 << 12 << QList<int>{200, 300, 400, 500, 10000};
        QTest::newRow("no account") << 0 << 5 << QList<int>{10000};
    }
    void progressStepsPerAccountAndLoop() {
        QFETCH(int, accounts);
        QFETCH(int, month);
        QFETCH(QList<int>, positions);
        TempDatabase t;
        BookFixture book(t);
        for (int a = 0; a < accounts; ++a)
            book.addAccount(QString::number(101 + a), QStringLiteral("账户"));
        QVERIFY(!StartBooks::start(book.db(), {2024, month}));
        QList<int> reported;
        QVERIFY(!MonthEndClosing::close(book.db(), {2024, month}, [&](int p) { reported << p; }));
        QCOMPARE(reported, positions);
    }

    // The steps rise by 100 from 200, so the 98th step (index 97) is 9900 and the 99th is 10000.
    // The remaining 21 of the 120 accounts add no report, and the final 10000 makes 100 reports in
    // all.
    void theBarIsFullBeforeTheHundredthAccount() {
        TempDatabase t;
        BookFixture book(t);
        for (int a = 0; a < 120; ++a)
            book.addAccount(QString::number(1000 + a), QStringLiteral("账户"));
        QVERIFY(!StartBooks::start(book.db(), {2024, 4}));
        QList<int> reported;
        QVERIFY(!MonthEndClosing::close(book.db(), {2024, 4}, [&](int p) { reported << p; }));
        QCOMPARE(reported.size(), 100); // 99 steps, then the end
        QCOMPARE(reported.at(97), 9900);
        QCOMPARE(reported.at(98), 10000);
        QCOMPARE(reported.last(), 10000);
    }
};

TESVOR_TEST_MAIN(TestMonthEndClosing)
#include "test_month_end_closing.moc"
