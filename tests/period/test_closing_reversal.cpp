// Closing reversal over small books: what it removes and keeps, the restored period, closing the
// month again, the refusal from the first period, and that a reversal is all or nothing.
#include "period/ClosingReversal.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/RefusedWrites.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// 101 opens at 借 1,000.00, 102 has no opening balance; bills in every month from the first.
void startBooks(BookFixture& book, AccountingPeriod first) {
    // StartBooks::start returns a falsy result on success, so any refusal fails the test right
    // here.
    book.addAccount("101", "现金");
    book.addAccount("102", "工行");
    book.addOpening("101", "借", "1000");
    QVERIFY(!StartBooks::start(book.db(), first));
}

void closeThrough(BookFixture& book, AccountingPeriod from, AccountingPeriod last) {
    // next() lets the loop cross a year end, so December is followed by January. Both bounds are
    // closed; a failure returns from this helper only, and the later months stay open.
    for (AccountingPeriod p = from; p <= last; p = p.next()) {
        const Verdict refusal = MonthEndClosing::close(book.db(), p);
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
    }
}

void reverse(BookFixture& book, AccountingPeriod period) {
    // Reverses the closing that led to `period`, the period now open. The period must match the
    // open one, or the reversal is refused.
    const Verdict refusal = ClosingReversal::reverse(book.db(), period);
    QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
}
} // namespace

class TestClosingReversal : public QObject {
    Q_OBJECT
private slots:
    void reversingFromMarchRemovesFebruary_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("lastDay");
        // February's last day depends on the year, so the restored period end is checked for both
        // kinds of year.
        QTest::newRow("leap year") << 2024 << "29";
        QTest::newRow("common year") << 2023 << "28";
    }
    void reversingFromMarchRemovesFebruary() {
        QFETCH(int, year);
        QFETCH(QString, lastDay);
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {year, 2});
        book.receipt("101", {year, 2, 3}, "10");
        book.payment("102", {year, 2, 4}, "4");
        closeThrough(book, {year, 2}, {year, 2});
        reverse(book, {year, 3});
        // Only the opening row, dated the month before the first period, survives. 102 has no
        // opening balance, so it has no row at all.
        QCOMPARE(book.ledger(),
                 QStringList{QStringLiteral("101 %1-1 - 期初余额 - - 借 1000.00 期初").arg(year)});
        QCOMPARE(book.system(), QStringLiteral("%1-2 %1-02-01 %1-02-%2 1 %1-02-01").arg(year).arg(lastDay));
    }

    void reversingFromJanuaryRemovesTheCarriedOpeningRows() {
        TempDatabase t;
        BookFixture book(t);
        // Starting in November lets the closings cross the year end, so reversing from January
        // must also undo what the year end carried.
        startBooks(book, {2024, 11});
        book.receipt("101", {2024, 11, 3}, "10");
        book.receipt("101", {2024, 12, 3}, "20");
        book.receipt("102", {2024, 12, 9}, "5");
        closeThrough(book, {2024, 11}, {2024, 12});
        reverse(book, {2025, 1});
        // December's rows and the carried January opening rows are gone, while October's opening
        // and November's rows stay.
        QCOMPARE(book.ledger(), (QStringList{
                                    "101 2024-10 - 期初余额 - - 借 1000.00 期初",
                                    "101 2024-11 3 收入 10.00 - 借 1010.00",
                                    "101 2024-11 - 本月合计 10.00 - 借 1010.00",
                                }));
        QCOMPARE(book.system(), QStringLiteral("2024-12 2024-12-01 2024-12-31 1 2024-11-01"));
    }

    void closingAgainRebuildsTheSameRowsOrTheRevisedOnes() {
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, 11});
        book.receipt("101", {2024, 11, 3}, "10");
        book.receipt("101", {2024, 12, 3}, "20");
        book.payment("102", {2024, 12, 9}, "5", "");
        closeThrough(book, {2024, 11}, {2025, 1});
        const QStringList closed = book.ledger();
        // Reversals go back one open period at a time: February to January, then to December.
        reverse(book, {2025, 2});
        reverse(book, {2025, 1});
        reverse(book, {2024, 12});
        closeThrough(book, {2024, 11}, {2025, 1});
        QCOMPARE(book.ledger(), closed);

        reverse(book, {2025, 2});
        reverse(book, {2025, 1});
        // Changing the amount while December is open shows that closing again uses the revised
        // bill, not the rows it built before.
        book.db().execute(QStringLiteral("UPDATE Trecpaybill SET Fcred = 700 WHERE Faccnumb = '102'"));
        closeThrough(book, {2024, 12}, {2025, 1});
        // The filter keeps only lines that start with "102 ", so 101's unchanged rows do not
        // affect the compare.
        QCOMPARE(book.ledger().filter(QStringLiteral("102 ")), (QStringList{
                                                                   "102 2024-12 9 - - 7.00 贷 7.00",
                                                                   "102 2024-12 - 本月合计 - 7.00 贷 7.00",
                                                                   "102 2025-1 - 期初余额 - - 贷 7.00 期初",
                                                               }));
    }

    void reversingAMonthWithoutBillsMovesOnlyThePeriod() {
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, 4});
        closeThrough(book, {2024, 4}, {2024, 5});
        const QStringList ledger = book.ledger();
        reverse(book, {2024, 6});
        QCOMPARE(book.ledger(), ledger);
        // Reversing June only moves the period back to May; the ledger is unchanged.
        QCOMPARE(book.system(), QStringLiteral("2024-5 2024-05-01 2024-05-31 1 2024-04-01"));
    }

    void refusalsChangeNothing_data() {
        QTest::addColumn<int>("firstMonth");
        QTest::addColumn<int>("closings");
        QTest::addColumn<int>("reverseMonth");
        QTest::addColumn<QString>("message");
        // January's opening rows sit in the first period itself: nothing could restore them.
        QTest::newRow("first period in January") << 1 << 0 << 1 << ClosingReversal::FirstPeriod;
        QTest::newRow("first period in March") << 3 << 0 << 3 << ClosingReversal::FirstPeriod;
        // An empty message marks a row that first makes one allowed reversal and then expects the
        // first-period refusal.
        QTest::newRow("back at the first period") << 1 << 1 << 2 << "";
        // After one closing from March the open period is April, so naming March does not match
        // the open period and is refused.
        QTest::newRow("period moved by another program")
            << 3 << 1 << 3 << "系统提示：会计期间已经改变，请重新运行本系统！";
    }
    void refusalsChangeNothing() {
        QFETCH(int, firstMonth);
        QFETCH(int, closings);
        QFETCH(int, reverseMonth);
        QFETCH(QString, message);
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, firstMonth});
        book.receipt("101", {2024, firstMonth, 2}, "1");
        if (closings > 0)
            closeThrough(book, {2024, firstMonth}, {2024, firstMonth + closings - 1});
        if (message.isEmpty()) {
            // One reversal is allowed, the next one is at the first period.
            reverse(book, {2024, reverseMonth});
            reverseMonth -= 1;
            message = ClosingReversal::FirstPeriod;
        }
        // Snapshots taken just before the refused call; the refusal must leave both equal.
        const QStringList ledger = book.ledger();
        const QString system = book.system();
        const Verdict refusal = ClosingReversal::reverse(book.db(), {2024, reverseMonth});
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(book.ledger(), ledger);
        QCOMPARE(book.system(), system);
    }

    // The record alone cannot be trusted: without its first period, or named behind a ledger that
    // has moved on, a reversal would delete opening rows nothing could restore.
    void reversalsThatWouldDeleteOpeningRowsAreRefused_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("closedThrough"); // empty: nothing closed
        // SQL run after the setup, putting the period record out of step with the ledger.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("reversals"); // all but the last succeed
        QTest::newRow("January start without its first period")
            << "2024-01"
            << ""
            << "UPDATE Tsystem SET Fbegdate = NULL" << QStringList{"2024-01"};
        QTest::newRow("back to a January start without its first period")
            << "2024-01"
            << "2024-01"
            << "UPDATE Tsystem SET Fbegdate = NULL" << QStringList{"2024-02", "2024-01"};
        // After closing November and December, January 2025 is open. The record is then set back
        // to June 2024, behind the rows carried over the year end.
        QTest::newRow("record moved back behind a carried year")
            << "2024-11"
            << "2024-12"
            << "UPDATE Tsystem SET Faccyea = 2024, Faccmon = 6, Faccsdate = '2024-06-01', "
               "Faccedate = '2024-06-30', Fbegdate = '2024-01-01'"
            << QStringList{"2024-06"};
    }
    void reversalsThatWouldDeleteOpeningRowsAreRefused() {
        QFETCH(QString, first);
        QFETCH(QString, closedThrough);
        QFETCH(QString, damage);
        QFETCH(QStringList, reversals);
        TempDatabase t;
        BookFixture book(t);
        const AccountingPeriod start = *AccountingPeriod::parse(first);
        startBooks(book, start);
        // The bill lies on the second day of the first period.
        book.receipt("101", start.firstDay().addDays(1), "1");
        if (!closedThrough.isEmpty())
            closeThrough(book, start, *AccountingPeriod::parse(closedThrough));
        book.db().execute(damage);
        for (int i = 0; i + 1 < reversals.size(); ++i)
            reverse(book, *AccountingPeriod::parse(reversals[i]));
        const QStringList ledger = book.ledger();
        const QString system = book.system();
        const Verdict refusal =
            ClosingReversal::reverse(book.db(), *AccountingPeriod::parse(reversals.last()));
        QVERIFY(refusal);
        QCOMPARE(refusal->message, ClosingReversal::WouldDeleteOpening);
        QCOMPARE(book.ledger(), ledger);
        // The opening rows must still be there after the refusal.
        QVERIFY(!ledger.filter(QStringLiteral("期初余额")).isEmpty());
        QCOMPARE(book.system(), system);
    }

    void booksNotStartedAreRefused() {
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("101", "现金");
        book.addOpening("101", "借", "1");
        // No StartBooks::start is called, so there is no open period to reverse from.
        const Verdict refusal = ClosingReversal::reverse(book.db(), {2024, 3});
        QVERIFY(refusal);
        QCOMPARE(refusal->message, ClosingReversal::NotStarted);
        // The opening row of books not started has no period yet.
        QCOMPARE(book.ledger(), QStringList{"101 - - 期初余额 - - 借 1.00"});
    }

    void aFailureHalfWayChangesNothing() {
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, 11});
        book.receipt("101", {2024, 12, 3}, "20");
        closeThrough(book, {2024, 11}, {2024, 12});
        // Makes every UPDATE of Tsystem fail, so the reversal fails partway and throws instead of
        // returning a refusal.
        RefusedWrites::refuse(book.db(), QStringLiteral("UPDATE"), QStringLiteral("Tsystem"));
        const QStringList ledger = book.ledger();
        QVERIFY_THROWS_EXCEPTION(DbError, ClosingReversal::reverse(book.db(), {2025, 1}));
        // The ledger and the period both match their state before the call, so no change from the
        // failed reversal stays in the database.
        QCOMPARE(book.ledger(), ledger);
        QCOMPARE(book.system(), QStringLiteral("2025-1 2025-01-01 2025-01-31 1 2024-11-01"));
    }

    void progressMovesThroughItsSteps() {
        TempDatabase t;
        BookFixture book(t);
        startBooks(book, {2024, 4});
        closeThrough(book, {2024, 4}, {2024, 4});
        QList<int> reported;
        QVERIFY(!ClosingReversal::reverse(book.db(), {2024, 5}, [&](int p) { reported << p; }));
        // For this book the callback is called exactly four times, with rising values ending at
        // 10000.
        QCOMPARE(reported, (QList<int>{1000, 2000, 3000, 10000}));
    }
};

TESVOR_TEST_MAIN(TestClosingReversal)
#include "test_closing_reversal.moc"
