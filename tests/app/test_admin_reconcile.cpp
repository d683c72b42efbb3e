// The bank reconciliation from the command line: import-statement's report, reconcile's table as
// text, as a sheet and printed through its template, their refusals and exit codes.
#include "app/AdminCommands.h"
#include "report/PdfText.h"
#include "support/AdminRun.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {
// Encodes the text as GB18030 rather than UTF-8, so each import that reads this file also checks
// that decoding. It returns the full path, and the file goes away with the directory. A file that
// cannot be opened stops the whole test program with qFatal instead of failing one test.
QString writeStatement(const QTemporaryDir& dir, const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write");
    QStringEncoder gb("GB18030");
    file.write(gb.encode(text));
    return path;
}
} // namespace

class TestAdminReconcile : public QObject {
    Q_OBJECT
private slots:
    // In each row, "%1" in args stands for the statement path, which is filled in later. Exit code
    // 0 is success, 1 is a refused account or unreadable file, and 2 is a bad command line, as the
    // rows show.
    void importStatementReportsWhatItDid_data() {
        QTest::addColumn<QStringList>("args"); // %1 is the statement file
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // With no --profile, the layout is worked out from the file itself. The two lines of the
        // report name that layout and count 2 rows read and 2 added.
        QTest::newRow("recognised")
            << QStringList{"1002", "%1"} << 0
            << "对账单格式：农业银行\n读取 2 行，新增 2 行，已有而跳过 0 行，拒收 0 行。\n"
            << "";
        // Naming the layout with --profile gives the same report as letting it be detected.
        QTest::newRow("the layout named")
            << QStringList{"1002", "%1", "--profile", "农业银行"} << 0
            << "对账单格式：农业银行\n读取 2 行，新增 2 行，已有而跳过 0 行，拒收 0 行。\n"
            << "";
        QTest::newRow("no such account") << QStringList{"2002", "%1"} << 1 << ""
                                         << "系统提示：账户“2002”不存在！\n";
        // The message ends with the system's own text for the failed open, after the path.
        QTest::newRow("a missing file")
            << QStringList{"1002", "/nonexistent/s.csv"} << 1 << ""
            << "无法读取对账单文件 /nonexistent/s.csv：No such file or directory\n";
        // A missing statement argument is a usage error, so the exit code is 2, not 1.
        QTest::newRow("the file missing") << QStringList{"1002"} << 2 << ""
                                          << "import-statement 需要 账户编码 对账单文件\n";
        QTest::newRow("an unknown option") << QStringList{"1002", "%1", "--bank", "x"} << 2 << ""
                                           << "不认识的参数“--bank”\n";
    }
    // Every row starts from a fresh database whose only account is 1002, a 银行存款 account. So a run
    // that succeeds imports into an empty Tbankstat.
    void importStatementReportsWhatItDid() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        TempDatabase t;
        t.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1002', '农行', '银行存款')");
        QTemporaryDir dir;
        // The account-name line comes before the column header, and the amounts are quoted because
        // they carry thousands commas. Only the two lines after the header are data, which gives
        // the "读取 2 行".
        const QString path =
            writeStatement(dir, "abc.csv",
                           "账户名称,长江实业有限公司\r\n"
                           "交易时间,收入金额,支出金额,账户余额,对方户名,对方账号,交易用途\r\n"
                           "2024-05-03 10:00:00,\"1,000.00\",,\"11,000.00\",华信贸易,62220,货款\r\n"
                           "2024-05-04 10:00:00,,300.00,\"10,700.00\",东方钢材,62221,材料款\r\n");
        // The placeholder is replaced in place through the reference, so the rows that name
        // /nonexistent keep their own path.
        for (QString& a : args)
            a.replace(QStringLiteral("%1"), path);
        const AdminRun run = admin("import-statement", args, t.path());
        QCOMPARE(run.err, err);
        QCOMPARE(run.out, out);
        QCOMPARE(run.exitCode, exitCode);
        // Only a successful run stores both rows. Every refusal must leave Tbankstat empty, so a
        // refused import writes nothing.
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbankstat").toInt(), exitCode == 0 ? 2 : 0);
    }

    // reconcile matches first, then prints the table; its exit code says whether it balances.
    void reconcileMatchesThenPrintsTheTable() {
        // The bills are stored at a hundred times the yuan amount, so 100000 is 1000.00. The
        // ledger is 1000.00 − 300.00 − 50.00 = 650.00.
        TempDatabase t;
        t.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
               "('1002', '农行', '农业银行', '6228', '银行存款')");
        t.exec("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fdebi, Fcred, Fdesc, Fname, Ftype) VALUES "
               "('1002', 'SK01', '2024-05-02', 100000, NULL, '货款', '华信贸易', '收款'), "
               "('1002', 'FK01', '2024-05-04', NULL, 30000, '材料款', '东方钢材', '付款'), "
               "('1002', 'FK02', '2024-05-06', NULL, 5000, '运费', '顺达物流', '付款')");
        QTemporaryDir dir;
        // SK01 (05-02) and FK01 (05-04) are the bill-side candidates for the statement's 05-03
        // receipt and 05-04 payment. FK02, 50.00, has no counterpart on the statement. The
        // statement ends at a balance of 700.00.
        const QString path =
            writeStatement(dir, "abc.csv",
                           "交易时间,收入金额,支出金额,账户余额,对方户名,对方账号,交易用途\r\n"
                           "2024-05-03,\"1,000.00\",,\"1,000.00\",华信贸易,62220,货款\r\n"
                           "2024-05-04,,300.00,700.00,东方钢材,62221,材料款\r\n");
        // The import has to succeed before reconcile, because reconcile refuses an account with no
        // statement balance on or before the day.
        QCOMPARE(admin("import-statement", {"1002", path}, t.path()).exitCode, 0);
        const AdminRun run = admin("reconcile", {"1002", "2024-05-31"}, t.path());
        QCOMPARE(run.err, QString());
        // Blank lines are dropped before comparing, so only the text lines are counted.
        const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        // The first line reports the automatic matching. After it comes the table: 650.00 on the
        // ledger side, and 700.00 − 50.00 = 650.00 on the bank side.
        QCOMPARE(
            lines.mid(0, 12),
            (QStringList{"自动勾对 2 笔。", "银行存款余额调节表",
                         "开户银行：农业银行　账号：6228　账户：1002 农行　截止日期：2024-05-31　单位：元",
                         "企业银行存款日记账余额\t650.00", "加：银行已收、企业未收\t0.00",
                         "减：银行已付、企业未付\t0.00", "调节后余额\t650.00", "银行对账单余额\t700.00",
                         "加：企业已收、银行未收\t0.00", "减：企业已付、银行未付\t50.00",
                         "调节后余额\t650.00", "两方调节后余额相等。"}));
        // Each unmatched item follows the table under its heading: date, bill number, description
        // and payee, then amount.
        QCOMPARE(lines.mid(12),
                 (QStringList{"企业已付、银行未付（1 笔）：", "2024-05-06\tFK02\t运费　顺达物流\t50.00"}));
        // Exit code 0 means the two adjusted balances are equal.
        QCOMPARE(run.exitCode, 0);
        // The two matched pairs leave four rows in Tstatmatch, each marked as automatic and made
        // from the command line.
        QCOMPARE(
            t.scalar("SELECT count(*) FROM Tstatmatch WHERE Fmethod = '自动' AND Fuser = '命令行'").toInt(),
            4);

        // A bill the bank never saw, dated before the day, booked wrongly into the ledger's carry.
        t.exec("INSERT INTO Taccdet (Faccnumb, Fyea, Fmon, Fdebicred, Fbala) VALUES ('1002', 2024, 4, '借', "
               "1000)");
        const QString table = dir.filePath("调节表.csv");
        // The .csv extension chooses the sheet output. Then stdout carries only the one-line
        // summary instead of the table.
        const AdminRun unbalanced = admin("reconcile", {"1002", "2024-05-31", "--to", table}, t.path());
        // Exit code 3 marks a table that does not balance, which is different from the refusals' 1
        // and 2.
        QCOMPARE(unbalanced.exitCode, 3);
        // Both pairs were matched on the first run, so this run matches 0 new ones.
        QCOMPARE(unbalanced.out, QStringLiteral("自动勾对 0 笔，余额调节表已写入 %1\n").arg(table));
        QFile written(table);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The sheet is UTF-8 with CRLF line ends. The byte-order mark is stripped so that it does
        // not stick to the first cell.
        const QStringList rows = QString::fromUtf8(written.readAll())
                                     .remove(QChar(0xfeff))
                                     .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(rows.first(), QStringLiteral("企业银行存款日记账,金额,银行对账单,金额"));
        // The conclusion fills the first of four cells, with three empty ones after it. On
        // failure, every row is printed joined by "|".
        QVERIFY2(rows.contains(QStringLiteral("结论：两方调节后余额不相等，相差 10.00。,,,")),
                 qPrintable(rows.join(u'|')));
    }

    // The table through the shipped template: the organization, the account and the day at the head,
    // both sides with their items, the agreement and the signature lines.
    void reconcileWritesThePrintedTable() {
        // Tcorp's name becomes the table's heading, which is why the expected words include it.
        TempDatabase t;
        t.exec("INSERT INTO Tcorp (Fkey, Fname) VALUES (1, '长江实业有限公司')");
        t.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
               "('1002', '农行', '农业银行', '6228', '银行存款')");
        t.exec("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fdebi, Fcred, Fdesc, Fname, Ftype) VALUES "
               "('1002', 'SK01', '2024-05-02', 100000, NULL, '货款', '华信贸易', '收款'), "
               "('1002', 'FK02', '2024-05-06', NULL, 5000, '运费', '顺达物流', '付款')");
        QTemporaryDir dir;
        // The bank's 12.00 fee has no bill. Ledger side: 1000.00 − 50.00 = 950.00, minus the 12.00
        // the bank paid, gives 938.00. Bank side: 988.00 − 50.00 (FK02) = 938.00, so the table
        // balances.
        const QString path =
            writeStatement(dir, "abc.csv",
                           "交易时间,收入金额,支出金额,账户余额,对方户名,对方账号,交易用途\r\n"
                           "2024-05-03,\"1,000.00\",,\"1,000.00\",华信贸易,62220,货款\r\n"
                           "2024-05-20,,12.00,988.00,,,手续费\r\n");
        QCOMPARE(admin("import-statement", {"1002", path}, t.path()).exitCode, 0);
        const QString pdf = dir.filePath("调节表.pdf");
        // The .pdf extension together with --template prints the table through the layout file
        // taken from the source tree.
        const AdminRun run = admin("reconcile",
                                   {"1002", "2024-05-31", "--to", pdf, "--template",
                                    QStringLiteral(TESVOR_SOURCE_DIR "/report/bankrec.apt")},
                                   t.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const PdfText text = readPdfText(pdf);
        QCOMPARE(text.error, QString());
        // The printed head writes the day as 2024年5月31日, not in the ISO form given on the command
        // line.
        for (const char* utf8 :
             {"长江实业有限公司", "银行存款余额调节表", "账户：1002", "截止日期：2024年5月31日",
              "企业银行存款日记账余额", "950.00", "银行对账单余额", "988.00", "减：银行已付、企业未付",
              "12.00", "减：企业已付、银行未付", "50.00", "结论：两方调节后余额相等。", "会计主管："}) {
            const QString word = QString::fromUtf8(utf8);
            // A phrase counts as present if find locates it on page 1, or if it appears in the
            // page's words joined by spaces. The second check also catches a phrase that the
            // extraction splits into several words.
            QVERIFY2(text.find(1, word) || text.wordsOnPage(1).join(u' ').contains(word),
                     qPrintable(word + " in " + text.wordsOnPage(1).join(u' ')));
        }
    }

    // A .txt output is refused with usage code 2 before any matching. Tstatmatch must therefore
    // stay empty.
    void reconcileRefusesAnOutputItCannotWrite() {
        TempDatabase t;
        t.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1002', '农行', '银行存款')");
        const AdminRun run = admin("reconcile", {"1002", "2024-05-31", "--to", "调节表.txt"}, t.path());
        QCOMPARE(run.err, QStringLiteral("输出文件的扩展名应为 .xls、.xlsx、.csv 或 .pdf：调节表.txt\n"));
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(t.scalar("SELECT count(*) FROM Tstatmatch").toInt(), 0);
    }

    void reconcileRefusals_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        QTest::newRow("no day") << QStringList{"1002"} << 2
                                << "reconcile 需要 账户编码 截止日期(YYYY-MM-DD)\n";
        // An impossible date such as 2024-02-30 gets the same usage message as a missing date.
        QTest::newRow("not a day") << QStringList{"1002", "2024-02-30"} << 2
                                   << "reconcile 需要 账户编码 截止日期(YYYY-MM-DD)\n";
        // 1002 exists but has no imported statement, so the refusal is code 1, not a usage error.
        QTest::newRow("no statement yet")
            << QStringList{"1002", "2024-05-31"} << 1
            << "账户“1002”的对账单在 2024-05-31 及以前没有余额，请先导入对账单。\n";
        QTest::newRow("the cash box") << QStringList{"1001", "2024-05-31"} << 1
                                      << "系统提示：账户“1001”不是银行存款账户，没有银行对账单！\n";
    }
    void reconcileRefusals() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        TempDatabase t;
        // 1001 is a 现金 account, which the "the cash box" row expects to be refused because it has
        // no bank statement.
        t.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1001', '现金', '现金'), ('1002', '农行', "
               "'银行存款')");
        const AdminRun run = admin("reconcile", args, t.path());
        QCOMPARE(run.err, err);
        QCOMPARE(run.exitCode, exitCode);
    }
};

TESVOR_TEST_MAIN(TestAdminReconcile)
#include "test_admin_reconcile.moc"
