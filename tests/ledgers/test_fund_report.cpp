// The fund report over small books: where each account's opening balance comes from for closed,
// current and later months, the month's receipts and payments, and empty zeros.
#include "data/Statement.h"
#include "ledgers/FundReport.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Builds the report for `month` while `current` is the signed-in period, then reads back the
// stored rows as "number opening receipts payments closing", with "-" for an empty amount and a
// credit balance shown as negative.
QStringList report(BookFixture& book, AccountingPeriod month, AccountingPeriod current) {
    FundReport::build(book.db(), month, current);
    return book.fundReport();
}

// Closes each month from `from` through `last` inclusive; next() steps across the year end, so
// November 2024 to January 2025 closes three months. Each close must return a false result, and a
// failed check ends this helper and fails the test.
void close(BookFixture& book, AccountingPeriod from, AccountingPeriod last) {
    for (AccountingPeriod p = from; p <= last; p = p.next())
        QVERIFY(!MonthEndClosing::close(book.db(), p));
}

// Four accounts of books started in November 2024: 101 opens at 借 1,000.00, 102 at 贷 500.00,
// 103 and 104 have no opening balance. 101 and 103 have bills in November and January, 104 none.
void makeBook(BookFixture& book) {
    book.addAccount("101", "现金");
    book.addAccount("102", "工行");
    book.addAccount("103", "农行");
    book.addAccount("104", "建行");
    // Openings are entered before the books start; 贷 500 is later reported as -500.00.
    book.addOpening("101", "借", "1000");
    book.addOpening("102", "贷", "500");
    QVERIFY(!StartBooks::start(book.db(), {2024, 11}));
    book.receipt("101", {2024, 11, 1}, "100");
    book.payment("101", {2024, 11, 30}, "40");
    book.receipt("103", {2024, 11, 15}, "300");
    book.payment("103", {2024, 11, 16}, "300");
    // No bills fall in December, so that month shows only balances carried over; 101 ends January
    // at 1060 + 1 = 1061.
    book.receipt("101", {2025, 1, 1}, "1");
    // 103 nets to zero in November (300 in, 300 out) and ends January at -2.00.
    book.payment("103", {2025, 1, 31}, "2");
}
} // namespace

class TestFundReport : public QObject {
    Q_OBJECT
private slots:
    // Each row lists the accounts in order with the November arithmetic for 101: 1000 + 100 - 40 =
    // 1060. 103's zero closing and 104's missing balance both show as "-".
    void monthsOfAClosedBook_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("rows");
        // Closed through January 2025; current period February 2025.
        QTest::newRow("the first month: the opening rows in October")
            << 2024 << 11
            << QStringList{"101 1000.00 100.00 40.00 1060.00", "102 -500.00 - - -500.00",
                           "103 - 300.00 300.00 -", "104 - - - -"};
        // December's opening is November's closing, so 101 starts and ends at 1060.00.
        QTest::newRow("a month without bills: the totals of the month before")
            << 2024 << 12
            << QStringList{"101 1060.00 - - 1060.00", "102 -500.00 - - -500.00", "103 - - - -",
                           "104 - - - -"};
        QTest::newRow("January: the opening rows the December closing carried")
            << 2025 << 1
            << QStringList{"101 1060.00 1.00 - 1061.00", "102 -500.00 - - -500.00", "103 - - 2.00 -2.00",
                           "104 - - - -"};
        // February is the unclosed current period and has no bills; its openings are January's
        // closings, 1061.00 and -2.00.
        QTest::newRow("the current month")
            << 2025 << 2
            << QStringList{"101 1061.00 - - 1061.00", "102 -500.00 - - -500.00", "103 -2.00 - - -2.00",
                           "104 - - - -"};
        // A month before the start shows no amounts at all, not even 101's opening balance.
        QTest::newRow("before the books started")
            << 2024 << 10 << QStringList{"101 - - - -", "102 - - - -", "103 - - - -", "104 - - - -"};
    }
    void monthsOfAClosedBook() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QStringList, rows);
        TempDatabase t;
        BookFixture book(t);
        makeBook(book);
        // The closed months end one month before the current period that is passed below.
        close(book, {2024, 11}, {2025, 1});
        QCOMPARE(report(book, {year, month}, {2025, 2}), rows);
    }

    // With November current and nothing closed, later months still take the unclosed bills into
    // their openings.
    void monthsAfterTheCurrentPeriodIncludeItsUnclosedBills_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QStringList>("rows");
        // Current period November 2024, nothing closed.
        QTest::newRow("the current month")
            << 2024 << 11
            << QStringList{"101 1000.00 100.00 40.00 1060.00", "102 -500.00 - - -500.00",
                           "103 - 300.00 300.00 -", "104 - - - -"};
        // December opens at 1060.00 even though November was never closed.
        QTest::newRow("the next month") << 2024 << 12
                                        << QStringList{"101 1060.00 - - 1060.00", "102 -500.00 - - -500.00",
                                                       "103 - - - -", "104 - - - -"};
        // February 2025 includes January's bills as well, although January also comes after the
        // current period.
        QTest::newRow("across the year end")
            << 2025 << 2
            << QStringList{"101 1061.00 - - 1061.00", "102 -500.00 - - -500.00", "103 -2.00 - - -2.00",
                           "104 - - - -"};
    }
    void monthsAfterTheCurrentPeriodIncludeItsUnclosedBills() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QStringList, rows);
        TempDatabase t;
        BookFixture book(t);
        makeBook(book);
        QCOMPARE(report(book, {year, month}, {2024, 11}), rows);
    }

    // Opening 贷 500 is -500; a receipt of 500.01 gives a closing of 0.01, which turns the sign
    // positive.
    void januaryOfBooksStartedInJanuary() {
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("101", "现金");
        book.addOpening("101", "贷", "500");
        QVERIFY(!StartBooks::start(book.db(), {2024, 1}));
        book.receipt("101", {2024, 1, 31}, "500.01");
        // The month is reported while it is still current, before any closing.
        QCOMPARE(report(book, {2024, 1}, {2024, 1}), QStringList{"101 -500.00 500.01 - 0.01"});
        close(book, {2024, 1}, {2024, 1});
        // After January is closed, reporting it with February current gives the same row.
        QCOMPARE(report(book, {2024, 1}, {2024, 2}), QStringList{"101 -500.00 500.01 - 0.01"});
        // February opens at January's closing, 0.01.
        QCOMPARE(report(book, {2024, 2}, {2024, 2}), QStringList{"101 0.01 - - 0.01"});
    }

    // Account "2" is added before "10", so the two orders differ between the account table and the
    // report.
    void rowsFollowTheAccountsAndReplaceTheLastReport() {
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("2", "乙");
        book.addAccount("10", "甲");
        QVERIFY(!StartBooks::start(book.db(), {2024, 1}));
        report(book, {2024, 1}, {2024, 1});
        book.receipt("2", {2024, 2, 1}, "3");
        report(book, {2024, 2}, {2024, 1});
        // Two rows after two builds means the second build replaced the first report rather than
        // adding to it.
        QCOMPARE(book.count("Taccbal"), 2);
        // Written in the account table's order; the dataset reads them by number.
        QCOMPARE(book.fundReport(), (QStringList{"10 - - - -", "2 - 3.00 - 3.00"}));
        // Ordering by Fid shows the insertion order: "2" comes first, and the stored year and
        // month are those of the reported month, February, not the current period.
        Statement st =
            book.db().prepare(QStringLiteral("SELECT Faccnumb, Fyea, Fmon FROM Taccbal ORDER BY Fid"));
        QVERIFY(st.step());
        QCOMPARE(st.text(0), QStringLiteral("2"));
        QCOMPARE(st.integer(1), 2024);
        QCOMPARE(st.integer(2), 2);
    }
};

TESVOR_TEST_MAIN(TestFundReport)
#include "test_fund_report.moc"
