// Handing a month's vouchers over in the book: each bill marked once with its voucher, numbers
// going on within the month, nothing marked when a check fails or the file cannot be written, and
// a hand-over withdrawn whole until the accountant took it.
#include "VoucherBook.h"
#include "bills/BillSave.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/Statement.h"
#include "support/TestMain.h"
#include "vouchers/VoucherHandOver.h"

#include <QTest>

#include <stdexcept>

namespace {
// The user and the time given here reappear in the batch row the hand-over stores.
VoucherRequest march() {
    VoucherRequest r;
    r.year = 2024;
    r.month = 3;
    r.user = QStringLiteral("会计");
    r.time = QDateTime(QDate(2024, 4, 2), QTime(9, 30));
    return r;
}

// Each mark reads bill, voucher reference, hand-over number, with a dash for none; F2 and S2 share
// 付-2 because a transfer between own accounts is booked once, and S3 stays unmarked in both lists.
const QStringList Handed{"F1:付-1:1", "F2:付-2:1", "S1:收-1:1", "S2:付-2:1", "S3:-:-"};
// Before any hand-over S1 already holds 手-1 without a batch, which a withdrawal must give back.
const QStringList Untouched{"F1:-:-", "F2:-:-", "S1:手-1:-", "S2:-:-", "S3:-:-"};
} // namespace

class TestVoucherHandOver : public QObject {
    Q_OBJECT
private slots:
    void theMonthsBillsAreMarkedOnce() {
        TempDatabase t;
        VoucherBook::setUp(t);
        auto db = t.open();
        const HandOverResult done = VoucherHandOver::handOver(*db, march());
        QVERIFY2(!done.refusal, qPrintable(done.refusal ? done.refusal->message : QString()));
        // Four bills give three vouchers because the F2 and S2 transfer makes one.
        QCOMPARE(done.draft.vouchers.size(), 3);
        QCOMPARE(VoucherBook::marks(t), Handed);
        // Ftaken stays 0 until the accountant's receipt is marked.
        QCOMPARE(t.scalar(QStringLiteral(
                              "SELECT Fyea || '-' || Fmon || ' ' || Fgrouping || Fwords || ' ' || Fcount "
                              "|| ' ' || Fuser || ' ' || Ftime || ' ' || Ftaken FROM Tvoucherbatch"))
                     .toString(),
                 QStringLiteral("2024-3 每单收付转 3 会计 2024-04-02 09:30:00 0"));
        // The receipt's 对方科目 is its client's 往来科目, with the client kept beside it.
        const VoucherLine& credit = done.draft.vouchers[0].lines[1];
        QCOMPARE(credit.code + u' ' + credit.name + u' ' + credit.auxiliary,
                 QStringLiteral("1122 应收账款 华兴商贸"));

        // With every March bill marked, a second hand-over finds nothing to hand over, is refused,
        // and leaves the marks as they were.
        const HandOverResult again = VoucherHandOver::handOver(*db, march());
        QVERIFY(again.refusal);
        QCOMPARE(again.refusal->message, QStringLiteral("2024年3月没有待交接的单据"));
        QCOMPARE(VoucherBook::marks(t), Handed);
    }

    // A later hand-over of the month numbers on from the last voucher of each word, or from the
    // number given.
    void numbersGoOnWithinTheMonth_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<QString>("mark");
        // After the first hand-over used 收-1, the new receipt S4 takes 收-2 in batch 2; with 收 set
        // to 10 it takes 收-10 instead.
        QTest::newRow("on from the last") << 0 << "S4:收-2:2";
        QTest::newRow("from the number given") << 10 << "S4:收-10:2";
    }
    void numbersGoOnWithinTheMonth() {
        QFETCH(int, first);
        QFETCH(QString, mark);
        TempDatabase t;
        VoucherBook::setUp(t);
        auto db = t.open();
        QVERIFY(!VoucherHandOver::handOver(*db, march()).refusal);
        // S4 is added only after the first hand-over, so it is the one bill the second hand-over
        // picks up.
        t.exec(QStringLiteral(
            "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdesc, Fdate, Fdebi, Fname, Ftype) "
            "VALUES ('01', '现金', 'S4', '收货款', '2024-03-20', 500, '华兴商贸', '收款')"));
        VoucherRequest later = march();
        // A first number of 0 stands for no entry, letting the numbering continue on its own.
        if (first)
            later.firstNumbers.insert(QStringLiteral("收"), first);
        QVERIFY(!VoucherHandOver::handOver(*db, later).refusal);
        QVERIFY(VoucherBook::marks(t).contains(mark));
    }

    void aFailedCheckMarksNothing_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a bill without a 对方科目")
            << "UPDATE Trecpaybill SET Fdesc = '杂项', Fname = '某人' WHERE Fnumb = 'F1'"
            << "F1 2024-03-06: 没有对方科目";
        QTest::newRow("an account without a subject")
            << "UPDATE Taccount SET Fsubject = NULL WHERE Fnumb = '02'"
            << "F1 2024-03-06: 账户“02 工行”没有科目代码; S2 2024-03-07: 账户“02 工行”没有科目代码";
        QTest::newRow("a subject that is not a leaf")
            << "UPDATE Tdesc SET Fsubject = '1002' WHERE Fnumb = '02'"
            << "凭证 付-1: 第1行的科目“1002 银行存款”不是末级科目";
        QTest::newRow("a subject not in the chart") << "UPDATE Tclient SET Fsubject = '1123'"
                                                    << "凭证 收-1: 第2行的科目代码“1123”不在科目表中";
    }
    void aFailedCheckMarksNothing() {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        TempDatabase t;
        VoucherBook::setUp(t);
        // The change is made through the temporary database before the book is opened for the
        // hand-over.
        t.exec(change);
        auto db = t.open();
        const HandOverResult refused = VoucherHandOver::handOver(*db, march());
        QVERIFY(refused.refusal);
        QStringList problems;
        for (const VoucherProblem& p : refused.draft.problems)
            problems << p.bill + QStringLiteral(": ") + p.message;
        QCOMPARE(problems.join(QStringLiteral("; ")), problem);
        // The refusal counts the listed problems, here 1 or 2.
        QCOMPARE(refused.refusal->message,
                 QStringLiteral("有 %1 处问题需先处理，凭证未生成").arg(problems.size()));
        QCOMPARE(VoucherBook::marks(t), Untouched);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tvoucherbatch")).toInt(), 0);
    }

    void aFileThatCannotBeWrittenMarksNothing() {
        TempDatabase t;
        VoucherBook::setUp(t);
        auto db = t.open();
        // The third argument is called with the draft to write the file; when it throws, the
        // exception passes through and no bill is marked and no batch row is kept.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 VoucherHandOver::handOver(*db, march(), [](const VoucherDraft&) {
                                     throw std::runtime_error("disk full");
                                 }));
        QCOMPARE(VoucherBook::marks(t), Untouched);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tvoucherbatch")).toInt(), 0);
    }

    // A withdrawal gives each bill back the voucher it held, and the next hand-over starts again
    // from the same numbers.
    void aWithdrawnHandOverLeavesTheBillsAsBefore() {
        TempDatabase t;
        VoucherBook::setUp(t);
        auto db = t.open();
        const qint64 batch = VoucherHandOver::handOver(*db, march()).batch;
        // An empty Verdict means success, hence the negation; a refusal carries a message.
        QVERIFY(!VoucherHandOver::withdraw(*db, batch));
        QCOMPARE(VoucherBook::marks(t), Untouched);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tvoucherbatch")).toInt(), 0);
        QVERIFY(!VoucherHandOver::handOver(*db, march()).refusal);
        // The hand-over after a withdrawal reuses the same voucher numbers but gets batch 2, so
        // "F1:付-1:1" becomes "F1:付-1:2".
        QCOMPARE(VoucherBook::marks(t).join(u' '),
                 Handed.join(u' ').replace(QStringLiteral(":1"), QStringLiteral(":2")));
    }

    void aTakenHandOverStays() {
        TempDatabase t;
        VoucherBook::setUp(t);
        auto db = t.open();
        const qint64 batch = VoucherHandOver::handOver(*db, march()).batch;
        // Once taken, a withdrawal is refused with the batch number in its message and the marks
        // stay.
        QVERIFY(!VoucherHandOver::markTaken(*db, batch));
        const Verdict refused = VoucherHandOver::withdraw(*db, batch);
        QVERIFY(refused);
        QCOMPARE(refused->message, QStringLiteral("第 1 次交接的凭证会计已接收，不能撤回"));
        QCOMPARE(VoucherBook::marks(t), Handed);
        // Both calls on a batch number that does not exist are refused with the same message.
        QCOMPARE(VoucherHandOver::withdraw(*db, 7)->message, QStringLiteral("没有第 7 次交接"));
        QCOMPARE(VoucherHandOver::markTaken(*db, 7)->message, QStringLiteral("没有第 7 次交接"));
    }

    // A handed-over bill stays as the accountant has it: neither revised nor deleted until the
    // hand-over is withdrawn, and for good once the accountant took it.
    void aHandedOverBillStaysAsItIs() {
        TempDatabase t;
        VoucherBook::setUp(t);
        auto db = t.open();
        // The form is filled from the receipt S1 as it stands before the hand-over, so only the
        // hand-over's mark can stop the save.
        Dataset receipts(*db, DatasetCatalog::get(QStringLiteral("Trecbill")));
        receipts.open();
        QVERIFY(receipts.locate(QStringLiteral("Fnumb"), QStringLiteral("S1")));
        const QDate opened(2024, 3, 1);
        BillForm form;
        form.accountNumber = receipts.currentValue(QStringLiteral("Faccnumb")).toString();
        form.accountName = receipts.currentValue(QStringLiteral("Faccname")).toString();
        form.date = receipts.currentValue(QStringLiteral("Fdate")).toDate();
        form.description = QStringLiteral("收回货款");
        form.amount = QStringLiteral("1.00");
        form.payee = receipts.currentValue(QStringLiteral("Fname")).toString();

        const qint64 batch = VoucherHandOver::handOver(*db, march()).batch;
        // The dataset is refreshed after the hand-over so the bill it points at carries its new
        // mark.
        receipts.refresh();
        // The refusal names the voucher 收-1 and asks for a withdrawal while the batch is not yet
        // taken.
        const Verdict revised =
            BillSave::save(*db, receipts, BillKind::Receipt, EntryMode::Revise, form, opened);
        QVERIFY(revised);
        QCOMPARE(revised->message,
                 QStringLiteral("系统提示：这张单据已生成凭证收-1交给会计，不能修改；请先撤回这次交接！"));
        const Verdict removed = BillSave::remove(*db, receipts, opened, {});
        QVERIFY(removed);
        QCOMPARE(removed->message,
                 QStringLiteral("系统提示：这张单据已生成凭证收-1交给会计，不能删除；请先撤回这次交接！"));
        QCOMPARE(VoucherBook::marks(t), Handed);

        QVERIFY(!VoucherHandOver::markTaken(*db, batch));
        // Once the accountant has taken the batch, the refusal asks for a correcting bill instead
        // of a withdrawal.
        QCOMPARE(BillSave::remove(*db, receipts, opened, {})->message,
                 QStringLiteral(
                     "系统提示：这张单据已生成凭证收-1交给会计，不能删除；会计已接收，请另填单据更正！"));
    }

    // Each step of a hand-over leaves one row in the audit trail, and a refused one none.
    void theTrailHasARowPerStep() {
        TempDatabase t;
        VoucherBook::setUp(t);
        auto db = t.open();
        // The withdrawn batch's number is not reused: the next hand-over is batch 2.
        const qint64 first = VoucherHandOver::handOver(*db, march()).batch;
        QVERIFY(!VoucherHandOver::withdraw(*db, first));
        const qint64 second = VoucherHandOver::handOver(*db, march()).batch;
        // This refused hand-over, and the refused withdrawal of the taken batch, must leave no
        // audit row.
        QVERIFY(VoucherHandOver::handOver(*db, march()).refusal);
        QVERIFY(!VoucherHandOver::markTaken(*db, second));
        QVERIFY(VoucherHandOver::withdraw(*db, second));
        Statement trail = db->prepare(
            QStringLiteral("SELECT Fkey || ' ' || Faction || ' ' || coalesce(Fchanges, '') FROM Taudit "
                           "WHERE Ftable = 'Tvoucherbatch' ORDER BY Fid"));
        QStringList rows;
        while (trail.step())
            rows << trail.text(0);
        // The 会计已接收 row has no changes, so coalesce leaves a trailing blank after the action.
        QCOMPARE(rows, (QStringList{"1 凭证交接 月份：2024-03；凭证数：3；单据数：4", "1 撤回交接 单据数：4",
                                    "2 凭证交接 月份：2024-03；凭证数：3；单据数：4", "2 会计已接收 "}));
    }

    // Only the chosen accounts go over, with any transfer between them and another own account.
    void chosenAccountsTakeTheirTransfers() {
        TempDatabase t;
        VoucherBook::setUp(t);
        auto db = t.open();
        VoucherRequest r = march();
        // Only account 01 is chosen; F1 stays unmarked, while the transfer F2 and S2 with account
        // 02 still goes over and the numbers start again at 付-1.
        r.accounts = {QStringLiteral("01")};
        QVERIFY(!VoucherHandOver::handOver(*db, r).refusal);
        QCOMPARE(VoucherBook::marks(t),
                 (QStringList{"F1:-:-", "F2:付-1:1", "S1:收-1:1", "S2:付-1:1", "S3:-:-"}));
    }
};

TESVOR_TEST_MAIN(TestVoucherHandOver)
#include "test_voucher_handover.moc"
