/*
 * Tests BillSave against a temporary database. It covers numbering new bills from the Tbillnumber
 * prefixes and counters, revising and deleting bills, the form checks with their messages and the
 * box each one focuses, the columns a save writes, and how a failed insert is rolled back. Each
 * test opens a TempDatabase, sometimes altered by SQL first. It opens the receipt or payment
 * dataset that datasetOf names and calls BillSave::save, remove or check. An empty Verdict means
 * the action was accepted; a set one carries message and focus. Results are read back with
 * TempDatabase::scalar, and both kinds of bill land in the one Trecpaybill table.
 */
#include "bills/BillNumbering.h"
#include "bills/BillSave.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/Money.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Passed as the period's start to every save and check. A date before it, such as 2024-04-30 in
// checks_data, is refused, while the start day itself is accepted.
const QDate PeriodStart(2024, 5, 1);

// Builds a form that passes every check against PeriodStart: a date inside May, a nonzero amount
// and a description that is not reserved. The amount is text that BillSave parses, so tests vary
// its format through the argument. Payments reuse this form too, because only the kind passed to
// save decides which bill is written.
BillForm receipt(const QString& amount = "100.00") {
    BillForm f;
    f.accountNumber = "101";
    f.accountName = "现金";
    f.voucher = "记1";
    f.description = "收货款";
    f.date = QDate(2024, 5, 8);
    f.amount = amount;
    f.payee = "华信公司";
    return f;
}

// Maps a kind to the catalog name of its dataset. The queries below show that both datasets store
// into Trecpaybill.
QString datasetOf(BillKind kind) {
    return kind == BillKind::Receipt ? "Trecbill" : "Tpaybill";
}
} // namespace

class TestBillSave : public QObject {
    Q_OBJECT
private slots:
    // Worked cases: the delivered row has a receipt prefix and a NULL counter, so the first
    // receipt is SK1001 and the counter becomes 1001. A counter of 0 yields 1 ("FK1"), so only
    // NULL starts the sequence at 1001. A NULL or empty prefix gives bare digits. Each kind's
    // counter moves alone.
    void numbering_data() {
        QTest::addColumn<QString>("setup"); // SQL run on the delivered database first
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("counters"); // receipt|payment counters afterwards
        const int rec = int(BillKind::Receipt);
        const int pay = int(BillKind::Payment);
        // Removes the only numbering row, so save has to insert one. The row count checked at the
        // end shows it is inserted exactly once.
        const QString none = "DELETE FROM Tbillnumber";
        QTest::newRow("delivered prefixes, null counter") << "" << rec << "SK1001"
                                                          << "1001|NULL";
        QTest::newRow("counter 1001") << "UPDATE Tbillnumber SET Frecbillcurnum = 1001" << rec << "SK1002"
                                      << "1002|NULL";
        QTest::newRow("counter 0") << "UPDATE Tbillnumber SET Fpaybillcurnum = 0" << pay << "FK1"
                                   << "NULL|1";
        QTest::newRow("null prefix") << "UPDATE Tbillnumber SET Frecbillprofix = NULL" << rec << "1001"
                                     << "1001|NULL";
        QTest::newRow("empty prefix") << "UPDATE Tbillnumber SET Fpaybillprofix = ''" << pay << "1001"
                                      << "NULL|1001";
        QTest::newRow("empty table: receipt creates the row") << none << rec << "1001"
                                                              << "1001|NULL";
        QTest::newRow("empty table: payment") << none << pay << "1001"
                                              << "NULL|1001";
        // The receipt counter at 1003 gives SK1004 and leaves the payment counter at 1010
        // untouched.
        QTest::newRow("sequences apart")
            << "UPDATE Tbillnumber SET Fpaybillcurnum = 1010, Frecbillcurnum = 1003" << rec << "SK1004"
            << "1004|1010";
    }
    void numbering() {
        QFETCH(QString, setup);
        QFETCH(int, kind);
        QFETCH(QString, number);
        QFETCH(QString, counters);
        TempDatabase t;
        // An empty setup tests the database as delivered.
        if (!setup.isEmpty())
            t.exec(setup);
        auto db = t.open();
        Dataset bills(*db, DatasetCatalog::get(datasetOf(BillKind(kind))));
        bills.open();
        BillForm f = receipt();
        f.description = "付货款";
        QVERIFY(!BillSave::save(*db, bills, BillKind(kind), EntryMode::Add, f, PeriodStart));
        // currentValue reads the dataset's current row, so a successful add must leave the new
        // bill current.
        QCOMPARE(bills.currentValue("Fnumb").toString(), number);
        // coalesce turns each NULL counter into the text NULL, so one string compares both
        // counters, receipt first.
        QCOMPARE(
            t.scalar("SELECT coalesce(Frecbillcurnum, 'NULL') || '|' || coalesce(Fpaybillcurnum, 'NULL') "
                     "FROM Tbillnumber")
                .toString(),
            counters);
        // Whatever the setup, a save leaves exactly one numbering row, never a duplicate.
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbillnumber").toInt(), 1);
    }

    // Three adds take SK1001 to SK1003. Removing dataset row 2 deletes SK1003 from the table, and
    // the next add gets SK1004, so the counter never steps back to fill a gap.
    void consecutiveSavesGetConsecutiveNumbersAndDeletedOnesAreNotReused() {
        TempDatabase t;
        auto db = t.open();
        Dataset bills(*db, DatasetCatalog::get("Trecbill"));
        bills.open();
        for (int i = 0; i < 3; ++i)
            QVERIFY(!BillSave::save(*db, bills, BillKind::Receipt, EntryMode::Add, receipt(), PeriodStart));
        bills.remove(2);
        QVERIFY(!BillSave::save(*db, bills, BillKind::Receipt, EntryMode::Add, receipt(), PeriodStart));
        QCOMPARE(t.scalar("SELECT group_concat(Fnumb) FROM Trecpaybill").toString(),
                 QStringLiteral("SK1001,SK1002,SK1004"));
        // Revising keeps the number, account and type.
        bills.setCurrentRow(0);
        // Every field that could move is changed. The expected string shows that the amount (-50,
        // stored as -5000 in Fdebi cents) and the date are rewritten, while the number, the
        // account 101 and the type stay as first saved.
        BillForm revised = receipt("-50");
        revised.accountNumber = "999";
        revised.date = QDate(2024, 7, 1);
        QVERIFY(!BillSave::save(*db, bills, BillKind::Receipt, EntryMode::Revise, revised, PeriodStart));
        // One concatenation compares five columns at once for the row with the lowest Fkey.
        QCOMPARE(
            t.scalar("SELECT Fnumb || Faccnumb || Ftype || Fdate || Fdebi FROM Trecpaybill ORDER BY Fkey "
                     "LIMIT 1")
                .toString(),
            QStringLiteral("SK1001101收款2024-07-01-5000"));
    }

    // Another program closed May while this one was signed in to it: the file's period decides.
    // No bill goes into May, and May's bills are neither revised nor deleted.
    void aMonthClosedElsewhereIsClosedHere_data() {
        // The form's date is ignored for the delete row. An empty focus means the refusal names no
        // box.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QDate>("date"); // of the form saved
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const int rec = int(BillKind::Receipt);
        const int pay = int(BillKind::Payment);
        // Shared by both revise rows. The refusal holds even when the new date is in open June,
        // because the bill already stored in May is what counts.
        const QString reviseMay = "系统提示：2024年5月已经结账，不能修改该单据；如需修改，请先撤消结账！";
        QTest::newRow("receipt added into May")
            << rec << "add" << QDate(2024, 5, 20) << "系统提示：收款日期不能小于期间！"
            << "cdate";
        QTest::newRow("payment added into May")
            << pay << "add" << QDate(2024, 5, 31) << "系统提示：付款日期不能小于期间！"
            << "pdate";
        QTest::newRow("May receipt revised") << rec << "revise" << QDate(2024, 5, 8) << reviseMay << "";
        QTest::newRow("May payment moved into June")
            << pay << "revise" << QDate(2024, 6, 2) << reviseMay << "";
        QTest::newRow("May receipt deleted")
            << rec << "delete" << QDate()
            << "系统提示：2024年5月已经结账，不能删除该单据；如需删除，请先撤消结账！"
            << "";
    }
    void aMonthClosedElsewhereIsClosedHere() {
        QFETCH(int, kind);
        QFETCH(QString, action);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TempDatabase t;
        // Opens the file's own period as May, matching PeriodStart, so the first add into May
        // succeeds.
        t.exec("INSERT INTO Tsystem (Fkey, Fsysini, Faccyea, Faccmon, Faccsdate, Faccedate, Fbegdate) "
               "VALUES (1, 1, 2024, 5, '2024-05-01', '2024-05-31', '2024-05-01')");
        auto db = t.open();
        Dataset bills(*db, DatasetCatalog::get(datasetOf(BillKind(kind))));
        bills.open();
        QVERIFY(!BillSave::save(*db, bills, BillKind(kind), EntryMode::Add, receipt(), PeriodStart));
        // What another program's closing of May writes into the system record.
        t.exec("UPDATE Tsystem SET Faccmon = 6, Faccsdate = '2024-06-01', Faccedate = '2024-06-30'");
        // The snapshot proves that a refused revise changes neither date, number nor amount.
        const QString before =
            t.scalar("SELECT Fdate || Fnumb || coalesce(Fdebi, Fcred) FROM Trecpaybill").toString();
        BillForm form = receipt("7.00");
        form.date = date;
        // Each row performs exactly one action: delete works on the current bill, while add and
        // revise use the form carrying the row's date.
        const Verdict refusal =
            action == "delete"
                ? BillSave::remove(*db, bills, PeriodStart, {})
                : BillSave::save(*db, bills, BillKind(kind),
                                 action == "add" ? EntryMode::Add : EntryMode::Revise, form, PeriodStart);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, message);
        QCOMPARE(refusal->focus, focus);
        // Nothing is inserted or deleted, in the table or in the dataset, when the action is
        // refused.
        QCOMPARE(t.scalar("SELECT count(*) FROM Trecpaybill").toInt(), 1);
        QCOMPARE(t.scalar("SELECT Fdate || Fnumb || coalesce(Fdebi, Fcred) FROM Trecpaybill").toString(),
                 before);
        QCOMPARE(bills.rowCount(), 1);
        // June is open: a bill goes in there.
        form.date = QDate(2024, 6, 1);
        // The same form dated the first of June is accepted, which shows that the period simply
        // moved forward.
        QVERIFY(!BillSave::save(*db, bills, BillKind(kind), EntryMode::Add, form, PeriodStart));
    }

    // Rows with several faults show the order of the checks. For receipts: the date must be
    // present, then it must not be before the period, then the amount must be nonzero, then the
    // description must not be reserved; an empty description is allowed. For payments: date
    // present, then description not empty, then amount, then period, then reserved description.
    void checks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const int rec = int(BillKind::Receipt);
        const int pay = int(BillKind::Payment);
        const QDate ok(2024, 5, 8);
        const QDate early(2024, 4, 30);
        QTest::newRow("receipt: no date") << rec << QDate() << ""
                                          << "0"
                                          << "系统提示：日期不能为空！"
                                          << "cdate";
        QTest::newRow("receipt: before the period") << rec << early << "期初余额"
                                                    << "0"
                                                    << "系统提示：收款日期不能小于期间！"
                                                    << "cdate";
        QTest::newRow("receipt: zero") << rec << ok << "期初余额"
                                       << "0.00"
                                       << "系统提示：金额不能为零！"
                                       << "camou";
        QTest::newRow("receipt: empty amount") << rec << ok << ""
                                               << ""
                                               << "系统提示：金额不能为零！"
                                               << "camou";
        QTest::newRow("receipt: reserved description") << rec << ok << "期初余额"
                                                       << "5"
                                                       << "系统提示：摘要不能为期初余额！"
                                                       << "cdesc";
        // A comma not followed by three digits is refused with the amount's own message, rather
        // than being read as a thousands separator.
        QTest::newRow("receipt: decimal comma") << rec << ok << ""
                                                << "12,50"
                                                << ""
                                                << "camou";
        QTest::newRow("receipt: three decimals") << rec << ok << ""
                                                 << "1.005"
                                                 << ""
                                                 << "camou";
        QTest::newRow("receipt: empty description, negative, first day") << rec << QDate(2024, 5, 1) << ""
                                                                         << "-50"
                                                                         << ""
                                                                         << "";
        // 1,234.5 is accepted with its comma as a thousands separator. The description with a
        // leading space is not taken as the reserved one, and a date after the period passes.
        QTest::newRow("receipt: after the period, blank description")
            << rec << QDate(2024, 9, 1) << " 期初余额"
            << "1,234.5"
            << ""
            << "";
        QTest::newRow("payment: no date") << pay << QDate() << ""
                                          << "0"
                                          << "系统提示：付款日期不能为空！"
                                          << "pdate";
        QTest::newRow("payment: description before amount") << pay << early << ""
                                                            << "0"
                                                            << "系统提示：摘要不能为空！"
                                                            << "pdesc";
        QTest::newRow("payment: amount before period") << pay << early << "x"
                                                       << "0"
                                                       << "系统提示：付款金额不能为零！"
                                                       << "pamou";
        QTest::newRow("payment: before the period") << pay << early << "x"
                                                    << "1"
                                                    << "系统提示：付款日期不能小于期间！"
                                                    << "pdate";
        QTest::newRow("payment: reserved description") << pay << ok << "期初余额"
                                                       << "1"
                                                       << "系统提示：摘要不能为期初余额！"
                                                       << "pdesc";
        QTest::newRow("payment: fine") << pay << ok << "付房租"
                                       << "-0.01"
                                       << ""
                                       << "";
    }
    // check takes no database, so these rows test the form rules alone.
    void checks() {
        QFETCH(int, kind);
        QFETCH(QDate, date);
        QFETCH(QString, description);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        BillForm f = receipt(amount);
        f.date = date;
        f.description = description;
        const Verdict v = BillSave::check(BillKind(kind), f, PeriodStart);
        // Rows with a focus but no message are malformed amounts. Their text is built by check, so
        // the test only requires that it quotes the typed amount.
        if (message.isEmpty() && !focus.isEmpty()) { // a malformed amount: refused with its own message
            QVERIFY(v);
            QCOMPARE(v->focus, focus);
            QVERIFY2(v->message.contains(amount), qPrintable(v->message));
            return;
        }
        // An accepted form compares as an empty message and an empty focus.
        QCOMPARE(v ? v->message : QString(), message);
        QCOMPARE(v ? v->focus : QString(), focus);
    }

    // The way of settling is one the file knows, or none; anything else names itself and its box.
    void settlementIsAKnownWayOrNone_data() {
        // An empty way, or a known one, passes. Any other way is refused with its own name quoted
        // and focus on csettle.
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("a transfer cheque") << "转账支票"
                                           << "";
        QTest::newRow("a bank draft") << "银行汇票"
                                      << "";
        QTest::newRow("unknown") << "承兑汇票"
                                 << "系统提示：结算方式“承兑汇票”不对！";
    }
    void settlementIsAKnownWayOrNone() {
        QFETCH(QString, settlement);
        QFETCH(QString, message);
        BillForm f = receipt("10");
        f.settlement = settlement;
        const Verdict v = BillSave::check(BillKind::Receipt, f, PeriodStart);
        QCOMPARE(v ? v->message : QString(), message);
        // The receipt's settlement box is csettle; a passing form names no box.
        QCOMPARE(v ? v->focus : QString(), message.isEmpty() ? QString() : QStringLiteral("csettle"));
    }

    void paymentStoresItsPayeeAndNullsForEmptyBoxes() {
        TempDatabase t;
        auto db = t.open();
        Dataset bills(*db, DatasetCatalog::get("Tpaybill"));
        bills.open();
        // The payment's amount 1,234.56 is stored as 123456 cents in Fcred, with Fdebi left NULL.
        BillForm f = receipt("1,234.56");
        // The voucher is cleared, and the short name and settlement boxes are never set, so the
        // next lines show that empty boxes are stored as NULL rather than as empty text.
        f.voucher.clear();
        f.payee = "远大公司";
        f.bank = "工商银行";
        f.bankAccount = "6222";
        QVERIFY(!BillSave::save(*db, bills, BillKind::Payment, EntryMode::Add, f, PeriodStart));
        QCOMPARE(t.scalar("SELECT Fcred FROM Trecpaybill").toLongLong(), 123456);
        QVERIFY(t.scalar("SELECT Fdebi FROM Trecpaybill").isNull());
        QVERIFY(t.scalar("SELECT Fvouc FROM Trecpaybill").isNull());
        QVERIFY(t.scalar("SELECT Fshoname FROM Trecpaybill").isNull());
        QVERIFY(t.scalar("SELECT Fsettle FROM Trecpaybill").isNull());
        QVERIFY(t.scalar("SELECT Fsettleno FROM Trecpaybill").isNull());
        // The type, the first payment number FK1001 and the bank account 6222 from the form are
        // checked in one string.
        QCOMPARE(t.scalar("SELECT Ftype || Fnumb || Facco FROM Trecpaybill").toString(),
                 QStringLiteral("付款FK10016222"));
    }

    // The bill fails after its number was drawn: neither the counter nor a bill stays behind.
    void failedSaveLeavesNoGap() {
        // The trigger aborts every insert into Trecpaybill after the number has already been
        // drawn.
        TempDatabase t;
        t.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON Trecpaybill BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
        auto db = t.open();
        Dataset bills(*db, DatasetCatalog::get("Trecbill"));
        bills.open();
        // A database failure surfaces as a DbError exception, not as a Verdict.
        QVERIFY_THROWS_EXCEPTION(
            DbError, BillSave::save(*db, bills, BillKind::Receipt, EntryMode::Add, receipt(), PeriodStart));
        // The counter is still NULL and no row or dataset row remains, so drawing the number and
        // inserting the bill are undone together.
        QVERIFY(t.scalar("SELECT Frecbillcurnum FROM Tbillnumber").isNull());
        QCOMPARE(t.scalar("SELECT count(*) FROM Trecpaybill").toInt(), 0);
        QVERIFY(bills.isEmpty());
        t.exec("DROP TRIGGER refuse");
        // With the trigger dropped, the next save gets SK1001, so the failed attempt used up no
        // number.
        QVERIFY(!BillSave::save(*db, bills, BillKind::Receipt, EntryMode::Add, receipt(), PeriodStart));
        QCOMPARE(bills.currentValue("Fnumb").toString(), QStringLiteral("SK1001"));
    }

    void numbersThatCannotBeStoredAreRefusedBeforeAnyWrite_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("says");
        // The widest prefix and counter still fit the 12 characters of a bill number: only the
        // counter's end refuses.
        QTest::newRow("exhausted, widest prefix")
            << "UPDATE Tbillnumber SET Frecbillprofix = 'SKSK', Frecbillcurnum = 99999999"
            << "99999999";
        // Even without a prefix, a counter at 99999999 is refused, which shows the limit is the
        // counter's end and not the width of the number.
        QTest::newRow("exhausted, no prefix")
            << "UPDATE Tbillnumber SET Frecbillprofix = NULL, Frecbillcurnum = 99999999"
            << "99999999";
    }
    // Counter 99999998 with the four-character prefix gives SKSK99999999, exactly 12 characters,
    // and it is accepted.
    void widestNumberFits() {
        TempDatabase t;
        t.exec("UPDATE Tbillnumber SET Frecbillprofix = 'SKSK', Frecbillcurnum = 99999998");
        auto db = t.open();
        Dataset bills(*db, DatasetCatalog::get("Trecbill"));
        bills.open();
        QVERIFY(!BillSave::save(*db, bills, BillKind::Receipt, EntryMode::Add, receipt(), PeriodStart));
        QCOMPARE(bills.currentValue("Fnumb").toString(), QStringLiteral("SKSK99999999"));
    }

    void numbersThatCannotBeStoredAreRefusedBeforeAnyWrite() {
        QFETCH(QString, setup);
        QFETCH(QString, says);
        TempDatabase t;
        t.exec(setup);
        auto db = t.open();
        Dataset bills(*db, DatasetCatalog::get("Trecbill"));
        bills.open();
        // The counter is captured before the save so the test can prove the refusal drew no
        // number.
        const QVariant before = t.scalar("SELECT Frecbillcurnum FROM Tbillnumber");
        const Verdict v =
            BillSave::save(*db, bills, BillKind::Receipt, EntryMode::Add, receipt(), PeriodStart);
        QVERIFY(v);
        QVERIFY2(v->message.contains(says), qPrintable(v->message));
        QCOMPARE(t.scalar("SELECT Frecbillcurnum FROM Tbillnumber"), before);
        QCOMPARE(t.scalar("SELECT count(*) FROM Trecpaybill").toInt(), 0);
    }
};

// The test's main comes from the support macro. The .moc include after it compiles the meta-object
// code that the Q_OBJECT class in this .cpp needs.
TESVOR_TEST_MAIN(TestBillSave)
#include "test_bill_save.moc"
