// The recycle bin from the command line: its listing, a restore and its refusal, emptying, and
// the arguments it refuses with their exit codes.
#include "app/AdminCommands.h"
#include "support/AdminRun.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Unlike the audit header this one ends in a newline, because the listing test compares out as one
// whole string.
const QString Header = "序号\t账户\t类型\t单据号\t日期\t金额\t摘要\t对方单位\t删除人\t删除时间\n";

// Two bills in the bin: a receipt of the cash box and a payment of an account since removed.
void fillBin(const TempDatabase& t) {
    // Only account 101 exists. The second bill belongs to account 102, which is absent, and that
    // is what makes its restore fail.
    t.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('101', '库存现金', '现金')");
    // Amounts are stored as whole hundredths: 120000 lists as 1200.00 and 345080 as 3450.80. A
    // receipt fills Fdebi, a payment fills Fcred, and the other side is NULL.
    t.exec(
        "INSERT INTO Tbillbin (Fbillkey, Faccnumb, Faccname, Fnumb, Fdesc, Fdate, Fdebi, Fcred, Fname, "
        "Ftype, "
        "Fdeluser, Fdeltime) VALUES "
        "(7, '101', '库存现金', 'SK0007', '收回备用金', '2024-05-06', 120000, NULL, '王芳', '收款', '出纳', "
        "'2024-05-20 16:45:12'), "
        "(9, '102', '工行基本户', 'FK0009', '支付货款', '2024-05-07', NULL, 345080, '华信商贸有限公司', "
        "'付款', "
        "'出纳', '2024-05-21 09:03:44')");
}
} // namespace

class TestAdminBin : public QObject {
    Q_OBJECT
private slots:
    // The first column numbers the bin rows from 1. It is independent of the bill keys 7 and 9.
    void listing() {
        TempDatabase t;
        fillBin(t);
        // With no arguments, bin lists the bin and writes nothing to err.
        const AdminRun run = admin("bin", {}, t.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(
            run.out,
            Header +
                "1\t101\t收款\tSK0007\t2024-05-06\t1200.00\t收回备用金\t王芳\t出纳\t2024-05-20 16:45:12\n"
                "2\t102\t付款\tFK0009\t2024-05-07\t3450.80\t支付货款\t华信商贸有限公司\t出纳\t2024-05-21 "
                "09:03:44\n");
        QCOMPARE(run.err, QString());
    }

    // The receipt comes back under its own key and number; the payment's account is gone, so it
    // stays, with the reason.
    void restore() {
        TempDatabase t;
        fillBin(t);
        // --restore takes the listing number, not the bill key: 1 brings back the bill whose key
        // is 7.
        AdminRun run = admin("bin", {"--restore", "1"}, t.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("已恢复回收站中的单据 1\n"));
        // The restored bill keeps its key 7, its number SK0007 and its amount 120000.
        QCOMPARE(t.scalar("SELECT Fkey || ' ' || Fnumb || ' ' || Fdebi FROM Trecpaybill").toString(),
                 QStringLiteral("7 SK0007 120000"));
        run = admin("bin", {"--restore", "2"}, t.path());
        // A restore refused by the data is exit 1, not the exit 2 of a bad argument.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QStringLiteral("系统提示：账户102已不存在，不能恢复该单据！\n"));
        // One row is left: the restore of bill 1 removed it from the bin, and the refused bill
        // stays there.
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbillbin").toInt(), 1);
    }

    void empty() {
        TempDatabase t;
        fillBin(t);
        // --empty deletes the bin rows for good. Trecpaybill stays at 0, so emptying restores
        // nothing.
        const AdminRun run = admin("bin", {"--empty"}, t.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("已清空回收站，删去单据 2 张\n"));
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbillbin").toInt(), 0);
        QCOMPARE(t.scalar("SELECT count(*) FROM Trecpaybill").toInt(), 0);
    }

    // Each case must exit 2 with exactly this err text. The bin must still hold both bills
    // afterwards, so a refusal touches nothing.
    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("err");
        QTest::newRow("not a number")
            << QStringList{"--restore", "SK0007"} << "--restore 需要回收站中单据的序号，而不是“SK0007”\n";
        QTest::newRow("no number") << QStringList{"--restore"} << "--restore 缺少取值\n";
        // --restore and --empty are refused together even though each would be valid alone.
        QTest::newRow("both") << QStringList{"--restore", "1", "--empty"}
                              << "--restore 和 --empty 不能同时使用\n";
        QTest::newRow("unknown option") << QStringList{"--all", "x"} << "不认识的参数“--all”\n";
        // A bare word is refused the same way as an unknown option.
        QTest::newRow("a word") << QStringList{"list"} << "不认识的参数“list”\n";
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, err);
        TempDatabase t;
        fillBin(t);
        const AdminRun run = admin("bin", args, t.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, err);
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbillbin").toInt(), 2);
    }
};

TESVOR_TEST_MAIN(TestAdminBin)
#include "test_admin_bin.moc"
