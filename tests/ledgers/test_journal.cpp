// The journal over a small book: which stored rows a range copies, when the current period's
// bills follow and from which balance their running balance starts, and the query's checks.
#include "ledgers/Journal.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Books of 2024 started in `firstMonth`: 101 opens at 借 1,000.00 and has bills in every month up
// to the current one; 102 opens at 贷 50.00 and has bills only in the first month; closed up to
// the month before `current`.
void makeBook(BookFixture& book, int firstMonth, AccountingPeriod current) {
    // Account 101 is added before 102, so 101 comes first in the account table.
    book.addAccount("101", "现金");
    book.addAccount("102", "工行");
    book.addOpening("101", "借", "1000");
    book.addOpening("102", "贷", "50");
    // The books start in `firstMonth` of 2024, with the openings entered before they start.
    QVERIFY(!StartBooks::start(book.db(), {2024, firstMonth}));
    // 102 ends the first month at -50 + 80 = 30, a debit balance, and has no later bills.
    book.receipt("102", {2024, firstMonth, 20}, "80");
    // Each month from the first through the current one gets a 101 receipt on day 2 worth ten
    // times the month number; March gives 30.00.
    for (AccountingPeriod p{2024, firstMonth}; p <= current; p = p.next())
        book.receipt("101", p.firstDay().addDays(1), QString::number(p.month * 10));
    // Only months strictly before `current` are closed, so the current month's bills stay
    // unclosed.
    for (AccountingPeriod p{2024, firstMonth}; p < current; p = p.next())
        QVERIFY(!MonthEndClosing::close(book.db(), p));
}

// Builds the journal for one account and month range with `current` as the signed-in period, then
// returns the rows as "account year-month day description debit credit direction balance", with
// "-" for empty cells.
QStringList journal(BookFixture& book, QString account, int year, int startMonth, int endMonth,
                    AccountingPeriod current) {
    JournalRequest request{year, startMonth, endMonth, account, QStringLiteral("名称")};
    Journal::build(book.db(), request, current);
    return book.journal();
}
} // namespace

class TestJournal : public QObject {
    Q_OBJECT
private slots:
    // Each table row lists the expected journal as the concatenation of the blocks defined below.
    void rangesOfABookStartedInJanuary_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("startMonth");
        QTest::addColumn<int>("endMonth");
        QTest::addColumn<QStringList>("rows");
        // Current period March 2024; January and February are closed.
        const QStringList opening{"101 2024-1 - 期初余额 - - 借 1000.00"};
        // Closed months each end with a 本月合计 total row; the running balance goes 1000 + 10 = 1010,
        // then + 20 = 1030.
        const QStringList january{"101 2024-1 2 收入 10.00 - 借 1010.00",
                                  "101 2024-1 - 本月合计 10.00 - 借 1010.00"};
        const QStringList february{"101 2024-2 2 收入 20.00 - 借 1030.00",
                                   "101 2024-2 - 本月合计 20.00 - 借 1030.00"};
        // The current month has its bills but no total row; 1030 + 30 = 1060.
        const QStringList march{"101 2024-3 2 收入 30.00 - 借 1060.00"};
        // The brought-forward row carries February's closing balance, 1030, into March.
        const QStringList broughtForward{"101 2024-3 - 上期结转 - - 借 1030.00"};
        QTest::newRow("the dialog's proposal")
            << "101" << 2024 << 1 << 3 << opening + january + february + march;
        // Ending before the current month leaves out March's unclosed bills.
        QTest::newRow("closed months only") << "101" << 2024 << 1 << 2 << opening + january + february;
        // A range that starts after the first period shows neither an opening row nor a
        // brought-forward row.
        QTest::newRow("one closed month") << "101" << 2024 << 2 << 2 << february;
        // Starting in a closed month, March's bills follow February directly, with no
        // brought-forward row between them.
        QTest::newRow("from a closed month on") << "101" << 2024 << 2 << 12 << february + march;
        QTest::newRow("the current month alone") << "101" << 2024 << 3 << 3 << broughtForward + march;
        // Ranges that start at or after the current month, even in a later year, show only the
        // current month's bills after its brought-forward row.
        QTest::newRow("after the current month") << "101" << 2024 << 4 << 6 << broughtForward + march;
        QTest::newRow("a later year") << "101" << 2025 << 1 << 1 << broughtForward + march;
        // A year before the current period's year gives no rows.
        QTest::newRow("an earlier year") << "101" << 2023 << 1 << 12 << QStringList();
        // 102 has no bills in February or March, so only its carried balance appears: -50 + 80 =
        // 30, a debit.
        QTest::newRow("an account without bills since its opening row")
            << "102" << 2024 << 2 << 3 << QStringList{"102 2024-3 - 上期结转 - - 借 30.00"};
        // An account with nothing stored still gets a brought-forward row, level (平) with no
        // balance.
        QTest::newRow("an unknown account")
            << "999" << 2024 << 1 << 3 << QStringList{"999 2024-3 - 上期结转 - - 平 -"};
    }
    void rangesOfABookStartedInJanuary() {
        QFETCH(QString, account);
        QFETCH(int, year);
        QFETCH(int, startMonth);
        QFETCH(int, endMonth);
        QFETCH(QStringList, rows);
        TempDatabase t;
        BookFixture book(t);
        makeBook(book, 1, {2024, 3});
        QCOMPARE(journal(book, account, year, startMonth, endMonth, {2024, 3}), rows);
    }

    // Started in March with April current, so the opening row is dated February, the month before
    // the first period, even though January is asked for.
    void theOpeningRowSitsBeforeTheFirstPeriod() {
        TempDatabase t;
        BookFixture book(t);
        // Book start and current period are chosen so that March is the only closed month.
        makeBook(book, 3, {2024, 4});
        QCOMPARE(journal(book, "101", 2024, 1, 4, {2024, 4}), (QStringList{
                                                                  "101 2024-2 - 期初余额 - - 借 1000.00",
                                                                  "101 2024-3 2 收入 30.00 - 借 1030.00",
                                                                  "101 2024-3 - 本月合计 30.00 - 借 1030.00",
                                                                  "101 2024-4 2 收入 40.00 - 借 1070.00",
                                                              }));
        // Opening row 贷 50.00 (as typed, −50), a March receipt of 80.00.
        QCOMPARE(journal(book, "102", 2024, 4, 4, {2024, 4}),
                 QStringList{"102 2024-4 - 上期结转 - - 借 30.00"});
    }

    // No opening balance: the running balance goes 100, 0 (平), 0.01 debit, then 0.01 - 5 = -4.99,
    // shown as 贷 4.99.
    void theRunningBalanceCrossesZero() {
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("103", "农行");
        QVERIFY(!StartBooks::start(book.db(), {2024, 6}));
        book.receipt("103", {2024, 6, 1}, "100");
        book.payment("103", {2024, 6, 1}, "100");
        book.receipt("103", {2024, 6, 2}, "0.01");
        book.payment("103", {2024, 6, 30}, "5");
        book.receipt("103", {2024, 7, 1}, "99"); // after the period
        // June is the current month, so the range ends with its brought-forward row and its bills;
        // the July receipt falls outside the range.
        QCOMPARE(journal(book, "103", 2024, 1, 6, {2024, 6}), (QStringList{
                                                                  "103 2024-6 - 上期结转 - - 平 -",
                                                                  "103 2024-6 1 收入 100.00 - 借 100.00",
                                                                  "103 2024-6 1 支出 - 100.00 平 -",
                                                                  "103 2024-6 2 收入 0.01 - 借 0.01",
                                                                  "103 2024-6 30 支出 - 5.00 贷 4.99",
                                                              }));
    }

    // May nets to zero and is closed; June's payment then starts from zero, 0 - 3 = -3, shown as 贷
    // 3.00.
    void aLevelLastRowContinuesFromZero() {
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("103", "农行");
        QVERIFY(!StartBooks::start(book.db(), {2024, 5}));
        book.receipt("103", {2024, 5, 1}, "8");
        book.payment("103", {2024, 5, 2}, "8");
        book.payment("103", {2024, 6, 2}, "3");
        QVERIFY(!MonthEndClosing::close(book.db(), {2024, 5}));
        // Without an opening balance there is no 期初余额 row, and starting in a closed month gives no
        // brought-forward row before June.
        QCOMPARE(journal(book, "103", 2024, 5, 6, {2024, 6}), (QStringList{
                                                                  "103 2024-5 1 收入 8.00 - 借 8.00",
                                                                  "103 2024-5 2 支出 - 8.00 平 -",
                                                                  "103 2024-5 - 本月合计 8.00 8.00 平 -",
                                                                  "103 2024-6 2 支出 - 3.00 贷 3.00",
                                                              }));
    }

    // The first build, for 101, must leave no rows behind in the second build's result.
    void eachQueryReplacesTheLastJournal() {
        TempDatabase t;
        BookFixture book(t);
        makeBook(book, 1, {2024, 3});
        journal(book, "101", 2024, 1, 3, {2024, 3});
        // 102 from the opening 贷 50.00: the receipt of 80 turns it into a debit of 30.00.
        QCOMPARE(journal(book, "102", 2024, 1, 1, {2024, 3}), (QStringList{
                                                                  "102 2024-1 - 期初余额 - - 贷 50.00",
                                                                  "102 2024-1 20 收入 80.00 - 借 30.00",
                                                                  "102 2024-1 - 本月合计 80.00 - 借 30.00",
                                                              }));
    }

    // The books never start and the current period is default-built, so even an account with an
    // opening balance yields nothing.
    void beforeTheStartThereIsNothingToShow() {
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("101", "现金");
        book.addOpening("101", "借", "1");
        QCOMPARE(journal(book, "101", 2024, 1, 12, {}), QStringList());
    }

    // "start after end" has a valid account, so the month check alone refuses it; each refusal
    // names the box to focus.
    void queryChecks_data() {
        QTest::addColumn<int>("startMonth");
        QTest::addColumn<int>("endMonth");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("start after end") << 5 << 4 << "101"
                                         << "现金"
                                         << "系统提示：开始月份不能大于结束月份！"
                                         << "tsmon";
        // With both number and name empty, the number's message wins, so the number is checked
        // before the name.
        QTest::newRow("no account") << 1 << 3 << ""
                                    << ""
                                    << "系统提示：账户编码不能为空！"
                                    << "accnumb";
        // The check does not look the number up; an unknown number shows only as an empty name.
        QTest::newRow("unknown account") << 1 << 3 << "999"
                                         << ""
                                         << "系统提示：账户名称不能为空！"
                                         << "accname";
        // An empty message means no refusal: equal start and end months are accepted.
        QTest::newRow("one month") << 4 << 4 << "101"
                                   << "现金"
                                   << ""
                                   << "";
    }
    void queryChecks() {
        QFETCH(int, startMonth);
        QFETCH(int, endMonth);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // check() returns a Verdict that holds a value only when the request is refused.
        const Verdict refusal = JournalRequest{2024, startMonth, endMonth, number, name}.check();
        QCOMPARE(refusal.has_value(), !message.isEmpty());
        if (refusal) {
            QCOMPARE(refusal->message, message);
            QCOMPARE(refusal->focus, focus);
        }
    }

    void theDialogProposesTheYearUpToTheCurrentMonth() {
        // The proposal for March 2024 is January through March of 2024 with no account chosen.
        const JournalRequest proposed = JournalRequest::proposed({2024, 3});
        QCOMPARE(proposed.year, 2024);
        QCOMPARE(proposed.startMonth, 1);
        QCOMPARE(proposed.endMonth, 3);
        QVERIFY(proposed.accountNumber.isEmpty());
        // The caption joins number and name after "当前账户:".
        QCOMPARE(Journal::caption({2024, 1, 3, "1001", "现金"}), QStringLiteral("当前账户:1001/现金"));
    }
};

TESVOR_TEST_MAIN(TestJournal)
#include "test_journal.moc"
