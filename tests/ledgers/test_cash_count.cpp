// The cash count: the counted total and the difference in exact money, the checks of a save, a
// saved count read back as it was saved, a new count's book balance from the daily report, and
// the rule of saving a denomination.
#include "data/Dataset.h"
#include "data/Statement.h"
#include "ledgers/CashCount.h"
#include "ledgers/CashDenominations.h"
#include "ledgers/DailyReport.h"
#include "period/StartBooks.h"
#include "records/RecordSave.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Dereferences the parse result directly, so it serves only for literals that parse, such as the
// amounts in the rows below.
Money money(const QString& text) {
    return *Money::parse(text);
}

// The default denominations with the quantities given in their order, the rest none.
CashCount countOf(const QList<qint64>& quantities) {
    // Values are in cents and order matters: the index into `quantities` picks the line, so index
    // 1 is 50元纸币 at 5000 cents and index 10 is 1角硬币 at 10 cents.
    const QList<std::pair<const char*, qint64>> denominations{
        {"100元纸币", 10000}, {"50元纸币", 5000}, {"20元纸币", 2000}, {"10元纸币", 1000},
        {"5元纸币", 500},     {"1元纸币", 100},   {"5角纸币", 50},    {"1角纸币", 10},
        {"1元硬币", 100},     {"5角硬币", 50},    {"1角硬币", 10}};
    CashCount count;
    // QList::value gives 0 past the end, so a short list leaves the remaining denominations at
    // quantity zero and an empty list counts nothing.
    for (int i = 0; i < denominations.size(); ++i)
        count.lines << CashCountLine{QString::fromUtf8(denominations[i].first),
                                     Money::fromCents(denominations[i].second), quantities.value(i)};
    return count;
}
} // namespace

class TestCashCount : public QObject {
    Q_OBJECT
private slots:
    void arithmetic_data() {
        QTest::addColumn<QList<qint64>>("quantities");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("verdict");
        // In every row the difference is counted minus (book plus received unrecorded minus paid
        // unrecorded); a positive difference expects the surplus verdict, a negative one the
        // shortage verdict, zero the agreeing one.
        QTest::newRow("nothing counted, nothing on the books") << QList<qint64>{} << "0"
                                                               << "0"
                                                               << "0"
                                                               << "0.00"
                                                               << "0.00"
                                                               << "相符";
        // One of each of the eleven lines: 10000+5000+2000+1000+500+100+50+10+100+50+10 = 18820
        // cents, 188.20, equal to the book.
        QTest::newRow("every denomination once") << QList<qint64>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1} << "188.20"
                                                 << "0"
                                                 << "0"
                                                 << "188.20"
                                                 << "0.00"
                                                 << "相符";
        // Three 1角 coins are 0.30 exactly, where binary fractions would drift.
        QTest::newRow("dimes add up exactly") << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 7} << "1"
                                              << "0"
                                              << "0"
                                              << "1.00"
                                              << "0.00"
                                              << "相符";
        // Twelve 100元纸币 and three 20元纸币 give 1200 + 60 = 1260.00 against a book of 1250, leaving
        // 10.00.
        QTest::newRow("a surplus") << QList<qint64>{12, 0, 3} << "1250"
                                   << "0"
                                   << "0"
                                   << "1260.00"
                                   << "10.00"
                                   << "盘盈";
        // Twelve 100元纸币 give 1200.00 against 1250, leaving −50.00.
        QTest::newRow("a shortage") << QList<qint64>{12} << "1250"
                                    << "0"
                                    << "0"
                                    << "1200.00"
                                    << "-50.00"
                                    << "盘亏";
        // Counted 1300.00 against 1250 plus the 50 received but not entered, 1300, leaves nothing.
        QTest::newRow("received but not entered explains a surplus") << QList<qint64>{13} << "1250"
                                                                     << "50"
                                                                     << "0"
                                                                     << "1300.00"
                                                                     << "0.00"
                                                                     << "相符";
        // Counted 1200.00 against 1250 less the 50 paid but not entered, 1200, leaves nothing.
        QTest::newRow("paid but not entered explains a shortage") << QList<qint64>{12} << "1250"
                                                                  << "0"
                                                                  << "50"
                                                                  << "1200.00"
                                                                  << "0.00"
                                                                  << "相符";
        // Counted 500 + 50 + 3 × 1 = 553.00; expected 600 + 20.50 − 73.20 = 547.30; 553.00 −
        // 547.30 = 5.70.
        QTest::newRow("both adjustments") << QList<qint64>{5, 1, 0, 0, 0, 3} << "600"
                                          << "20.50"
                                          << "73.20"
                                          << "553.00"
                                          << "5.70"
                                          << "盘盈";
        // Two 1元硬币 make 2.00; against a book of −5 that is 2 − (−5) = 7.00, so a negative book
        // still yields a surplus.
        QTest::newRow("a negative book balance") << QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 2} << "-5"
                                                 << "0"
                                                 << "0"
                                                 << "2.00"
                                                 << "7.00"
                                                 << "盘盈";
    }
    // CashCount derives counted, difference and verdict from its lines and its three amounts;
    // nothing here touches a database.
    void arithmetic() {
        QFETCH(QList<qint64>, quantities);
        QFETCH(QString, book);
        QFETCH(QString, received);
        QFETCH(QString, paid);
        QFETCH(QString, counted);
        QFETCH(QString, difference);
        QFETCH(QString, verdict);
        CashCount count = countOf(quantities);
        count.book = money(book);
        count.receivedUnrecorded = money(received);
        count.paidUnrecorded = money(paid);
        // Compared as plain strings so the two-decimal form is checked along with the value.
        QCOMPARE(count.counted().toPlainString(), counted);
        QCOMPARE(count.difference().toPlainString(), difference);
        QCOMPARE(count.verdict(), verdict);
    }

    void checks_data() {
        QTest::addColumn<QList<qint64>>("quantities");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("cashier");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // The second line, 50元纸币, carries −1 and is the one the message must name.
        QTest::newRow("a negative quantity") << QList<qint64>{1, -1} << "点错"
                                             << "王芳"
                                             << "系统提示：“50元纸币”的数量不能为负数！"
                                             << "lines";
        // One 100元纸币 more than MaxCents allows in cents, so the counted total passes MaxCents and
        // the lines take the focus.
        QTest::newRow("beyond the range of an amount") << QList<qint64>{Money::MaxCents / 10000 + 1} << ""
                                                       << "王芳"
                                                       << "系统提示：盘点金额超出范围，请检查数量！"
                                                       << "lines";
        // One 100元纸币 against an unset book makes a difference; the reason is a single space, which
        // the save must treat as no reason at all.
        QTest::newRow("a difference without its reason") << QList<qint64>{1} << " "
                                                         << "王芳"
                                                         << "系统提示：盘点有差异，请填写差异原因！"
                                                         << "reason";
        // Nothing counted and no reason, so the empty cashier is the only fault left to report.
        QTest::newRow("no cashier") << QList<qint64>{} << ""
                                    << ""
                                    << "系统提示：出纳不能为空！"
                                    << "cashier";
    }
    void checks() {
        QFETCH(QList<qint64>, quantities);
        QFETCH(QString, reason);
        QFETCH(QString, cashier);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TempDatabase t;
        BookFixture book(t);
        CashCount count = countOf(quantities);
        count.day = {2024, 3, 5};
        count.accountNumber = "101";
        count.reason = reason;
        count.cashier = cashier;
        // The returned Verdict is truthy on refusal and carries the message and the focus, the
        // field the form should move to.
        const Verdict refusal = CashCounts::save(book.db(), count);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(refusal->focus, focus);
        // A refused save must write neither the count nor any of its lines.
        QCOMPARE(book.count("Tcashcount"), 0);
        QCOMPARE(book.count("Tcashcountline"), 0);
    }

    void aNewCountStartsFromTheDaysClosingBalance() {
        TempDatabase t;
        BookFixture book(t);
        book.addAccount("101", "现金", "现金");
        book.addOpening("101", "借", "800");
        QVERIFY(!StartBooks::start(book.db(), {2024, 3}));
        book.receipt("101", {2024, 3, 5}, "120.30");
        book.payment("101", {2024, 3, 6}, "20");
        // A denomination the users added to the list comes last.
        book.db().execute(QStringLiteral("INSERT INTO Tcashdenom (Fname, Fvalue) VALUES ('2角纸币', 20)"));
        // The book balance is the counted day's end: 800.00 + 120.30 = 920.30; the payment of the
        // 6th falls later and is left out.
        const CashCount count = CashCounts::start(book.db(), "101", {2024, 3, 5}, {2024, 3});
        QCOMPARE(count.accountName, QStringLiteral("现金"));
        QCOMPARE(count.book.toPlainString(), QStringLiteral("920.30"));
        // Eleven default denominations plus the one inserted above make twelve lines.
        QCOMPARE(count.lines.size(), 12);
        QCOMPARE(count.lines.first().name, QStringLiteral("100元纸币"));
        QCOMPARE(count.lines.last().name, QStringLiteral("2角纸币"));
        // Fvalue is stored in cents, so the inserted 20 reads back as 0.20.
        QCOMPARE(count.lines.last().value.toPlainString(), QStringLiteral("0.20"));
        // A fresh count has every quantity at zero, so nothing is counted yet.
        QCOMPARE(count.counted(), Money());
        const QList<DailyReportRow> rows = DailyReport::rows(book.db(), {2024, 3, 5}, {2024, 3});
        // The day's first report row is account 101's, so the count's book balance must be exactly
        // that row's closing.
        QCOMPARE(count.book, rows.first().closing);
    }

    // A denomination needs a name of its own and a value above nothing within the table's range;
    // an added one comes last, a revised one keeps its place.
    void denominationSaveRule_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // "last" holds the name and stored cents of the row with the highest Fkey after the save.
        QTest::addColumn<QString>("last");
        // EntryMode travels through the data table as an int and is cast back in the test.
        const int add = int(EntryMode::Add);
        const int revise = int(EntryMode::Revise);
        QTest::newRow("added last") << add << "2元纸币"
                                    << "2"
                                    << ""
                                    << ""
                                    << "2元纸币 200";
        // Thousands separators are accepted: 1,000.50 is stored as 100050 cents.
        QTest::newRow("an amount typed with separators") << add << "大额券"
                                                         << "1,000.50"
                                                         << ""
                                                         << ""
                                                         << "大额券 100050";
        // Each refused row leaves the table untouched, so its last row stays the default 1角硬币 at
        // 10 cents.
        QTest::newRow("no name") << add << ""
                                 << "2"
                                 << "系统提示：券别不能为空！"
                                 << "dname"
                                 << "1角硬币 10";
        // 5角硬币 is already among the eleven defaults.
        QTest::newRow("a name taken") << add << "5角硬币"
                                      << "0.5"
                                      << "系统提示：券别不能重复！"
                                      << "dname"
                                      << "1角硬币 10";
        QTest::newRow("no value") << add << "2元纸币"
                                  << ""
                                  << "系统提示：面值不能为空！"
                                  << "dvalue"
                                  << "1角硬币 10";
        QTest::newRow("nothing") << add << "2元纸币"
                                 << "0"
                                 << "系统提示：面值必须大于零！"
                                 << "dvalue"
                                 << "1角硬币 10";
        QTest::newRow("below nothing") << add << "2元纸币"
                                       << "-2"
                                       << "系统提示：面值必须大于零！"
                                       << "dvalue"
                                       << "1角硬币 10";
        // One cent past the 9,999,999,999.99 the message names.
        QTest::newRow("beyond the table's range") << add << "巨额"
                                                  << "10,000,000,000.00"
                                                  << "系统提示：面值不能超过9,999,999,999.99！"
                                                  << "dvalue"
                                                  << "1角硬币 10";
        // Revising the last default under its own name is not a duplicate; its key and place stay,
        // so the last row and the count of eleven are unchanged.
        QTest::newRow("revised in its place") << revise << "1角硬币"
                                              << "0.1"
                                              << ""
                                              << ""
                                              << "1角硬币 10";
    }
    void denominationSaveRule() {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, last);
        TempDatabase t;
        auto db = t.open();
        Dataset denominations(*db, DatasetCatalog::get("Tcashdenom"));
        denominations.open();
        // The current row is the last default, 1角硬币, the row a Revise save edits here.
        denominations.setCurrentRow(denominations.rowCount() - 1);
        const Verdict v = RecordSave::save(denominations, EntryMode(mode), CashDenominations::form(),
                                           {{"dname", name}, {"dvalue", value}});
        QCOMPARE(v ? v->message : QString(), message);
        QCOMPARE(v ? v->focus : QString(), focus);
        // Ordering by Fkey descending picks the newest row, so an added denomination must take the
        // highest key.
        QCOMPARE(
            t.scalar("SELECT Fname || ' ' || Fvalue FROM Tcashdenom ORDER BY Fkey DESC LIMIT 1").toString(),
            last);
        // Eleven default denominations, plus one only when an Add was accepted.
        QCOMPARE(t.scalar("SELECT count(*) FROM Tcashdenom").toInt(),
                 11 + (mode == int(EntryMode::Add) && message.isEmpty()));
    }

    void savedCountsReadBackAndAreReplacedWhole() {
        TempDatabase t;
        BookFixture book(t);
        // Nine 100元纸币 and one 20元纸币 count 920.00; expected is 920.30 + 0.30 − 10 = 910.60, so the
        // difference is 9.40, a surplus.
        CashCount count = countOf({9, 0, 1});
        count.day = {2024, 3, 5};
        count.accountNumber = "101";
        count.accountName = "现金";
        count.book = money("920.30");
        count.receivedUnrecorded = money("0.30");
        count.paidUnrecorded = money("10");
        count.reason = "找零差错";
        count.cashier = "王芳";
        count.witness = "李强";
        count.chief = "赵敏";
        QVERIFY(!CashCounts::save(book.db(), count));
        // A successful save writes the new count's id back into the passed count.
        QVERIFY(count.id > 0);
        // All eleven lines are stored, those with quantity zero included.
        QCOMPARE(book.count("Tcashcountline"), 11);
        std::optional<CashCount> read = CashCounts::load(book.db(), count.id);
        QVERIFY(read);
        QCOMPARE(read->day, count.day);
        QCOMPARE(read->accountName, QStringLiteral("现金"));
        QCOMPARE(read->counted().toPlainString(), QStringLiteral("920.00"));
        QCOMPARE(read->difference().toPlainString(), QStringLiteral("9.40"));
        QCOMPARE(read->verdict(), QStringLiteral("盘盈"));
        QCOMPARE(read->lines.size(), 11);
        QCOMPARE(read->lines[0].quantity, qint64(9));
        QCOMPARE((QStringList{read->reason, read->cashier, read->witness, read->chief}),
                 (QStringList{"找零差错", "王芳", "李强", "赵敏"}));
        Statement stored = book.db().prepare(QStringLiteral("SELECT Fcount, Fdiff FROM Tcashcount"));
        QVERIFY(stored.step());
        // Counted total and difference are stored in cents: 92000 and 940.
        QCOMPARE(stored.integer(0), qint64(92000));
        QCOMPARE(stored.integer(1), qint64(940));

        // Saved again after a recount: one count, its lines replaced.
        read->lines.removeLast();
        // Dropping the last line (1角硬币, quantity 0) and raising the notes to ten gives 1000 + 20 =
        // 1020.00 against 920.30 + 0.30 = 920.60, a difference of 99.40.
        read->lines[0].quantity = 10;
        read->paidUnrecorded = money("0");
        QVERIFY(!CashCounts::save(book.db(), *read));
        // The loaded count keeps its id, so the save updates in place rather than adding a second
        // count.
        QCOMPARE(read->id, count.id);
        QCOMPARE(book.count("Tcashcount"), 1);
        // Ten lines remain: the dropped line is deleted, not left over from the earlier save.
        QCOMPARE(book.count("Tcashcountline"), 10);
        QCOMPARE(CashCounts::load(book.db(), count.id)->difference().toPlainString(),
                 QStringLiteral("99.40"));

        // Removing a count deletes its lines as well, and loading the id afterwards yields no
        // count.
        CashCounts::remove(book.db(), count.id);
        QCOMPARE(book.count("Tcashcount"), 0);
        QCOMPARE(book.count("Tcashcountline"), 0);
        QVERIFY(!CashCounts::load(book.db(), count.id));
    }
};

TESVOR_TEST_MAIN(TestCashCount)
#include "test_cash_count.moc"
