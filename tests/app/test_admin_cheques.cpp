// The cheque register from the command line: its listing, the state filter, the file, and the
// refusals with their exit codes.
#include "app/AdminCommands.h"
#include "cheques/ChequeBooks.h"
#include "support/AdminRun.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// The fifteen columns of the register, written as two literals joined together.
const QString Header = "账户\t类型\t支票号码\t状态\t日期\t领用人\t部门\t用途\t限额\t收款单位\t金额\t付款单号"
                       "\t存根\t原因\t经办人";
} // namespace

class TestAdminCheques : public QObject {
    Q_OBJECT
private slots:
    // `lines` counts the lines on out including the header. -1 means out must be empty.
    void listing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("lines"); // of the listing on out, header included; -1: none
        QTest::addColumn<QString>("err");
        // 26 lines: the header plus the 25 cheques from 10203301 to 10203325, both ends included.
        QTest::newRow("every cheque") << QStringList{"1002"} << 0 << 26 << "";
        QTest::newRow("the voided") << QStringList{"1002", "--state", "作废"} << 0 << 2 << "";
        // 1001 has no cheque books. It still exits 0 and lists only the header.
        QTest::newRow("an account without books") << QStringList{"1001"} << 0 << 1 << "";
        // The arguments are well formed but the account is missing, so this is exit 1 rather than
        // 2.
        QTest::newRow("no such account") << QStringList{"2002"} << 1 << -1 << "账户“2002”不存在\n";
        QTest::newRow("no account") << QStringList{} << 2 << -1 << "cheques 需要 账户编码\n";
        QTest::newRow("an unknown state")
            << QStringList{"1002", "--state", "用完"} << 2 << -1
            << "不认识的状态“用完”，可用：空白、已领用、已签发、已报销、作废、挂失\n";
        QTest::newRow("an unknown option")
            << QStringList{"1002", "--kind", "x"} << 2 << -1 << "不认识的参数“--kind”\n";
    }
    void listing() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(int, lines);
        QFETCH(QString, err);
        TempDatabase t;
        t.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1001', '现金', '现金'), "
               "('1002', '工行', '银行存款')");
        {
            auto db = t.open();
            // buy returns nothing when it succeeds. "SA" comes back as the handler in the last
            // column of each row.
            QVERIFY(!ChequeBooks::buy(
                *db, {"1002", "转账支票", QDate(2024, 5, 2), "10203301", "10203325", ""}, "SA"));
        }
        // Voids one cheque directly in the table, with a date and a reason, so the state filter
        // has exactly one row to find.
        t.exec("UPDATE Tcheque SET Fstate = '作废', Fvoiddate = '2024-05-06', Fvoidnote = '填错' "
               "WHERE Fserial = '10203307'");
        const AdminRun run = admin("cheques", args, t.path());
        QCOMPARE(run.exitCode, exitCode);
        // err is compared exactly, including the full list of states in the unknown-state case.
        QCOMPARE(run.err, err);
        if (lines < 0) {
            QVERIFY(run.out.isEmpty());
            return;
        }
        const QStringList out = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(out.size(), lines);
        QCOMPARE(out.first(), Header);
        // For the voided case, the row must show the void date under the date column, the reason
        // under 原因, and SA as handler.
        if (args.contains("作废"))
            QCOMPARE(out[1],
                     QStringLiteral("1002\t转账支票\t10203307\t作废\t2024-05-06\t\t\t\t\t\t\t\t\t填错\tSA"));
    }

    void listingIntoAFile() {
        TempDatabase t;
        t.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1002', '工行', '银行存款')");
        {
            auto db = t.open();
            QVERIFY(!ChequeBooks::buy(
                *db, {"1002", "现金支票", QDate(2024, 5, 2), "00000001", "00000025", ""}, "SA"));
        }
        QTemporaryDir dir;
        const QString path = dir.filePath("支票.txt");
        // None of the 25 cheques has been used, so --state 空白 keeps all of them. --to writes them
        // to the file and prints only the count.
        const AdminRun run = admin("cheques", {"1002", "--state", "空白", "--to", path}, t.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("支票登记簿 25 张已写入 %1\n").arg(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList written = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // 26 lines in the file: the header and the 25 rows.
        QCOMPARE(written.size(), 26);
        // The serial keeps its leading zeros, so it is written as text.
        QCOMPARE(written[1],
                 QStringLiteral("1002\t现金支票\t00000001\t空白\t2024-05-02\t\t\t\t\t\t\t\t\t\tSA"));
    }
};

TESVOR_TEST_MAIN(TestAdminCheques)
#include "test_admin_cheques.moc"
