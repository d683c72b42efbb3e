// Importing statements into the file: GB18030 files with the bank's preamble and totals, the rows
// stored with their direction as the account's holder sees it, overlapping files adding only what
// is new while genuine identical fees stay, the bank's serial deciding where there is one, and
// refusals of a whole file that leave the file as it was.
#include "StatementFiles.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "reconcile/StatementError.h"
#include "reconcile/StatementFile.h"
#include "reconcile/StatementImport.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QTemporaryDir>

namespace {
// All imports go to this account unless a test row names another.
const QString Bank = QStringLiteral("1002");

// 1001 is a cash account with no bank or account number, and 1002 is the only bank account. The
// refusal cases rely on both.
void makeAccounts(const TempDatabase& t) {
    t.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
           "('1001', '现金', NULL, NULL, '现金'), ('1002', '工行基本户', '工商银行', '4301020012345678', "
           "'银行存款')");
}

// An ICBC export without a balance column, where two genuine identical fees look alike.
QStringList icbc(const QStringList& lines) {
    // The bank's two preamble lines, then the header. The file ends with a 合计 totals row, which
    // the importer must not store. The layout has no balance column, so rows are stored with a
    // NULL balance.
    return QStringList{"中国工商银行 账户明细查询", "账号：4301020012345678,户名：长江实业有限公司",
                       "交易时间,对方单位,对方账号,摘要,转出金额,转入金额"} +
           lines + QStringList{"合计,,,,,"};
}

// Only the bare file name is passed to the import, and that is what Tstatbatch records. The fixed
// user and time make the batch rows comparable.
StatementImportResult importLines(Database& db, const QString& folder, const QString& name,
                                  const QStringList& lines, const QString& layout = {}) {
    const QString path = folder + u'/' + name;
    StatementFiles::write(path, lines);
    return StatementImport::run(
        db, {Bank, name, layout, QStringLiteral("SA"), QDateTime(QDate(2024, 6, 1), QTime(9, 30))},
        StatementFile::cells(path));
}

// Each row reads "date time direction cents balance name description". Missing values print as
// empty text, or "-" for the balance. Rows are ordered by date, then by insertion. An empty table
// yields NULL from group_concat, which becomes an empty list after splitting.
QStringList storedRows(const TempDatabase& t) {
    QStringList rows;
    const QString all =
        t.scalar("SELECT group_concat(r, ';') FROM (SELECT Fdate || ' ' || coalesce(Ftime, '') || ' ' || "
                 "Fdirect || "
                 "' ' || Famount || ' ' || coalesce(CAST(Fbala AS TEXT), '-') || ' ' || coalesce(Fname, '') "
                 "|| ' ' || "
                 "coalesce(Fdesc, '') AS r FROM Tbankstat ORDER BY Fdate, Fid) AS listed")
            .toString();
    return all.split(u';', Qt::SkipEmptyParts);
}
} // namespace

class TestStatementImport : public QObject {
    Q_OBJECT
private slots:
    void overlappingFilesAddOnlyWhatIsNew() {
        TempDatabase t;
        makeAccounts(t);
        QTemporaryDir dir;
        auto db = t.open();
        const StatementImportResult april =
            importLines(*db, dir.path(), "五月上.csv",
                        icbc({"2024-05-02 09:00:00,华信贸易有限公司,6222001,货款,,\"50,000.00\"",
                              "2024-05-06 10:00:00,远大建设集团,6222002,工程款,\"20,000.00\",",
                              "2024-05-09,,,手续费,2.00,", "2024-05-09,,,手续费,2.00,"}));
        QCOMPARE(april.layoutName, QStringLiteral("工商银行"));
        QCOMPARE(april.summary(),
                 (QStringList{"对账单格式：工商银行", "读取 4 行，新增 4 行，已有而跳过 0 行，拒收 0 行。"}));
        // The second file repeats the day of the two fees and brings a reversal of the payment.
        const StatementImportResult may =
            importLines(*db, dir.path(), "五月下.csv",
                        icbc({"2024-05-09,,,手续费,2.00,", "2024-05-09,,,手续费,2.00,",
                              "2024-05-10 15:30:00,华信贸易有限公司,6222001,货款,,\"1,234.56\"",
                              "2024-05-12 11:00:00,远大建设集团,6222002,冲正,\"-20,000.00\","}));
        // Of the four rows, the two fees are already stored and are skipped. The receipt and the
        // reversal are new.
        QCOMPARE(may.read, 4);
        QCOMPARE(may.added, 2);
        QCOMPARE(may.skipped, 2);
        // A third genuine fee of that day is new even though it looks like the other two.
        const StatementImportResult third = importLines(
            *db, dir.path(), "补充.csv",
            icbc({"2024-05-09,,,手续费,2.00,", "2024-05-09,,,手续费,2.00,", "2024-05-09,,,手续费,2.00,"}));
        QCOMPARE(third.added, 1);
        QCOMPARE(third.skipped, 2);
        // Directions are stored from the holder's side: 转入 becomes 收 and 转出 becomes 付. The
        // reversal keeps its negative amount under 付. Rows without a time leave Ftime empty.
        QCOMPARE(storedRows(t), (QStringList{"2024-05-02 09:00:00 收 5000000 - 华信贸易有限公司 货款",
                                             "2024-05-06 10:00:00 付 2000000 - 远大建设集团 工程款",
                                             "2024-05-09  付 200 -  手续费", "2024-05-09  付 200 -  手续费",
                                             "2024-05-09  付 200 -  手续费",
                                             "2024-05-10 15:30:00 收 123456 - 华信贸易有限公司 货款",
                                             "2024-05-12 11:00:00 付 -2000000 - 远大建设集团 冲正"}));
        QCOMPARE(
            t.scalar("SELECT group_concat(Ffile || ':' || Fprofile || ':' || Fuser || ':' || Ftime || ':' || "
                     "Fread || '/' || Fadded || '/' || Fskipped || '/' || Frefused, ';') FROM Tstatbatch")
                .toString(),
            QStringLiteral("五月上.csv:工商银行:SA:2024-06-01 09:30:00:4/4/0/0;"
                           "五月下.csv:工商银行:SA:2024-06-01 09:30:00:4/2/2/0;"
                           "补充.csv:工商银行:SA:2024-06-01 09:30:00:3/1/2/0"));
        // Frowno counts lines of the file from 1, preamble included. The two new rows of the
        // second batch sit after the two preamble lines, the header and the two fees, at 6 and 7.
        QCOMPARE(t.scalar("SELECT group_concat(Frowno) FROM Tbankstat WHERE Fbatch = 2").toString(),
                 QStringLiteral("6,7"));
    }

    // Where the bank numbers its lines, the number decides: a line of a known serial is the same
    // line even when the bank has since reworded it; lines are stored with their balance.
    void theBanksSerialDecides() {
        TempDatabase t;
        makeAccounts(t);
        QTemporaryDir dir;
        auto db = t.open();
        const QStringList head{"中国建设银行",
                               "账户明细编号-交易流水号,交易时间,借方发生额（支取）,贷方发生额（收入）,余额,"
                               "对方户名,摘要"};
        // Compact times such as "20240503 101500" are accepted.
        const StatementImportResult first =
            importLines(*db, dir.path(), "ccb1.csv",
                        head + QStringList{"A-1,20240503 101500,,\"8,800.00\",\"108,800.00\",华信贸易,货款",
                                           "A-2,20240503 101600,2.00,,\"108,798.00\",,手续费"});
        QCOMPARE(first.added, 2);
        const StatementImportResult again =
            importLines(*db, dir.path(), "ccb2.csv",
                        head + QStringList{"A-2,20240503 101600,2.00,,\"108,798.00\",,汇划手续费",
                                           "A-3,20240504,\"1,000.00\",,\"107,798.00\",东方钢材,货款"});
        // A-2 is skipped although its description changed; the stored row keeps the first wording,
        // 手续费.
        QCOMPARE(again.added, 1);
        QCOMPARE(again.skipped, 1);
        // Balances are stored in cents, for example 10880000 for 108,800.00.
        QCOMPARE(
            t.scalar(
                 "SELECT group_concat(Fserial || ' ' || Fdirect || ' ' || Famount || ' ' || Fbala || ' ' || "
                 "Fdesc, ';') FROM (SELECT * FROM Tbankstat ORDER BY Fid) AS listed")
                .toString(),
            QStringLiteral(
                "A-1 收 880000 10880000 货款;A-2 付 200 10879800 手续费;A-3 付 100000 10779800 货款"));
    }

    // Refused lines and breaks of the statement's own balance are reported, the rest imported.
    void refusedLinesAreNamedWithTheirReasons() {
        TempDatabase t;
        makeAccounts(t);
        QTemporaryDir dir;
        auto db = t.open();
        // One character over the 60 that the refusal message names.
        const QString longSerial(61, u'9');
        // A Bank of China layout recognised from its bilingual header, with one signed amount
        // column and a balance column. The header is file row 1, so the data rows are 2 to 5.
        const StatementImportResult result = importLines(
            *db, dir.path(), "boc.csv",
            {"交易日期[ Transaction Date ],交易金额[ Trade Amount ],交易后余额,交易流水号,摘要",
             "2024-05-03,-100.00,900.00,S1,货款", "2024-05-04,五十,850.00,S2,货款",
             "2024-05-05,-50.00,850.00," + longSerial + ",货款", "2024-05-06,200.00,1040.00,S4,货款"});
        // Row 5 is imported despite the break: the previous balance 850.00 plus 200.00 gives
        // 1,050.00, not the 1,040.00 in the file. Only refused rows are left out, so two rows are
        // stored.
        QCOMPARE(result.summary(),
                 (QStringList{
                     "对账单格式：中国银行", "读取 4 行，新增 2 行，已有而跳过 0 行，拒收 2 行。",
                     "拒收第 3 行：金额“五十”不对：" + Money::parseRefusal("五十"),
                     "拒收第 4 行：流水号超过 60 个字",
                     "余额不连续：第 5 行：余额 1,040.00，按前一笔的余额 850.00 和本笔发生额应为 1,050.00"}));
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbankstat").toInt(), 2);
    }

    // A whole file is refused with a clear message, and nothing is written.
    void refusedFilesChangeNothing_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        // A valid ICBC file, so every refusal in these rows comes from the account or the layout
        // rather than from the content.
        const QStringList good = icbc({"2024-05-02,华信,1,货款,,100.00"});
        QTest::newRow("no such account") << "1009"
                                         << "" << good << "系统提示：账户“1009”不存在！";
        QTest::newRow("the cash box")
            << "1001"
            << "" << good << "系统提示：账户“1001”不是银行存款账户，没有银行对账单！";
        // Without a date and an amount column of a known layout, the header is not recognised.
        QTest::newRow("no known header") << "1002"
                                         << "" << QStringList{"日期,说明,金额", "2024-05-02,货款,100.00"}
                                         << "认不出对账单的表头：没有一种已知格式的列名（交易日期和金额列）。"
                                            "请用“导入对账单”窗口指定各列。";
        QTest::newRow("another bank's layout named")
            << "1002"
            << "建设银行" << good << "对账单里找不到“建设银行”格式的表头。";
        // The refusal lists the known layout names, so adding a layout changes this expected
        // message.
        QTest::newRow("an unknown layout named") << "1002"
                                                 << "花旗银行" << good
                                                 << "没有名为“花旗银行”的对账单格式；可用的有：工商银行、建设"
                                                    "银行、农业银行、招商银行、中国银行、交通银行";
    }
    void refusedFilesChangeNothing() {
        QFETCH(QString, account);
        QFETCH(QString, layout);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        TempDatabase t;
        makeAccounts(t);
        QTemporaryDir dir;
        auto db = t.open();
        const QString path = dir.filePath("s.csv");
        StatementFiles::write(path, lines);
        // The import must throw; QFAIL ends the case if it returns.
        try {
            StatementImport::run(*db, {account, "s.csv", layout, "SA", QDateTime::currentDateTime()},
                                 StatementFile::cells(path));
            QFAIL("imported");
        } catch (const StatementError& e) {
            QCOMPARE(e.message(), message);
        }
        // Neither a batch row nor any statement row remains after the refusal.
        QCOMPARE(t.scalar("SELECT count(*) FROM Tstatbatch").toInt(), 0);
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbankstat").toInt(), 0);
    }

    // The larger page cache of an import is the import's alone, also when the import is refused.
    void theDatabasesCacheIsLeftAsItWas() {
        if (TestServer::isRunning())
            QSKIP("the file engine's page cache");
        TempDatabase t;
        makeAccounts(t);
        QTemporaryDir dir;
        auto db = t.open();
        // Reads the connection's current page cache setting through a prepared statement.
        const auto cacheSize = [&] {
            Statement st = db->prepare(QStringLiteral("PRAGMA cache_size"));
            st.step();
            return st.integer(0);
        };
        const qint64 before = cacheSize();
        // Both a successful import and a refused one must leave the setting as it was before.
        importLines(*db, dir.path(), "s.csv", icbc({"2024-05-09,,,手续费,2.00,"}));
        QCOMPARE(cacheSize(), before);
        QVERIFY_THROWS_EXCEPTION(StatementError, importLines(*db, dir.path(), "s.csv", {"日期,金额"}));
        QCOMPARE(cacheSize(), before);
    }

    void aFileThatIsNoStatementIsRefused() {
        QTemporaryDir dir;
        // cells reports failure by throwing StatementError rather than returning rows; neither
        // path is created here.
        QVERIFY_THROWS_EXCEPTION(StatementError, StatementFile::cells(dir.filePath("none.csv")));
        QVERIFY_THROWS_EXCEPTION(StatementError, StatementFile::cells(dir.filePath("s.pdf")));
    }
};

TESVOR_TEST_MAIN(TestStatementImport)
#include "test_statement_import.moc"
