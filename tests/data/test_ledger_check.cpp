// The books' own rules as `check` reads them from the tables: a sound ledger passes, and each kind
// of fault is found at the row that shows it.
#include "data/BillCounterCheck.h"
#include "data/Database.h"
#include "data/LedgerCheck.h"
#include "support/SampleBooks.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Joining with newlines lets a whole list of problems be compared against QString() in one
// QCOMPARE and printed in full on failure. An empty list joins to an empty string.
QString joined(const QStringList& lines) {
    return lines.join(u'\n');
}
} // namespace

class TestLedgerCheck : public QObject {
    Q_OBJECT
private slots:
    // The sample books are written through one connection and checked through a fresh one. Both
    // checks must report nothing.
    void soundBooksPass() {
        TempDatabase db;
        SampleBooks::write(*db.open());
        auto connection = db.open();
        QCOMPARE(joined(ledgerProblems(*connection)), QString());
        QCOMPARE(joined(billCounterProblems(*connection)), QString());
    }

    // Only one opening-balance row goes into the otherwise empty tables, and both checks must
    // still report nothing.
    void emptyBooksPass() {
        TempDatabase db;
        // Opening rows being entered carry no period yet.
        db.exec(QStringLiteral("INSERT INTO Taccdet (Faccnumb, Fdesc, Fdebicred, Fbala) VALUES ('1001', "
                               "'期初余额', '借', 500)"));
        auto connection = db.open();
        QCOMPARE(joined(ledgerProblems(*connection)), QString());
        QCOMPARE(joined(billCounterProblems(*connection)), QString());
    }

    // Each row applies one damaging statement to the sample books and lists the expected messages
    // in order. The Fid values are those of the sample books. A message is matched by its ending,
    // so an expected text may leave out the leading account and period.
    void ledgerFaultsAreFound_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("expected");
        // Each row's balance is checked against the recorded balance before it. So after Fid 3 is
        // set to 1,200.01, Fid 4 is expected at 1,200.01 − 1,500.00 = 贷 299.99 and is reported as
        // well.
        QTest::newRow("running balance off by a cent")
            << "UPDATE Taccdet SET Fbala = 120001 WHERE Fid = 3"
            << QStringList{"日记账 1001 2023年11月 Fid 3（货款）：余额应为借 1,200.00，记为借 1,200.01",
                           "日记账 1001 2023年11月 Fid 4（付货款）：余额应为贷 299.99，记为贷 300.00"};
        // The direction gives the balance its sign. Fid 4 recorded as 借 300.00 makes Fid 5
        // expected at 借 300.00, against its recorded 贷.
        QTest::newRow("direction against the sign")
            << "UPDATE Taccdet SET Fdebicred = '借' WHERE Fid = 4"
            << QStringList{"日记账 1001 2023年11月 Fid 4（付货款）：余额应为贷 300.00，记为借 300.00",
                           "日记账 1001 2023年11月 Fid 5（本月合计）：余额应为借 300.00，记为贷 300.00"};
        QTest::newRow("zero kept with an amount")
            << "UPDATE Taccdet SET Fbala = 0 WHERE Fid = 6"
            << QStringList{"日记账 1002 2023年11月 Fid 6（本月合计）：余额应为平，记为平 0.00"};
        // Fid 4 is not reported, because it follows from Fid 3's recorded balance, which is
        // unchanged. Only Fid 3 itself and the month total's debit sum show the change.
        QTest::newRow("amount changed without its balances")
            << "UPDATE Taccdet SET Fdebi = 20100 WHERE Fid = 3"
            << QStringList{"Fid 3（货款）：余额应为借 1,201.00，记为借 1,200.00",
                           "Fid 5（本月合计）：本月合计借方为200.00，而本月单据借方之和为201.00"};
        QTest::newRow("month total differs from its bills")
            << "UPDATE Taccdet SET Fcred = 150001 WHERE Fid = 5"
            << QStringList{"日记账 1001 2023年11月 Fid "
                           "5（本月合计）：本月合计贷方为1,500.01，而本月单据贷方之和为1,500.00"};
        // A zero total is not taken as agreeing with bills that have no credit sum at all: 0.00
        // against an empty sum is a fault.
        QTest::newRow("month total with an amount its bills lack")
            << "UPDATE Taccdet SET Fcred = 0 WHERE Fid = 7"
            << QStringList{"Fid 7（本月合计）：本月合计贷方为0.00，而本月单据贷方之和为空"};
        // Deleting Fid 9 leaves the bill rows of 2023年12月 with no month total after them, and the
        // message counts those rows.
        QTest::newRow("month total missing")
            << "DELETE FROM Taccdet WHERE Fid = 9"
            << QStringList{"日记账 1001 2023年12月：有 1 条单据行之后没有本月合计"};
        QTest::newRow("bill after the month total")
            << "INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fday, Fnumb, Fdesc, Fdebi, Fdebicred, Fbala) "
               "VALUES ('1001', 2024, 1, 30, 'SK1006', '补记', 100, '借', 600)"
            << QStringList{"日记账 1001 2024年1月：有 1 条单据行之后没有本月合计"};
        // An inserted row takes Fid 17, the next id after the sample books' rows.
        QTest::newRow("month total without bills")
            << "INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fdesc, Fdebi, Fdebicred, Fbala) "
               "VALUES ('1001', 2024, 2, '本月合计', 100, '借', 500)"
            << QStringList{"日记账 1001 2024年2月 Fid 17（本月合计）：本月合计之前没有本月的单据行"};
        // Fid 12 must equal the last balance before it. Fid 15 is then checked from the altered 贷
        // 20.00, so it no longer comes out level as recorded.
        QTest::newRow("carried balance differs")
            << "UPDATE Taccdet SET Fbala = 2000 WHERE Fid = 12"
            << QStringList{
                   "日记账 1002 2024年1月 Fid 12（期初余额）：期初余额为贷 20.00，而此前的余额为贷 10.00",
                   "Fid 15（退款）：余额应为贷 10.00，记为平"};
        // Without the carry row, the year's first row reports the previous year's closing balance
        // that has no opening row to match.
        QTest::newRow("carry missing")
            << "DELETE FROM Taccdet WHERE Fid = 12"
            << QStringList{"日记账 1002 2024年1月 Fid 15（退款）：上年结余为贷 10.00，而本年没有期初余额行"};
        // A row without a date must have 期初余额 or 本月合计 as its Fdesc. Any other description leaves
        // the row with no kind.
        QTest::newRow("row of no known kind")
            << "INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fdesc, Fdebicred, Fbala) "
               "VALUES ('1001', 2024, 1, '调整', '借', 500)"
            << QStringList{"Fid 17（调整）：没有日期，摘要“调整”既不是期初余额也不是本月合计"};
        // With its year cleared, Fid 13 belongs to no period. So Fid 14 loses its only bill and
        // its recorded 借 5.00 no longer follows, which gives three messages.
        QTest::newRow("bill row without a period")
            << "UPDATE Taccdet SET Fyea = NULL WHERE Fid = 13"
            << QStringList{"日记账 1001 未定年月 Fid 13（利息）：没有所属的年月",
                           "Fid 14（本月合计）：本月合计之前没有本月的单据行",
                           "Fid 14（本月合计）：余额应为平，记为借 5.00"};
    }
    void ledgerFaultsAreFound() {
        QFETCH(QString, damage);
        QFETCH(QStringList, expected);
        TempDatabase db;
        SampleBooks::write(*db.open());
        db.exec(damage);
        auto connection = db.open();
        const QStringList problems = ledgerProblems(*connection);
        // The count is compared first so that a missing or extra message fails plainly. Each
        // message is then matched by its ending, in order, and the whole list is printed on
        // failure.
        QCOMPARE(problems.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(problems.at(i).endsWith(expected.at(i)), qPrintable(joined(problems)));
    }

    // Each row runs its statements in order, and the expected messages are compared whole, an
    // empty list included.
    void counterFaultsAreFound_data() {
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QStringList>("expected");
        // A counter must be at least the highest issued number of its sequence, and 1004 is below
        // SK1005.
        QTest::newRow("receipt counter behind")
            << QStringList{"UPDATE Tbillnumber SET Frecbillcurnum = 1004"}
            << QStringList{"收款单号计数器为1004，小于已开出的单号 SK1005"};
        QTest::newRow("payment counter empty") << QStringList{"UPDATE Tbillnumber SET Fpaybillcurnum = NULL"}
                                               << QStringList{"付款单号计数器为空，而已开出单号 FK1002"};
        // SK1005 is still found after its bill row is deleted, so issued numbers are also read
        // from the ledger rows.
        QTest::newRow("number kept only in the ledger")
            << QStringList{"DELETE FROM Trecpaybill WHERE Fnumb = 'SK1005'",
                           "UPDATE Tbillnumber SET Frecbillcurnum = 1004"}
            << QStringList{"收款单号计数器为1004，小于已开出的单号 SK1005"};
        // Without the row both prefixes are empty: only numbers of digits alone are the sequences'.
        QTest::newRow("no counter row at all")
            << QStringList{"DELETE FROM Tbillnumber",
                           "INSERT INTO Trecpaybill (Fnumb, Ftype) VALUES ('1003', '收款')"}
            << QStringList{"收款单号计数器为空，而已开出单号 1003"};
        // A counter ahead of every issued number is not a fault.
        QTest::newRow("counter ahead is sound")
            << QStringList{"UPDATE Tbillnumber SET Frecbillcurnum = 2000"} << QStringList{};
        // Only the prefix followed by digits alone belongs to a sequence. XX9999 has another
        // prefix, and SK10A7 has a letter after SK.
        QTest::newRow("numbers of another prefix are not the sequence's")
            << QStringList{"INSERT INTO Trecpaybill (Fnumb, Ftype) VALUES ('XX9999', '收款')",
                           "INSERT INTO Trecpaybill (Fnumb, Ftype) VALUES ('SK10A7', '收款')"}
            << QStringList{};
        // Ftype decides the sequence, so an SK number typed 付款 is not counted against receipts.
        QTest::newRow("a payment does not count for receipts")
            << QStringList{"INSERT INTO Trecpaybill (Fnumb, Ftype) VALUES ('SK9999', '付款')"}
            << QStringList{};
        // A NULL prefix counts as empty, so 1007 is read as a receipt number above the counter's
        // 1005.
        QTest::newRow("empty prefix")
            << QStringList{"UPDATE Tbillnumber SET Frecbillprofix = NULL",
                           "INSERT INTO Trecpaybill (Fnumb, Ftype) VALUES ('1007', '收款')"}
            << QStringList{"收款单号计数器为1005，小于已开出的单号 1007"};
    }
    void counterFaultsAreFound() {
        QFETCH(QStringList, damage);
        QFETCH(QStringList, expected);
        TempDatabase db;
        SampleBooks::write(*db.open());
        for (const QString& statement : damage)
            db.exec(statement);
        auto connection = db.open();
        QCOMPARE(billCounterProblems(*connection), expected);
    }
};

TESVOR_TEST_MAIN(TestLedgerCheck)
#include "test_ledger_check.moc"
