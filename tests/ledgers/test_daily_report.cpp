// The daily fund report over small books: where each day's opening balance comes from (the ledger
// of a closed month, the bills of an open one), the day's receipts and payments with their counts,
// the grouping by account type with its sums, and the carry from each day into the next over a
// randomized year.
#include "data/Statement.h"
#include "ledgers/DailyReport.h"
#include "ledgers/FundReport.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QRandomGenerator>

namespace {
// Zero prints as "-", so a day with no bills reads "-/0" and an account without an opening shows
// "-".
QString amount(Money m) {
    return m.isZero() ? QStringLiteral("-") : m.toPlainString();
}

// "number opening receipts/count payments/count closing"; a sum row is named instead of numbered.
QString describe(const DailyReportRow& r) {
    return QStringLiteral("%1 %2 %3/%4 %5/%6 %7")
        .arg(r.kind == DailyReportRow::Kind::Account ? r.number : r.name, amount(r.opening),
             amount(r.receipts), QString::number(r.receiptCount), amount(r.payments),
             QString::number(r.paymentCount), amount(r.closing));
}

QStringList describeAll(const QList<DailyReportRow>& rows) {
    QStringList lines;
    for (const DailyReportRow& r : rows)
        lines << describe(r);
    return lines;
}

// Keeps only account rows, so the expected lists ignore the subtotal and total rows.
QStringList accountRows(BookFixture& book, QDate day, AccountingPeriod current) {
    QStringList lines;
    for (const DailyReportRow& r : DailyReport::rows(book.db(), day, current))
        if (r.kind == DailyReportRow::Kind::Account)
            lines << describe(r);
    return lines;
}

// Closes each month from `from` through `last` inclusive, in order; every close must succeed.
void close(BookFixture& book, AccountingPeriod from, AccountingPeriod last) {
    for (AccountingPeriod p = from; p <= last; p = p.next())
        QVERIFY(!MonthEndClosing::close(book.db(), p));
}

// Books started in November 2024: cash 101 opens at 借 1,000.00, bank 201 at 借 5,000.00.
// November and December are closed by the tests that need it; the current period is then January.
void makeBook(BookFixture& book) {
    book.addAccount("101", "现金", "现金");
    book.addAccount("201", "工行", "银行存款");
    book.addOpening("101", "借", "1000");
    book.addOpening("201", "借", "5000");
    QVERIFY(!StartBooks::start(book.db(), {2024, 11}));
    // Account 101 traced: 1000 + 100 + 25.50 − 40 = 1085.50 after Nov 1; −30 on the 15th gives
    // 1055.50; −10 on the 30th 1045.50; +7 on Dec 31 1052.50; −5 on Jan 1 1047.50; +2 on Feb 3
    // 1049.50. Bank 201: 5000 − 200 = 4800, then +50 on Jan 1 gives 4850.
    book.receipt("101", {2024, 11, 1}, "100");
    book.receipt("101", {2024, 11, 1}, "25.50");
    book.payment("101", {2024, 11, 1}, "40");
    book.receipt("101", {2024, 11, 15}, "-30"); // a receipt taken back
    book.payment("201", {2024, 11, 15}, "200");
    book.payment("101", {2024, 11, 30}, "10");
    book.receipt("101", {2024, 12, 31}, "7");
    book.payment("101", {2025, 1, 1}, "5");
    book.receipt("201", {2025, 1, 1}, "50");
    book.receipt("101", {2025, 2, 3}, "2");
}
} // namespace

class TestDailyReport : public QObject {
    Q_OBJECT
private slots:
    void dayBalances_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("the period's first day, several bills")
            << QDate(2024, 11, 1)
            << QStringList{"101 1000.00 125.50/2 40.00/1 1085.50", "201 5000.00 -/0 -/0 5000.00"};
        // A negative receipt still counts as one receipt and lowers the closing: 1085.50 − 30 =
        // 1055.50.
        QTest::newRow("a negative receipt")
            << QDate(2024, 11, 15)
            << QStringList{"101 1085.50 -30.00/1 -/0 1055.50", "201 5000.00 -/0 200.00/1 4800.00"};
        QTest::newRow("a day with none")
            << QDate(2024, 11, 20)
            << QStringList{"101 1055.50 -/0 -/0 1055.50", "201 4800.00 -/0 -/0 4800.00"};
        QTest::newRow("the last day of a month")
            << QDate(2024, 11, 30)
            << QStringList{"101 1055.50 -/0 10.00/1 1045.50", "201 4800.00 -/0 -/0 4800.00"};
        QTest::newRow("the first day of a month")
            << QDate(2024, 12, 1)
            << QStringList{"101 1045.50 -/0 -/0 1045.50", "201 4800.00 -/0 -/0 4800.00"};
        QTest::newRow("the year's last day")
            << QDate(2024, 12, 31)
            << QStringList{"101 1045.50 7.00/1 -/0 1052.50", "201 4800.00 -/0 -/0 4800.00"};
        QTest::newRow("across the year end")
            << QDate(2025, 1, 1)
            << QStringList{"101 1052.50 -/0 5.00/1 1047.50", "201 4800.00 50.00/1 -/0 4850.00"};
        // Feb 3 lies after the current period in both runs, so its balance comes from the bills.
        QTest::newRow("a day after the current period")
            << QDate(2025, 2, 3)
            << QStringList{"101 1047.50 2.00/1 -/0 1049.50", "201 4850.00 -/0 -/0 4850.00"};
        // Before the books start every amount is zero and prints as "-".
        QTest::newRow("before the books started")
            << QDate(2024, 10, 31) << QStringList{"101 - -/0 -/0 -", "201 - -/0 -/0 -"};
    }
    // The same days whether November and December are closed (read from the ledger) or not.
    void dayBalances() {
        QFETCH(QDate, day);
        QFETCH(QStringList, rows);
        TempDatabase t;
        BookFixture book(t);
        makeBook(book);
        // First with November current and nothing closed, then with both months closed and January
        // current; the rows must be identical.
        QCOMPARE(accountRows(book, day, {2024, 11}), rows);
        close(book, {2024, 11}, {2024, 12});
        QCOMPARE(accountRows(book, day, {2025, 1}), rows);
    }

    // A closed month is the ledger's: a bill changed behind the closing does not move its days.
    void closedDaysReadTheLedger() {
        TempDatabase t;
        BookFixture book(t);
        makeBook(book);
        close(book, {2024, 11}, {2024, 12});
        // Rewrites the Nov 1 bills after the closing; the Nov 1 row and the carry into Nov 2 must
        // still show the ledger's 1085.50.
        book.db().execute(QStringLiteral("UPDATE Trecpaybill SET Fdebi = 99900 WHERE Fdate = '2024-11-01'"));
        QCOMPARE(accountRows(book, {2024, 11, 1}, {2025, 1}).first(), "101 1000.00 125.50/2 40.00/1 1085.50");
        QCOMPARE(accountRows(book, {2024, 11, 2}, {2025, 1}).first(), "101 1085.50 -/0 -/0 1085.50");
    }

    void rowsAreGroupedByTypeWithTheirSums() {
        TempDatabase t;
        BookFixture book(t);
        // Added out of number order; the report sorts accounts by number within each type, cash
        // before bank.
        book.addAccount("202", "农行", "银行存款");
        book.addAccount("102", "备用金", "现金");
        book.addAccount("201", "工行", "银行存款");
        book.addAccount("101", "现金", "现金");
        book.addOpening("101", "借", "300");
        // A 贷 opening reads as negative, so 102 opens at −20.00.
        book.addOpening("102", "贷", "20");
        book.addOpening("201", "借", "1000");
        QVERIFY(!StartBooks::start(book.db(), {2024, 3}));
        book.receipt("101", {2024, 3, 5}, "10");
        book.payment("202", {2024, 3, 5}, "400");
        book.receipt("201", {2024, 3, 6}, "1");
        // Cash subtotal opens 300 − 20 = 280 and closes 290; bank 1000 + 0 − 400 = 600; the total
        // opens 1280 and closes 290 + 600 = 890.
        const QStringList all{"101 300.00 10.00/1 -/0 310.00",
                              "102 -20.00 -/0 -/0 -20.00",
                              "现金小计 280.00 10.00/1 -/0 290.00",
                              "201 1000.00 -/0 -/0 1000.00",
                              "202 - -/0 400.00/1 -400.00",
                              "银行存款小计 1000.00 -/0 400.00/1 600.00",
                              "货币资金合计 1280.00 10.00/1 400.00/1 890.00"};
        QCOMPARE(describeAll(DailyReport::rows(book.db(), {2024, 3, 5}, {2024, 3})), all);
        // Hiding the idle accounts leaves the sums of every account.
        QCOMPARE(describeAll(DailyReport::rows(book.db(), {2024, 3, 5}, {2024, 3}, true)),
                 (QStringList{all[0], all[2], all[4], all[5], all[6]}));
    }

    void cashWarnings_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("limit"); // cents; null: none
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QString>("warning");
        QTest::newRow("under the limit") << "现金" << QVariant(50000) << "499.99"
                                         << "";
        QTest::newRow("at the limit") << "现金" << QVariant(50000) << "500"
                                      << "";
        // The limit comparison is strict: 500.00 at a limit of 500.00 gives no warning, 500.01
        // does.
        QTest::newRow("over the limit") << "现金" << QVariant(50000) << "500.01"
                                        << "库存现金 500.01 超过限额 500.00";
        QTest::newRow("no limit") << "现金" << QVariant() << "99999"
                                  << "";
        // A zero limit is a real limit, unlike a null one, so one cent over warns.
        QTest::newRow("a zero limit") << "现金" << QVariant(0) << "0.01"
                                      << "库存现金 0.01 超过限额 0.00";
        // A negative cash balance gets its own message instead of the limit's.
        QTest::newRow("negative cash") << "现金" << QVariant(50000) << "-0.01"
                                       << "库存现金为负数：-0.01";
        // Only cash-type accounts are warned about; a negative bank balance yields an empty
        // warning.
        QTest::newRow("a negative bank balance") << "银行存款" << QVariant() << "-1"
                                                 << "";
    }
    void cashWarnings() {
        QFETCH(QString, type);
        QFETCH(QVariant, limit);
        QFETCH(QString, closing);
        QFETCH(QString, warning);
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("1", "甲", type);
        // The one account is the only row, so this sets its limit in cents, or binds an empty
        // QVariant for the "no limit" rows.
        book.db().prepare(QStringLiteral("UPDATE Taccount SET Flimit = ?")).bindAll({limit}).run();
        QVERIFY(!StartBooks::start(book.db(), {2024, 3}));
        // With no opening, the day's single receipt is the closing, including the negative
        // "-0.01".
        book.receipt("1", {2024, 3, 5}, closing);
        DailyReport::build(book.db(), {2024, 3, 5}, {2024, 3});
        // Fkind 0 marks an account row; the one account is the only such row.
        Statement st = book.db().prepare(QStringLiteral("SELECT Fwarn FROM Tdaybal WHERE Fkind = 0"));
        QVERIFY(st.step());
        QCOMPARE(st.text(0), warning);
    }

    void buildWritesTheRowsInOrder() {
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("201", "工行", "银行存款");
        book.addAccount("101", "现金", "现金");
        QVERIFY(!StartBooks::start(book.db(), {2024, 3}));
        book.receipt("101", {2024, 3, 5}, "10");
        // Building the 4th and then the 5th leaves only the 5th's rows, so each build replaces the
        // table's contents.
        DailyReport::build(book.db(), {2024, 3, 4}, {2024, 3});
        DailyReport::build(book.db(), {2024, 3, 5}, {2024, 3});
        Statement st =
            book.db().prepare(QStringLiteral("SELECT Fdate, Fkind, Faccnumb, Faccname, Fbegamou, Frecamou, "
                                             "Freccount, Fteramou FROM Tdaybal ORDER BY Fid"));
        QStringList lines;
        while (st.step()) {
            QStringList cells;
            for (int c = 0; c < 8; ++c)
                cells << (st.isNull(c) ? QStringLiteral("-") : st.text(c));
            lines << cells.join(u' ');
        }
        // Amounts are in cents (1000 is 10.00) and an absent amount is stored as NULL; rows run
        // account, its type's subtotal (kind 1), then the grand total (kind 2).
        QCOMPARE(lines,
                 (QStringList{"2024-03-05 0 101 现金 - 1000 1 1000", "2024-03-05 1 - 现金小计 - 1000 1 1000",
                              "2024-03-05 0 201 工行 - - - -", "2024-03-05 1 - 银行存款小计 - - - -",
                              "2024-03-05 2 - 货币资金合计 - 1000 1 1000"}));
    }

    // A randomized year from the books' start in November through the next December, closed up to
    // the next August: each day opens at the closing of the day before, and each month's last day
    // closes at the fund report's balance of that month, in closed, current and later months alike.
    void balancesCarryFromDayToDayOverAYear() {
        TempDatabase t;
        BookFixture book(t);
        const QStringList accounts{"101", "102", "201"};
        book.addAccount("101", "现金", "现金");
        book.addAccount("102", "备用金", "现金");
        book.addAccount("201", "工行", "银行存款");
        book.addOpening("101", "借", "1200");
        book.addOpening("201", "贷", "300.45");
        const AccountingPeriod first{2024, 11};
        QVERIFY(!StartBooks::start(book.db(), first));
        // A fixed seed makes the year of bills the same on every run.
        QRandomGenerator random(20241101);
        for (QDate day = first.firstDay(); day <= QDate(2025, 12, 31); day = day.addDays(1)) {
            const int bills = int(random.bounded(4));
            for (int b = 0; b < bills; ++b) {
                const QString account = accounts.at(int(random.bounded(accounts.size())));
                // The upper bound is exclusive, so amounts run from −50.00 to 1999.99 and either
                // kind of bill may be negative.
                const QString value = Money::fromCents(random.bounded(-5000, 200000)).toPlainString();
                if (random.bounded(2) == 0)
                    book.receipt(account, day, value);
                else
                    book.payment(account, day, value);
            }
        }
        const AccountingPeriod current{2025, 9};
        // Closes November 2024 through August 2025, leaving September current and October to
        // December after it.
        close(book, first, current.previous());

        QHash<QString, Money> closingBefore;
        // Seeds each row's expected opening with the first day's own openings, keyed by name,
        // which account and sum rows do not share here.
        for (const DailyReportRow& r : DailyReport::rows(book.db(), first.firstDay(), current))
            closingBefore.insert(r.name, r.opening);
        for (QDate day = first.firstDay(); day <= QDate(2025, 12, 31); day = day.addDays(1)) {
            const QList<DailyReportRow> rows = DailyReport::rows(book.db(), day, current);
            for (const DailyReportRow& r : rows) {
                QVERIFY2(r.opening == closingBefore.value(r.name),
                         qPrintable(day.toString(Qt::ISODate) + u' ' + describe(r)));
                // Each row, sums included, must close at its opening plus receipts minus payments
                // before that closing becomes the next day's expected opening.
                QCOMPARE(r.closing, r.opening + r.receipts - r.payments);
                closingBefore.insert(r.name, r.closing);
            }
            // On a month's last day the account closings must equal the fund report's closings for
            // that month, both listed in account-number order.
            if (day == AccountingPeriod::containing(day).lastDay()) {
                FundReport::build(book.db(), AccountingPeriod::containing(day), current);
                QStringList daily;
                for (const DailyReportRow& r : rows)
                    if (r.kind == DailyReportRow::Kind::Account)
                        daily << r.number + u' ' + amount(r.closing);
                Statement st = book.db().prepare(
                    QStringLiteral("SELECT Faccnumb, Fteramou FROM Taccbal ORDER BY Faccnumb"));
                QStringList monthly;
                while (st.step())
                    monthly << st.text(0) + u' ' + amount(Money::fromCents(st.integer(1)));
                QCOMPARE(daily, monthly);
            }
        }
    }
};

TESVOR_TEST_MAIN(TestDailyReport)
#include "test_daily_report.moc"
