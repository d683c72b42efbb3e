/*
 * Exercises the link between payment bills and the cheque register. A payment settled by cheque
 * must name a free cheque of its account and type, and saving it writes that cheque as issued.
 * Revising, deleting, restoring from the bin and replacing a spoiled cheque each move the cheque's
 * state along with the bill. Each test builds a fresh TempDatabase and seeds it with
 * ChequeBook::setUp. It then drives BillSave, BillBin or the ChequePaymentLink through a Desk,
 * which opens the payment dataset on its own connection and installs the link while it lives.
 * Results are checked by reading Tcheque, Tchequestep and Trecpaybill back with SQL.
 */
#include "ChequeBook.h"
#include "bills/BillSave.h"
#include "cheques/ChequePaymentLink.h"
#include "cheques/ChequeRegister.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "support/TestMain.h"

namespace {
// The period's first day, passed to every save, removal and restore in these tests; payment dates
// fall after it.
const QDate PeriodStart(2024, 5, 1);
// The day the link reports as today; steps written by removals and restores carry it, as the
// expected step rows show.
const QDate Today(2024, 5, 20);

// A 1,500.00 bank payment by transfer cheque; callers vary only number, settlement and account,
// and tests edit other fields on the returned copy. The amount is stored in hundredths, so
// 1,500.00 reads back as 150000.
BillForm payment(const QString& number, const QString& settlement = "转账支票",
                 const QString& account = ChequeBook::Bank) {
    BillForm f;
    f.accountNumber = account;
    f.accountName = "工行";
    f.description = "付货款";
    f.date = QDate(2024, 5, 8);
    f.amount = "1,500.00";
    f.payee = "华信公司";
    f.settlement = settlement;
    f.settlementNumber = number;
    return f;
}

// A payment list on its own connection, with the register's link installed as the program does.
struct Desk {
    // SettlementLink::install is a static call and the destructor installs nullptr, so the link is
    // active only while this Desk lives; the no-link test depends on no Desk being alive.
    explicit Desk(const TempDatabase& t)
        : db(t.open())
        , bills(*db, DatasetCatalog::get("Tpaybill")) {
        bills.open();
        SettlementLink::install(&link);
    }
    ~Desk() { SettlementLink::install(nullptr); }
    Verdict add(const BillForm& f) {
        return BillSave::save(*db, bills, BillKind::Payment, EntryMode::Add, f, PeriodStart);
    }
    Verdict revise(const BillForm& f) {
        return BillSave::save(*db, bills, BillKind::Payment, EntryMode::Revise, f, PeriodStart);
    }
    // After an add this is the key of the bill just saved; tests match it against
    // Tcheque.Fbillkey.
    qint64 currentKey() const { return bills.rowKey(bills.currentRow()); }

    // db must stay declared before bills: members are initialised in declaration order, and bills
    // is built on *db.
    std::unique_ptr<Database> db;
    Dataset bills;
    // The callbacks fix the user as 出纳 and the day as Today, so the steps the link records do not
    // depend on the clock.
    ChequePaymentLink link{[] { return QStringLiteral("出纳"); }, [] { return Today; }};
};

// Its day matches Today, so step rows written by a deletion read Today.
BillDeletion deletion() {
    return {QStringLiteral("出纳"), QDateTime(Today, QTime(9, 30))};
}

// Saved payments land in Trecpaybill, so this counts bills actually written.
int billCount(const TempDatabase& t) {
    return t.scalar("SELECT count(*) FROM Trecpaybill").toInt();
}
} // namespace

class TestChequePayments : public QObject {
    Q_OBJECT
private slots:
    // The number a payment by cheque names must be a free cheque of its account and type; a
    // refusal writes neither the bill nor its number nor the cheque.
    void numberValidity_data() {
        QTest::addColumn<QString>("prepare"); // SQL run before
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::addColumn<QString>("used");    // the register's used cheques afterwards
        const QString bank = ChequeBook::Bank;
        // A saved payment takes bill number FK1001 and marks its cheque 已签发 against that number.
        QTest::newRow("a blank cheque") << ""
                                        << "转账支票"
                                        << "10203301" << bank << ""
                                        << "10203301 已签发 FK1001";
        // A claimed cheque is also free to write; the prepare SQL claims it first.
        QTest::newRow("a claimed cheque")
            << "UPDATE Tcheque SET Fstate = '已领用', Fclaimdate = '2024-05-03' "
               "WHERE Fserial = '10203304'"
            << "转账支票"
            << "10203304" << bank << ""
            << "10203304 已签发 FK1001";
        QTest::newRow("none given") << ""
                                    << "转账支票"
                                    << "" << bank << "系统提示：请填写支票号码！"
                                    << "";
        QTest::newRow("outside the books")
            << ""
            << "转账支票"
            << "10203326" << bank << "系统提示：支票号码10203326不在账户1002购置的支票中！"
            << "";
        // A seven-digit number fails the same book lookup as a serial past the book, so the
        // message is the same.
        QTest::newRow("not eight digits")
            << ""
            << "转账支票"
            << "1020330" << bank << "系统提示：支票号码1020330不在账户1002购置的支票中！"
            << "";
        QTest::newRow("the wrong type")
            << ""
            << "现金支票"
            << "10203301" << bank << "系统提示：支票10203301是转账支票，不是现金支票！"
            << "";
        // Written and voided cheques are refused, and the used list shows them unchanged, with no
        // bill number.
        QTest::newRow("already written") << "UPDATE Tcheque SET Fstate = '已签发' WHERE Fserial = '10203302'"
                                         << "转账支票"
                                         << "10203302" << bank << "系统提示：支票10203302已签发，不能再用！"
                                         << "10203302 已签发 -";
        QTest::newRow("voided") << "UPDATE Tcheque SET Fstate = '作废' WHERE Fserial = '10203302'"
                                << "转账支票"
                                << "10203302" << bank << "系统提示：支票10203302作废，不能再用！"
                                << "10203302 作废 -";
        // The cash account has no book, so no check applies; 777 is saved and the register stays
        // empty.
        QTest::newRow("an account without books keeps any number") << ""
                                                                   << "转账支票"
                                                                   << "777" << ChequeBook::Cash << ""
                                                                   << "";
        // Only cheque settlements are checked: a wire carrying a cheque serial is saved and leaves
        // that cheque blank.
        QTest::newRow("a wire is not a cheque") << ""
                                                << "电汇"
                                                << "10203301" << bank << ""
                                                << "";
    }
    // Seeds the book, runs the row's prepare SQL and adds one payment. A refusal must point at the
    // settlement number box and leave no bill, no bill number and no register change; a save
    // leaves one bill and counter 1001.
    void numberValidity() {
        QFETCH(QString, prepare);
        QFETCH(QString, settlement);
        QFETCH(QString, number);
        QFETCH(QString, account);
        QFETCH(QString, message);
        QFETCH(QString, used);
        TempDatabase t;
        ChequeBook::setUp(t);
        if (!prepare.isEmpty())
            t.exec(prepare);
        Desk desk(t);
        const Verdict v = desk.add(payment(number, settlement, account));
        QCOMPARE(v ? v->message : QString(), message);
        if (v)
            QCOMPARE(v->focus, QStringLiteral("psettleno"));
        QCOMPARE(billCount(t), v ? 0 : 1);
        // Tbillnumber holds the last payment number; coalesce covers the NULL left when no payment
        // was numbered, and 1001 goes with FK1001.
        QCOMPARE(t.scalar("SELECT coalesce(Fpaybillcurnum, 0) FROM Tbillnumber").toInt(), v ? 0 : 1001);
        // An empty expected string stands for no used cheques, because a list holding one empty
        // string would not match.
        QCOMPARE(ChequeBook::used(t), used.isEmpty() ? QStringList() : QStringList{used});
    }

    // A cheque is written to a payee, on or after the day its book was bought, within its claim's
    // limit: a payment that fails one is refused at the payment's own box.
    void issueChecksFocusThePaymentsBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no payee") << "payee"
                                  << "系统提示：收款单位不能为空！"
                                  << "pvenname";
        QTest::newRow("before the book") << "date"
                                         << "系统提示：日期不能早于这张支票上一步的日期2024-05-02！"
                                         << "pdate";
        QTest::newRow("over the claim's limit") << "amount"
                                                << "系统提示：金额超过了领用时的限额1,000.00！"
                                                << "pamou";
    }
    void issueChecksFocusThePaymentsBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TempDatabase t;
        ChequeBook::setUp(t);
        // Claims the first cheque with a limit of 100000 hundredths, that is 1,000.00, so the
        // default 1,500.00 payment exceeds it and the amount row needs no change to the form.
        t.exec("UPDATE Tcheque SET Fstate = '已领用', Fclaimdate = '2024-05-03', Flimit = 100000 "
               "WHERE Fserial = '10203301'");
        Desk desk(t);
        BillForm f = payment("10203301");
        if (box == "payee")
            f.payee.clear();
        else if (box == "date")
            f.date = QDate(2024, 5, 1);
        const Verdict v = desk.add(f);
        QVERIFY(v);
        QCOMPARE(v->message, message);
        QCOMPARE(v->focus, focus);
        QCOMPARE(billCount(t), 0);
        // Any refusal leaves the cheque claimed, not issued.
        QCOMPARE(ChequeBook::state(t, "10203301"), QStringLiteral("已领用"));
    }

    // Saved, the cheque is written for the payment: its day, payee, amount and the bill.
    void saveIssuesTheCheque() {
        TempDatabase t;
        ChequeBook::setUp(t);
        Desk desk(t);
        QVERIFY(!desk.add(payment("10203301")));
        // The cheque takes the payment's date rather than Today, the amount in hundredths, the
        // saved bill's key and number, and the link's user.
        QCOMPARE(t.scalar("SELECT Fissuedate || '|' || Fpayee || '|' || Famount || '|' || Fbillkey || '|' || "
                          "Fbillnumb || '|' || Fuser FROM Tcheque WHERE Fserial = '10203301'")
                     .toString(),
                 QStringLiteral("2024-05-08|华信公司|150000|%1|FK1001|出纳").arg(desk.currentKey()));
        // There is only one step; it goes straight from blank to issued on the payment's date.
        QCOMPARE(t.scalar("SELECT Ffrom || '>' || Fto || ' ' || Fdate FROM Tchequestep").toString(),
                 QStringLiteral("空白>已签发 2024-05-08"));
    }

    // Offered: the lowest claimed cheque of the type, else the lowest blank; nothing for a
    // receipt or another way of settling.
    void offer() {
        TempDatabase t;
        ChequeBook::setUp(t);
        Desk desk(t);
        // With nothing claimed, the lowest blank serial is offered.
        QCOMPARE(desk.link.offer(*desk.db, BillKind::Payment, ChequeBook::Bank, "转账支票"),
                 QStringLiteral("10203301"));
        // No cash-cheque book was bought, a receipt takes no cheque and a wire is not a cheque, so
        // each of these offers nothing.
        QCOMPARE(desk.link.offer(*desk.db, BillKind::Payment, ChequeBook::Bank, "现金支票"), QString());
        QCOMPARE(desk.link.offer(*desk.db, BillKind::Receipt, ChequeBook::Bank, "转账支票"), QString());
        QCOMPARE(desk.link.offer(*desk.db, BillKind::Payment, ChequeBook::Bank, "电汇"), QString());
        // Claiming a higher serial makes it preferred over the lower blank ones.
        t.exec("UPDATE Tcheque SET Fstate = '已领用', Fclaimdate = '2024-05-03' WHERE Fserial = '10203309'");
        QCOMPARE(desk.link.offer(*desk.db, BillKind::Payment, ChequeBook::Bank, "转账支票"),
                 QStringLiteral("10203309"));
        // Once that claimed cheque is written, the offer falls back to the lowest blank.
        QVERIFY(!desk.add(payment("10203309")));
        QCOMPARE(desk.link.offer(*desk.db, BillKind::Payment, ChequeBook::Bank, "转账支票"),
                 QStringLiteral("10203301"));
    }

    // A revision keeps, moves or gives back the cheque, in the save's own transaction.
    void revise_data() {
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("voided");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QString>("amount"); // of the cheque the bill holds
        // 10203302 was voided before.
        QTest::newRow("same cheque, new amount")
            << "转账支票"
            << "10203301" << false << QStringList{"10203301 已签发 FK1001", "10203302 作废 -"} << "180000";
        // Moving to another cheque returns the first to blank, so it drops out of the used list.
        QTest::newRow("another cheque, the first put back")
            << "转账支票"
            << "10203303" << false << QStringList{"10203302 作废 -", "10203303 已签发 FK1001"} << "180000";
        // With heldSettlementVoided set, the cheque given up is voided instead and keeps the bill
        // number.
        QTest::newRow("another cheque, the first voided")
            << "转账支票"
            << "10203303" << true
            << QStringList{"10203301 作废 FK1001", "10203302 作废 -", "10203303 已签发 FK1001"} << "180000";
        // Switching to a wire releases the held cheque, so the bill holds none and the expected
        // amount is empty.
        QTest::newRow("paid by wire now") << "电汇"
                                          << "HX-1" << false << QStringList{"10203302 作废 -"} << "";
        // Naming the voided cheque refuses the revision; the bill keeps 1,500.00 and its first
        // cheque.
        QTest::newRow("a used cheque is refused")
            << "转账支票"
            << "10203302" << false << QStringList{"10203301 已签发 FK1001", "10203302 作废 -"} << "150000";
    }
    // Saves a 1,500.00 payment on the first cheque, then revises it to 1,800.00 with the row's
    // settlement; only the voided serial is refused.
    void revise() {
        QFETCH(QString, settlement);
        QFETCH(QString, number);
        QFETCH(bool, voided);
        QFETCH(QStringList, used);
        QFETCH(QString, amount);
        TempDatabase t;
        ChequeBook::setUp(t);
        t.exec("UPDATE Tcheque SET Fstate = '作废' WHERE Fserial = '10203302'");
        Desk desk(t);
        QVERIFY(!desk.add(payment("10203301")));
        BillForm f = payment(number, settlement);
        f.amount = "1,800.00";
        f.heldSettlementVoided = voided;
        const Verdict v = desk.revise(f);
        QCOMPARE(bool(v), number == "10203302");
        QCOMPARE(ChequeBook::used(t), used);
        // CAST gives the held cheque's amount as text, and coalesce turns a missing held cheque
        // into an empty string.
        QCOMPARE(t.scalar("SELECT coalesce(CAST(Famount AS TEXT), '') FROM Tcheque WHERE Fbillkey = ?",
                          {desk.currentKey()})
                     .toString(),
                 amount);
        // Fcred is the bill's amount in hundredths, so it shows whether the revision was written.
        QCOMPARE(t.scalar("SELECT Fcred FROM Trecpaybill").toLongLong(), v ? 150000 : 180000);
    }

    // A claimed cheque put back is claimed again, with its claim.
    void putBackToItsClaim() {
        TempDatabase t;
        ChequeBook::setUp(t);
        Desk desk(t);
        // The claim goes through the register, so it is a recorded step with a claimer, unlike the
        // direct UPDATEs in other tests.
        ChequeStep claim;
        claim.to = ChequeState::Claimed;
        claim.date = QDate(2024, 5, 3);
        claim.claimer = "王芳";
        QVERIFY(!ChequeRegister::apply(
            *desk.db, t.scalar("SELECT Fid FROM Tcheque WHERE Fserial = '10203301'").toLongLong(), claim,
            "SA"));
        QVERIFY(!desk.add(payment("10203301")));
        // Removing without the void flag puts the cheque back.
        QVERIFY(!BillSave::remove(*desk.db, desk.bills, PeriodStart, deletion()));
        QCOMPARE(ChequeBook::state(t, "10203301"), QStringLiteral("已领用"));
        // The claimer stays while the bill key and payee are cleared; coalesce shows each cleared
        // field as '-'.
        QCOMPARE(t.scalar("SELECT Fclaimer || coalesce(CAST(Fbillkey AS TEXT), '-') || coalesce(Fpayee, '-') "
                          "FROM Tcheque "
                          "WHERE Fserial = '10203301'")
                     .toString(),
                 QStringLiteral("王芳--"));
    }

    // Deleting the payment puts its cheque back, or keeps it voided with the day and user.
    void remove_data() {
        QTest::addColumn<bool>("voided");
        QTest::addColumn<QStringList>("used");
        QTest::newRow("put back") << false << QStringList{};
        QTest::newRow("voided") << true << QStringList{"10203301 作废 FK1001"};
    }
    void remove() {
        QFETCH(bool, voided);
        QFETCH(QStringList, used);
        TempDatabase t;
        ChequeBook::setUp(t);
        Desk desk(t);
        QVERIFY(!desk.add(payment("10203301")));
        // holds confirms the link sees the cheque as held by the bill before removal.
        QVERIFY(desk.link.holds(*desk.db, desk.currentKey()));
        // The last argument chooses between putting the cheque back and voiding it.
        QVERIFY(!BillSave::remove(*desk.db, desk.bills, PeriodStart, deletion(), voided));
        QCOMPARE(billCount(t), 0);
        QCOMPARE(ChequeBook::used(t), used);
        // Either way, no cheque stays tied to a bill key, even though a voided one keeps the bill
        // number FK1001.
        QCOMPARE(t.scalar("SELECT count(*) FROM Tcheque WHERE Fbillkey IS NOT NULL").toInt(), 0);
        // The newest step records the move to 空白 or 作废 on Today by the deleting user.
        QCOMPARE(t.scalar("SELECT Fto || ' ' || Fdate || ' ' || Fuser FROM Tchequestep ORDER BY Fid DESC")
                     .toString(),
                 QStringLiteral("%1 2024-05-20 出纳").arg(voided ? "作废" : "空白"));
    }

    // A payment deleted to the recycle bin gives its cheque back as a deletion does; restored, it
    // takes the same cheque again while that is still free, and is refused, changing nothing, when
    // the cheque was voided with it or used by another payment meanwhile.
    void restoreFromTheBin_data() {
        QTest::addColumn<bool>("voided");
        QTest::addColumn<bool>("usedMeanwhile");
        QTest::addColumn<QString>("message"); // empty: restored
        QTest::addColumn<QStringList>("used");
        QTest::newRow("cheque still free") << false << false << "" << QStringList{"10203301 已签发 FK1001"};
        QTest::newRow("cheque voided with the deletion")
            << true << false << "系统提示：支票10203301作废，不能再用，不能恢复该单据！"
            << QStringList{"10203301 作废 FK1001"};
        QTest::newRow("cheque used by another payment")
            << false << true << "系统提示：支票10203301已签发，不能再用，不能恢复该单据！"
            << QStringList{"10203301 已签发 FK1002"};
    }
    void restoreFromTheBin() {
        QFETCH(bool, voided);
        QFETCH(bool, usedMeanwhile);
        QFETCH(QString, message);
        QFETCH(QStringList, used);
        TempDatabase t;
        ChequeBook::setUp(t);
        Desk desk(t);
        QVERIFY(!desk.add(payment("10203301")));
        QVERIFY(!BillSave::remove(*desk.db, desk.bills, PeriodStart, deletion(), voided));
        QCOMPARE(billCount(t), 0);
        // After removal a put-back cheque is blank again, while a voided one keeps its bill
        // number.
        QCOMPARE(ChequeBook::used(t), voided ? QStringList{"10203301 作废 FK1001"} : QStringList{});
        // Another payment takes the same cheque; as a new bill it gets FK1002.
        if (usedMeanwhile) {
            BillForm later = payment("10203301");
            later.date = Today; // the cheque went back to the register today
            QVERIFY(!desk.add(later));
        }
        // One bill sits in the bin, so the scalar reads its id.
        const qint64 binned = t.scalar("SELECT Fid FROM Tbillbin").toLongLong();
        const Verdict refusal = BillBin::restore(*desk.db, binned, PeriodStart);
        // value_or with an empty Refusal turns a successful restore into an empty message to
        // compare.
        QCOMPARE(refusal.value_or(Refusal{}).message, message);
        QCOMPARE(ChequeBook::used(t), used);
        // A refused restore leaves the bin entry in place and does not bring FK1001 back.
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbillbin").toInt(), message.isEmpty() ? 0 : 1);
        QCOMPARE(t.scalar("SELECT count(*) FROM Trecpaybill WHERE Fnumb = 'FK1001'").toInt(),
                 message.isEmpty() ? 1 : 0);
        if (!message.isEmpty())
            return;
        // The cheque keeps the payment's date; the register records the issue again on the day of
        // the restore, after the deletion gave the cheque back.
        QCOMPARE(t.scalar("SELECT b.Fnumb || ' ' || c.Fissuedate FROM Tcheque c JOIN Trecpaybill b "
                          "ON b.Fkey = c.Fbillkey")
                     .toString(),
                 QStringLiteral("FK1001 2024-05-08"));
        // The subquery orders the steps by Fid, so group_concat lists them oldest first.
        QCOMPARE(
            t.scalar(
                 "SELECT group_concat(Fto || ' ' || Fdate, ', ') FROM (SELECT Fto, Fdate FROM Tchequestep "
                 "ORDER BY Fid) AS steps")
                .toString(),
            QStringLiteral("已签发 2024-05-08, 空白 2024-05-20, 已签发 2024-05-20"));
    }

    // A misprinted cheque is voided and the next free one taken for the payment, with the
    // bill's number changed, in one transaction; without a free cheque nothing changes.
    void replaceSpoiled() {
        TempDatabase t;
        ChequeBook::setUp(t);
        t.exec("UPDATE Tcheque SET Fstate = '作废' WHERE Fserial = '10203302'");
        Desk desk(t);
        QVERIFY(!desk.add(payment("10203301")));
        // 10203302 was voided beforehand, so the next free cheque after the spoiled 10203301 is
        // 10203303.
        const auto next = desk.link.replaceSpoiled(*desk.db, desk.currentKey());
        // replaceSpoiled returns either the new serial or a Refusal; std::get throws on the other
        // alternative.
        QCOMPARE(std::get<QString>(next), QStringLiteral("10203303"));
        QCOMPARE(ChequeBook::used(t),
                 (QStringList{"10203301 作废 FK1001", "10203302 作废 -", "10203303 已签发 FK1001"}));
        // The bill's settlement number follows the replacement.
        QCOMPARE(t.scalar("SELECT Fsettleno FROM Trecpaybill").toString(), QStringLiteral("10203303"));
        QCOMPARE(t.scalar("SELECT Fvoidnote FROM Tcheque WHERE Fserial = '10203301'").toString(),
                 QStringLiteral("打印错误，付款单FK1001改用10203303"));

        // Voiding every remaining blank leaves no free cheque for a second replacement.
        t.exec("UPDATE Tcheque SET Fstate = '作废' WHERE Fstate = '空白'");
        const auto none = desk.link.replaceSpoiled(*desk.db, desk.currentKey());
        QCOMPARE(std::get<Refusal>(none).message,
                 QStringLiteral("系统提示：账户1002没有空白的转账支票了，请先购置支票！"));
        // The refusal changes nothing: the current cheque stays issued and the bill keeps its
        // number.
        QCOMPARE(ChequeBook::state(t, "10203303"), QStringLiteral("已签发"));
        QCOMPARE(t.scalar("SELECT Fsettleno FROM Trecpaybill").toString(), QStringLiteral("10203303"));
    }

    // Without the register's link installed, a payment keeps any number as typed.
    void withoutTheLinkNumbersAreKeptAsTyped() {
        TempDatabase t;
        ChequeBook::setUp(t);
        // No Desk is created here, so no link is installed when BillSave runs.
        auto db = t.open();
        Dataset bills(*db, DatasetCatalog::get("Tpaybill"));
        bills.open();
        QVERIFY(!BillSave::save(*db, bills, BillKind::Payment, EntryMode::Add, payment("99"), PeriodStart));
        // 99 is in no book, and the register stays untouched.
        QCOMPARE(ChequeBook::used(t), QStringList());
    }
};

// Provides the test program's entry point for this class; the moc include follows because the
// class is declared in this source file.
TESVOR_TEST_MAIN(TestChequePayments)
#include "test_cheque_payments.moc"
