// The books' own rules as `check` reads them from the tables: a sound ledger passes, and each kind
// of fault is found at the row that shows it.
#include "checks/BillCounterCheck.h"
#include "checks/DatabaseCheck.h"
#include "checks/LedgerCheck.h"
#include "checks/SystemRecordCheck.h"
#include "data/Database.h"
#include "support/SampleBooks.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Problem lists are compared as one newline-joined string, so a failure prints every problem found
// and an empty list equals an empty QString.
QString joined(const QStringList& lines) {
    return lines.join(u'\n');
}

// The sample books with one fault made by `damage`, opened afresh as `check` would open them.
std::unique_ptr<Database> damagedSampleBooks(const TempDatabase& db, const QString& damage) {
    // The books are written through one connection, the damage is applied through the temporary
    // database, and a new connection is returned for the check.
    SampleBooks::write(*db.open());
    db.exec(damage);
    return db.open();
}
} // namespace

class TestLedgerCheck : public QObject {
    Q_OBJECT
private slots:
    // All three checks must report nothing on the untouched sample books.
    void soundBooksPass() {
        TempDatabase db;
        SampleBooks::write(*db.open());
        auto connection = db.open();
        QCOMPARE(joined(ledgerProblems(*connection)), QString());
        QCOMPARE(joined(billCounterProblems(*connection)), QString());
        QCOMPARE(joined(systemRecordProblems(*connection)), QString());
    }

    void emptyBooksPass() {
        TempDatabase db;
        // Opening rows being entered carry no period yet.
        db.exec(QStringLiteral("INSERT INTO Taccdet (Faccnumb, Fdesc, Fdebicred, Fbala) VALUES ('1001', "
                               "'期初余额', '借', 500)"));
        // A database holding nothing but an opening row without a period must give no problem from
        // any of the three checks.
        auto connection = db.open();
        QCOMPARE(joined(ledgerProblems(*connection)), QString());
        QCOMPARE(joined(billCounterProblems(*connection)), QString());
        QCOMPARE(joined(systemRecordProblems(*connection)), QString());
    }

    // The guards of the period operations trust the system record: `check` holds it against the
    // ledger of the sample books (started for November 2023, current February 2024).
    void systemRecordAgainstTheLedger_data() {
        // Each row pairs a statement that damages the sample books with the exact list
        // systemRecordProblems must return; the counts in the messages come from the sample
        // ledger, 16 recorded rows, 4 of them in January 2024 or later and 7 before December 2023.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("record deleted")
            << "DELETE FROM Tsystem" << QStringList{"没有系统记录，而日记账已有 16 条记账记录"};
        QTest::newRow("record says not started")
            << "UPDATE Tsystem SET Fsysini = 0"
            << QStringList{"记为账簿尚未启用，而日记账已有 16 条记账记录"};
        QTest::newRow("first period forgotten")
            << "UPDATE Tsystem SET Fbegdate = NULL" << QStringList{"没有记录第一个会计期间"};
        QTest::newRow("period behind the closed months")
            << "UPDATE Tsystem SET Faccmon = 1, Faccsdate = '2024-01-01', Faccedate = '2024-01-31'"
            << QStringList{"日记账有 4 条当前会计期间（2024年1月）或以后的记录，而这些月份尚未结账"};
        // Only the end date moves: February 2024 ends on the 29th, so the 28th is reported as days
        // that do not match the current month.
        QTest::newRow("days of another month")
            << "UPDATE Tsystem SET Faccedate = '2024-02-28'"
            << QStringList{"当前会计期间为2024年2月，而起止日期记为2024-02-01至2024-02-28"};
        QTest::newRow("first period after the opening rows")
            << "UPDATE Tsystem SET Fbegdate = '2023-12-01'"
            << QStringList{"日记账有 7 条早于第一个会计期间（2023年12月）的记录"};
        QTest::newRow("first period after the current one")
            << "UPDATE Tsystem SET Fbegdate = '2024-03-01'"
            << QStringList{"第一个会计期间（2024年3月）晚于当前会计期间（2024年2月）"};
        QTest::newRow("opening row without its period")
            << "UPDATE Taccdet SET Fyea = NULL, Fmon = NULL WHERE Fid = 1"
            << QStringList{"账簿已启用，而日记账有 1 条没有会计期间的记录"};
        QTest::newRow("no real month")
            << "UPDATE Tsystem SET Faccyea = 0" << QStringList{"账簿已启用，而当前会计期间无效"};
    }
    // The problem list must match exactly, and its first entry must also appear in the full
    // checkDatabase report under the system record heading.
    void systemRecordAgainstTheLedger() {
        QFETCH(QString, damage);
        QFETCH(QStringList, expected);
        TempDatabase db;
        auto connection = damagedSampleBooks(db, damage);
        QCOMPARE(systemRecordProblems(*connection), expected);
        QVERIFY(checkDatabase(*connection).contains(QStringLiteral("系统记录：") + expected.first()));
    }

    // Each row damages the ledger table Taccdet and lists, in order, what ledgerProblems must
    // report; some entries give only the tail of a message because matching is by suffix.
    void ledgerFaultsAreFound_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QStringList>("expected");
        // Fid 3 goes up one cent to debit 1,200.01; Fid 4, a credit of 1,500.00, is then expected
        // at 1,200.01 - 1,500.00 = credit 299.99, so each row is checked against the recorded
        // balance before it.
        QTest::newRow("running balance off by a cent")
            << "UPDATE Taccdet SET Fbala = 120001 WHERE Fid = 3"
            << QStringList{"日记账 1001 2023年11月 Fid 3（货款）：余额应为借 1,200.00，记为借 1,200.01",
                           "日记账 1001 2023年11月 Fid 4（付货款）：余额应为贷 299.99，记为贷 300.00"};
        // The account number holds a percent sign, and the messages must show it literally as 1%3
        // while reporting the same two faults as above.
        QTest::newRow("an account number that looks like a placeholder")
            << "UPDATE Taccdet SET Faccnumb = '1%3', Fbala = CASE WHEN Fid = 3 THEN 120001 ELSE Fbala END "
               "WHERE Faccnumb = '1001'"
            << QStringList{"日记账 1%3 2023年11月 Fid 3（货款）：余额应为借 1,200.00，记为借 1,200.01",
                           "日记账 1%3 2023年11月 Fid 4（付货款）：余额应为贷 299.99，记为贷 300.00"};
        // Fid 4 is flipped to debit 300.00; the month total Fid 5 is expected to repeat the
        // balance just before it, now debit 300.00, so it is flagged as well.
        QTest::newRow("direction against the sign")
            << "UPDATE Taccdet SET Fdebicred = '借' WHERE Fid = 4"
            << QStringList{"日记账 1001 2023年11月 Fid 4（付货款）：余额应为贷 300.00，记为借 300.00",
                           "日记账 1001 2023年11月 Fid 5（本月合计）：余额应为借 300.00，记为贷 300.00"};
        // A zero balance must be stored as level with no amount, so level with a stored 0 is still
        // a fault.
        QTest::newRow("zero kept with an amount")
            << "UPDATE Taccdet SET Fbala = 0 WHERE Fid = 6"
            << QStringList{"日记账 1002 2023年11月 Fid 6（本月合计）：余额应为平，记为平 0.00"};
        // Raising a bill's debit from 200.00 to 201.00 breaks both its running balance and the
        // month's debit total.
        QTest::newRow("amount changed without its balances")
            << "UPDATE Taccdet SET Fdebi = 20100 WHERE Fid = 3"
            << QStringList{"Fid 3（货款）：余额应为借 1,201.00，记为借 1,200.00",
                           "Fid 5（本月合计）：本月合计借方为200.00，而本月单据借方之和为201.00"};
        QTest::newRow("month total differs from its bills")
            << "UPDATE Taccdet SET Fcred = 150001 WHERE Fid = 5"
            << QStringList{"日记账 1001 2023年11月 Fid "
                           "5（本月合计）：本月合计贷方为1,500.01，而本月单据贷方之和为1,500.00"};
        // Zero is not the same as no amount: the month's bills carry no credit at all, so a total
        // credit of 0.00 is reported.
        QTest::newRow("month total with an amount its bills lack")
            << "UPDATE Taccdet SET Fcred = 0 WHERE Fid = 7"
            << QStringList{"Fid 7（本月合计）：本月合计贷方为0.00，而本月单据贷方之和为空"};
        QTest::newRow("month total missing")
            << "DELETE FROM Taccdet WHERE Fid = 9"
            << QStringList{"日记账 1001 2023年12月：有 1 条单据行之后没有本月合计"};
        QTest::newRow("bill after the month total")
            << "INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fday, Fnumb, Fdesc, Fdebi, Fdebicred, Fbala) "
               "VALUES ('1001', 2024, 1, 30, 'SK1006', '补记', 100, '借', 600)"
            << QStringList{"日记账 1001 2024年1月：有 1 条单据行之后没有本月合计"};
        QTest::newRow("month total without bills")
            << "INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fdesc, Fdebi, Fdebicred, Fbala) "
               "VALUES ('1001', 2024, 2, '本月合计', 100, '借', 500)"
            << QStringList{"日记账 1001 2024年2月 Fid 17（本月合计）：本月合计之前没有本月的单据行"};
        // The January opening row must carry the balance the account ended the previous year with;
        // set to credit 20.00 it is flagged, and the refund Fid 15, computed from 20.00, is
        // expected at credit 10.00 instead of level.
        QTest::newRow("carried balance differs")
            << "UPDATE Taccdet SET Fbala = 2000 WHERE Fid = 12"
            << QStringList{
                   "日记账 1002 2024年1月 Fid 12（期初余额）：期初余额为贷 20.00，而此前的余额为贷 10.00",
                   "Fid 15（退款）：余额应为贷 10.00，记为平"};
        // Without the opening row, the year's first bill is reported with the balance left from
        // the previous year.
        QTest::newRow("carry missing")
            << "DELETE FROM Taccdet WHERE Fid = 12"
            << QStringList{"日记账 1002 2024年1月 Fid 15（退款）：上年结余为贷 10.00，而本年没有期初余额行"};
        // A row without a day must be, by its description, either an opening balance or a month
        // total.
        QTest::newRow("row of no known kind")
            << "INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fdesc, Fdebicred, Fbala) "
               "VALUES ('1001', 2024, 1, '调整', '借', 500)"
            << QStringList{"Fid 17（调整）：没有日期，摘要“调整”既不是期初余额也不是本月合计"};
        // Without a year Fid 13 belongs to no month, so the month total Fid 14 finds no bill of
        // its own month, expects a level balance and finds debit 5.00.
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
        auto connection = damagedSampleBooks(db, damage);
        const QStringList problems = ledgerProblems(*connection);
        // Counts must match exactly, but each message is compared only by its ending; on failure
        // every problem found is printed.
        QCOMPARE(problems.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(problems.at(i).endsWith(expected.at(i)), qPrintable(joined(problems)));
    }

    // Each row lists statements run in order before billCounterProblems is called; an empty
    // expected list means the counters are sound.
    void counterFaultsAreFound_data() {
        QTest::addColumn<QStringList>("damage");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("receipt counter behind")
            << QStringList{"UPDATE Tbillnumber SET Frecbillcurnum = 1004"}
            << QStringList{"收款单号计数器为1004，小于已开出的单号 SK1005"};
        QTest::newRow("payment counter empty") << QStringList{"UPDATE Tbillnumber SET Fpaybillcurnum = NULL"}
                                               << QStringList{"付款单号计数器为空，而已开出单号 FK1002"};
        // Numbers kept in the ledger count too: with SK1005 removed from Trecpaybill, the counter
        // 1004 is still behind it.
        QTest::newRow("number kept only in the ledger")
            << QStringList{"DELETE FROM Trecpaybill WHERE Fnumb = 'SK1005'",
                           "UPDATE Tbillnumber SET Frecbillcurnum = 1004"}
            << QStringList{"收款单号计数器为1004，小于已开出的单号 SK1005"};
        // Without the row both prefixes are empty: only numbers of digits alone are the sequences'.
        QTest::newRow("no counter row at all")
            << QStringList{"DELETE FROM Tbillnumber",
                           "INSERT INTO Trecpaybill (Fnumb, Ftype) VALUES ('1003', '收款')"}
            << QStringList{"收款单号计数器为空，而已开出单号 1003"};
        QTest::newRow("counter ahead is sound")
            << QStringList{"UPDATE Tbillnumber SET Frecbillcurnum = 2000"} << QStringList{};
        // Only the sequence's prefix followed by digits alone counts: XX9999 has another prefix
        // and SK10A7 has a letter among its digits.
        QTest::newRow("numbers of another prefix are not the sequence's")
            << QStringList{"INSERT INTO Trecpaybill (Fnumb, Ftype) VALUES ('XX9999', '收款')",
                           "INSERT INTO Trecpaybill (Fnumb, Ftype) VALUES ('SK10A7', '收款')"}
            << QStringList{};
        // Only bills of the receipt type are held against the receipt counter.
        QTest::newRow("a payment does not count for receipts")
            << QStringList{"INSERT INTO Trecpaybill (Fnumb, Ftype) VALUES ('SK9999', '付款')"}
            << QStringList{};
        // With the prefix cleared, the bare number 1007 belongs to the receipt sequence and is
        // above its counter 1005.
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
        // The damaging statements run one after another on the written books, and a new connection
        // then reads the result.
        for (const QString& statement : damage)
            db.exec(statement);
        auto connection = db.open();
        QCOMPARE(billCounterProblems(*connection), expected);
    }
};

TESVOR_TEST_MAIN(TestLedgerCheck)
#include "test_ledger_check.moc"
