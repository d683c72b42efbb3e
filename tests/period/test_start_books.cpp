// Opening balances and starting the books: the save rules of an opening balance, where the start
// puts the opening rows, the first period in the system record, the bills it deletes, and that a
// start is all or nothing and happens once.
#include "data/Dataset.h"
#include "data/Money.h"
#include "period/BooksState.h"
#include "period/MonthEndClosing.h"
#include "period/OpeningBalanceRules.h"
#include "period/StartBooks.h"
#include "records/RecordSave.h"
#include "support/BookFixture.h"
#include "support/RefusedWrites.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Accounts 101 and 102 are the ones the opening rows and bills in these tests refer to.
void addTwoAccounts(BookFixture& book) {
    book.addAccount("101", "现金");
    book.addAccount("102", "工行");
}

// The four boxes go in order (number, name, direction, balance) into the form fields accnumb,
// accname, dc and bala, and are saved with the opening-balance rules. An empty verdict means
// saved; a refusal carries a message and the field to focus. boxes needs at least four entries.
Verdict saveOpening(Dataset& rows, EntryMode mode, const QStringList& boxes) {
    const FormValues values{
        {"accnumb", boxes[0]}, {"accname", boxes[1]}, {"dc", boxes[2]}, {"bala", boxes[3]}};
    return RecordSave::save(rows, mode, OpeningBalanceRules::form(), values);
}
} // namespace

class TestStartBooks : public QObject {
    Q_OBJECT
private slots:
    // Opening rows are dated to the month before the start, except that a January start keeps them
    // in January. The last day checks month length and leap years.
    void startDatesTheOpeningRows_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("openingMonth");
        QTest::addColumn<QString>("lastDay");
        QTest::newRow("January sits in January") << 2024 << 1 << 1 << "2024-01-31";
        QTest::newRow("March sits in February") << 2024 << 3 << 2 << "2024-03-31";
        QTest::newRow("December sits in November") << 2024 << 12 << 11 << "2024-12-31";
        QTest::newRow("April ends on the 30th") << 2025 << 4 << 3 << "2025-04-30";
        // 2000 and 2400 divide by 400, so they are leap years; 2100 divides by 100 but not 400, so
        // it is not (row below).
        QTest::newRow("February 2000 is leap") << 2000 << 2 << 1 << "2000-02-29";
        QTest::newRow("February 2400 is leap") << 2400 << 2 << 1 << "2400-02-29";
        QTest::newRow("February 2100 is not") << 2100 << 2 << 1 << "2100-02-28";
    }
    void startDatesTheOpeningRows() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, openingMonth);
        QFETCH(QString, lastDay);
        TempDatabase t;
        BookFixture book(t);
        addTwoAccounts(book);
        // Amounts typed with a group separator and a negative credit are stored plainly: 1000.00
        // and -20.50.
        book.addOpening("101", "借", "1,000.00");
        book.addOpening("102", "贷", "-20.50");
        QVERIFY(!StartBooks::start(book.db(), {year, month}));
        // For a March 2024 start this gives "2024-2 -". Before a start the period columns show
        // dashes and there is no trailing 期初 (as in the unstarted ledger strings further down);
        // the start fills in year and opening month and marks the row as opening.
        const QString at = QStringLiteral("%1-%2 -").arg(year).arg(openingMonth);
        QCOMPARE(book.ledger(), (QStringList{"101 " + at + " 期初余额 - - 借 1000.00 期初",
                                             "102 " + at + " 期初余额 - - 贷 -20.50 期初"}));
        const QString first = QDate(year, month, 1).toString(Qt::ISODate);
        // For 2024, 3 the record reads "2024-3 2024-03-01 2024-03-31 1 2024-03-01": current
        // period, its first and last day, started flag, and the first period's first day.
        QCOMPARE(book.system(), QStringLiteral("%1-%2 %3 %4 1 %3").arg(year).arg(month).arg(first, lastDay));
        // The state read back from the database agrees: started, with the current and first period
        // both equal to the start month.
        const BooksState state = BooksState::read(book.db());
        QVERIFY(state.started);
        QCOMPARE(state.current, (AccountingPeriod{year, month}));
        QCOMPARE(state.first, (AccountingPeriod{year, month}));
    }

    void startDeletesEveryBillAfterSayingHowMany() {
        TempDatabase t;
        BookFixture book(t);
        addTwoAccounts(book);
        book.receipt("101", {2023, 12, 1}, "5.00");
        book.payment("102", {2024, 6, 1}, "7.00");
        book.receipt("102", {2024, 6, 2}, "9.00");
        // All three bills count, whatever their dates (December 2023 and June 2024 alike), and the
        // question quotes that number.
        QCOMPARE(StartBooks::billCount(book.db()), 3);
        QCOMPARE(StartBooks::deleteBillsQuestion(3),
                 QStringLiteral("系统提示：启用将删除现有的3张收付款单据，真的要启用吗？"));
        // Without any opening balance the start still deletes the bills and sets the period.
        // A statement line matched with the first bill: the match goes with the bills.
        book.db()
            .prepare(QStringLiteral(
                "INSERT INTO Tstatmatch (Fgroup, Fstatid, Fbillkey, Fmethod, Ftime) "
                "VALUES (1, 1, NULL, '手工', '2024-06-01 10:00:00'), "
                "(1, NULL, (SELECT min(Fkey) FROM Trecpaybill), '手工', '2024-06-01 10:00:00')"))
            .run();
        // The third argument is the count the user agreed to. It matches the three bills, so the
        // start deletes them, together with every Tstatmatch row, including the one with no bill
        // key.
        QVERIFY(!StartBooks::start(book.db(), {2024, 5}, 3));
        QCOMPARE(book.count("Trecpaybill"), 0);
        QCOMPARE(book.count("Tstatmatch"), 0);
        QCOMPARE(StartBooks::billCount(book.db()), 0);
        QVERIFY(book.ledger().isEmpty());
        // With no opening balances the ledger stays empty, but the period is still set to May,
        // which ends on the 31st.
        QCOMPARE(book.system(), QStringLiteral("2024-5 2024-05-01 2024-05-31 1 2024-05-01"));
    }

    void startEditsAnExistingSystemRow() {
        TempDatabase t;
        BookFixture book(t);
        // A system row that says not started already exists. The start must update it rather than
        // add a second row, so the count stays 1.
        book.db().execute(QStringLiteral("INSERT INTO Tsystem (Fkey, Fsysini) VALUES (1, 0)"));
        QVERIFY(!StartBooks::start(book.db(), {2024, 7}));
        QCOMPARE(book.count("Tsystem"), 1);
        QCOMPARE(book.system(), QStringLiteral("2024-7 2024-07-01 2024-07-31 1 2024-07-01"));
    }

    void secondStartIsRefusedAndChangesNothing() {
        TempDatabase t;
        BookFixture book(t);
        addTwoAccounts(book);
        book.addOpening("101", "借", "100.00");
        QVERIFY(!StartBooks::start(book.db(), {2024, 3}));
        book.receipt("101", {2024, 3, 5}, "1.00");
        const QStringList ledger = book.ledger();
        const QString system = book.system();
        // A second start, even to another period, is refused with AlreadyStarted. Ledger, record
        // and the March bill, which a start would otherwise delete, all stay as they were.
        const Verdict refusal = StartBooks::start(book.db(), {2025, 1});
        QVERIFY(refusal);
        QCOMPARE(refusal->message, StartBooks::AlreadyStarted);
        QCOMPARE(book.ledger(), ledger);
        QCOMPARE(book.system(), system);
        QCOMPARE(book.count("Trecpaybill"), 1);
    }

    // A missing or reset system record does not make a started ledger new: its closed months
    // would all become opening rows.
    void startRefusedOnAStartedLedger_data() {
        // Each damage makes the system record look unstarted. The last case also strips the ledger
        // to opening rows with no period plus one month-total row without a period, and that is
        // still refused.
        QTest::addColumn<QString>("damage");
        QTest::newRow("system record deleted") << "DELETE FROM Tsystem";
        QTest::newRow("system record says not started") << "UPDATE Tsystem SET Fsysini = 0";
        QTest::newRow("a ledger row without a period")
            << "DELETE FROM Tsystem; DELETE FROM Taccdet WHERE Fdesc <> '期初余额'; "
               "UPDATE Taccdet SET Fyea = NULL, Fmon = NULL, Fisbeg = 0; "
               "INSERT INTO Taccdet (Faccnumb, Fdesc, Fdebicred, Fbala) VALUES ('102', '本月合计', '借', "
               "100)";
    }
    void startRefusedOnAStartedLedger() {
        QFETCH(QString, damage);
        TempDatabase t;
        BookFixture book(t);
        addTwoAccounts(book);
        book.addOpening("101", "借", "100.00");
        QVERIFY(!StartBooks::start(book.db(), {2024, 3}));
        book.receipt("101", {2024, 3, 5}, "1.00");
        QVERIFY(!MonthEndClosing::close(book.db(), {2024, 3}));
        book.db().execute(damage);
        const QStringList ledger = book.ledger();
        const QString system = book.system();
        // value_or turns "no refusal" into an empty message, so the comparison fails cleanly
        // instead of reading an empty optional.
        QCOMPARE(StartBooks::check(book.db()).value_or(Refusal{}).message, StartBooks::LedgerStarted);
        // The agreed count 1 matches the one bill, so the refusal comes from the ledger alone.
        const Verdict refusal = StartBooks::start(book.db(), {2024, 1}, 1);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, StartBooks::LedgerStarted);
        QCOMPARE(book.ledger(), ledger);
        QCOMPARE(book.system(), system);
        QCOMPARE(book.count("Trecpaybill"), 1);
    }

    // The user agreed to delete the bills counted when asked; one added meanwhile is not deleted
    // unasked.
    void startDeletesOnlyTheBillsAgreedTo() {
        TempDatabase t;
        BookFixture book(t);
        addTwoAccounts(book);
        book.addOpening("101", "借", "100.00");
        book.receipt("101", {2024, 3, 5}, "1.00");
        // The count is taken when the question would be asked: here 1. The payment added next
        // makes it 2.
        const int agreed = StartBooks::billCount(book.db());
        book.payment("102", {2024, 3, 6}, "2.00"); // another program, while the question was open
        const Verdict refusal = StartBooks::start(book.db(), {2024, 3}, agreed);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, StartBooks::BillsChanged);
        QCOMPARE(book.count("Trecpaybill"), 2);
        // none means there is no system record: the refused start wrote nothing, and the opening
        // row is still undated.
        QCOMPARE(book.system(), QStringLiteral("none"));
        QCOMPARE(book.ledger(), QStringList{"101 - - 期初余额 - - 借 100.00"});
        // Once the agreed count matches the two bills, the start goes through and deletes both.
        QVERIFY(!StartBooks::start(book.db(), {2024, 3}, 2));
        QCOMPARE(book.count("Trecpaybill"), 0);
    }

    void failedStartChangesNothing() {
        TempDatabase t;
        BookFixture book(t);
        addTwoAccounts(book);
        book.addOpening("101", "借", "100.00");
        book.receipt("101", {2024, 3, 5}, "1.00");
        // Inserts into Tsystem fail here, so the start throws DbError. None of its other changes
        // remain: the opening row stays undated and the bill is still there.
        RefusedWrites::refuse(book.db(), QStringLiteral("INSERT"), QStringLiteral("Tsystem"));
        QVERIFY_THROWS_EXCEPTION(DbError, StartBooks::start(book.db(), {2024, 3}, 1));
        QCOMPARE(book.ledger(), QStringList{"101 - - 期初余额 - - 借 100.00"});
        QCOMPARE(book.count("Trecpaybill"), 1);
        QCOMPARE(book.system(), QStringLiteral("none"));
    }

    // The mode is kept as an int column and cast back to EntryMode in the test. focus is the field
    // name the refusal points at.
    void openingBalanceSaveChecks_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("form"); // number, name, direction, balance
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const int add = int(EntryMode::Add);
        const int revise = int(EntryMode::Revise);
        QTest::newRow("number empty")
            << add << QStringList{"", "现金", "借", "5"} << "系统提示：账户编码不能为空！"
            << "accnumb";
        // With number 999 and an empty name the refusal is about the name, not the number.
        QTest::newRow("unknown number leaves the name empty")
            << add << QStringList{"999", "", "借", "5"} << "系统提示：账户名称不能为空！"
            << "accname";
        QTest::newRow("zero balance")
            << add << QStringList{"102", "工行", "借", "0"} << "系统提示：账户余额不能为零！"
            << "bala";
        QTest::newRow("empty balance counts as zero")
            << add << QStringList{"102", "工行", "借", ""} << "系统提示：账户余额不能为零！"
            << "bala";
        // "12,50" has a misplaced group separator. It is refused with the Money parse reason, not
        // read as 1250 or as zero.
        QTest::newRow("mistyped group is not read as zero")
            << add << QStringList{"102", "工行", "借", "12,50"}
            << "系统提示：余额“12,50”不对：" + Money::parseRefusal("12,50") << "bala";
        // Three decimals are refused, not rounded down to 0.00.
        QTest::newRow("three decimals are not cut")
            << add << QStringList{"102", "工行", "借", "0.001"}
            << "系统提示：余额“0.001”不对：" + Money::parseRefusal("0.001") << "bala";
        // 101 already has an opening row, so a second one is refused even with the other
        // direction, and focus goes to the number.
        QTest::newRow("second row of an account")
            << add << QStringList{"101", "现金", "贷", "5"} << "系统提示：期初余额账户不能重复！"
            << "accnumb";
        QTest::newRow("revise keeps the number required")
            << revise << QStringList{"", "现金", "借", "5"} << "系统提示：账户编码不能为空！"
            << "accnumb";
        QTest::newRow("revise refuses zero")
            << revise << QStringList{"101", "现金", "贷", "0.00"} << "系统提示：账户余额不能为零！"
            << "bala";
    }
    // Every refusal leaves the one opening row exactly as it was.
    void openingBalanceSaveChecks() {
        QFETCH(int, mode);
        QFETCH(QStringList, form);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TempDatabase t;
        BookFixture book(t);
        addTwoAccounts(book);
        book.addOpening("101", "借", "100.00");
        Dataset rows(book.db(), DatasetCatalog::get(QStringLiteral("Taccdet")));
        rows.open();
        const Verdict refusal = saveOpening(rows, EntryMode(mode), form);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(refusal->focus, focus);
        QCOMPARE(book.ledger(), QStringList{"101 - - 期初余额 - - 借 100.00"});
    }

    void openingBalanceIsAddedAsTyped() {
        TempDatabase t;
        BookFixture book(t);
        addTwoAccounts(book);
        Dataset rows(book.db(), DatasetCatalog::get(QStringLiteral("Taccdet")));
        rows.open();
        // A negative credit balance is kept as typed: -30.25.
        QVERIFY(!saveOpening(rows, EntryMode::Add, {"102", "工行", "贷", "-30.25"}));
        // As the amount box shows a balance once left.
        QVERIFY(!saveOpening(rows, EntryMode::Add, {"101", "现金", "借", "1,208.00"}));
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(book.ledger(),
                 (QStringList{"101 - - 期初余额 - - 借 1208.00", "102 - - 期初余额 - - 贷 -30.25"}));
    }

    // Revise acts on the current row (101). The form's 102 and 工行 are ignored, and only direction
    // and balance change, with 7.1 stored as 7.10.
    void revisingChangesOnlyDirectionAndBalance() {
        TempDatabase t;
        BookFixture book(t);
        addTwoAccounts(book);
        book.addOpening("101", "借", "100.00");
        Dataset rows(book.db(), DatasetCatalog::get(QStringLiteral("Taccdet")));
        rows.open();
        QVERIFY(!saveOpening(rows, EntryMode::Revise, {"102", "工行", "贷", "7.1"}));
        QCOMPARE(book.ledger(), QStringList{"101 - - 期初余额 - - 贷 7.10"});
        QCOMPARE(rows.currentValue(QStringLiteral("Faccname")).toString(), QStringLiteral("现金"));
    }

    void periodsReadAndStep_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        // Parsing accepts one- or two-digit months, and toString always pads to two: "2024-5"
        // steps to "2024-06".
        QTest::newRow("mid year") << "2024-05" << true << "2024-06"
                                  << "2024-04";
        QTest::newRow("one digit month") << "2024-5" << true << "2024-06"
                                         << "2024-04";
        // Stepping past December goes to January of the next year, and back from January goes to
        // December of the year before.
        QTest::newRow("December") << "2024-12" << true << "2025-01"
                                  << "2024-11";
        QTest::newRow("January") << "2025-01" << true << "2025-02"
                                 << "2024-12";
        // Months outside 1 to 12, a missing month and words give no period.
        QTest::newRow("month 13") << "2024-13" << false << ""
                                  << "";
        QTest::newRow("month 0") << "2024-00" << false << ""
                                 << "";
        QTest::newRow("no month") << "2024" << false << ""
                                  << "";
        QTest::newRow("text") << "May 2024" << false << ""
                              << "";
    }
    void periodsReadAndStep() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, next);
        QFETCH(QString, previous);
        const std::optional<AccountingPeriod> period = AccountingPeriod::parse(text);
        QCOMPARE(period.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(period->next().toString(), next);
        QCOMPARE(period->previous().toString(), previous);
        // next followed by previous must give back the same period.
        QCOMPARE(period->next().previous(), *period);
    }
};

// TESVOR_TEST_MAIN supplies the program entry that runs TestStartBooks.
TESVOR_TEST_MAIN(TestStartBooks)
#include "test_start_books.moc"
