// `tesvor-admin export` on a fresh database: datasets and bills over a date range in each format,
// read back by an independent reader, and the errors that change nothing.
#include "app/AdminCommands.h"
#include "export/SheetReader.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

// SheetFormat is used as a data column of the tests, which needs this metatype declaration.
Q_DECLARE_METATYPE(SheetFormat)

namespace {

// What one export call produced: its return value and the text it wrote to out and err.
struct Run {
    int exitCode = 0;
    QString out;
    QString err;
};

// Finds the command named "export" and runs it with streams writing into the Run's strings. If
// there is none, it reports a test failure and returns an empty Run.
Run runExport(const QStringList& args, const QString& db) {
    for (const AdminCommand& command : adminCommands()) {
        if (command.name == QLatin1String("export")) {
            Run run;
            QTextStream out(&run.out);
            QTextStream err(&run.err);
            run.exitCode = command.run(args, db, out, err);
            return run;
        }
    }
    QTest::qFail("no export command", __FILE__, __LINE__);
    return {};
}

// Bills around May 2024; only the two receipts inside the month are exported.
void addBills(const TempDatabase& db) {
    const QString insert = QStringLiteral(
        "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdesc, Fdate, Fdebi, Fcred, Fname, Ftype) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariant none;
    // 30 April lies before May, so this receipt must not be exported.
    db.exec(insert, {"1001", "现金", "SK00000001", "四月货款", "2024-04-30", 10000, none, "甲公司", "收款"});
    // The quotes and the tab test escaping in each format. -1234 hundredths reads back as -12.34.
    db.exec(insert,
            {"1001", "现金", "SK00000002", "他说\"好\"\t结束", "2024-05-01", -1234, none, "乙公司", "收款"});
    // A seventeen-digit amount that must read back as 999999999999999.99 without rounding. The
    // NULL description and party become empty cells.
    db.exec(insert,
            {"1002", "工商银行", "SK00000003", none, "2024-05-31", 99999999999999999LL, none, none, "收款"});
    // 1 June lies after May, so it is left out.
    db.exec(insert, {"1001", "现金", "SK00000004", "六月货款", "2024-06-01", 1, none, "丙公司", "收款"});
    // A payment inside May, left out because the export asks for 收款 only.
    db.exec(insert, {"1001", "现金", "FK00000001", "五月付款", "2024-05-10", none, 500, "丁公司", "付款"});
}

void addDescriptions(const TempDatabase& db) {
    db.exec("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, ?)", {"01", "收到货款"});
    // A single quote, double quotes and a tab, to test escaping of text cells.
    db.exec("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, ?)", {"02", "O'Brien \"引号\"\t制表"});
}

void addParties(const TempDatabase& db) {
    // The same party row goes into both Tclient and Tvender, so both tests expect the same cells.
    for (const char* table : {"Tclient", "Tvender"})
        db.exec(QStringLiteral("INSERT INTO %1 (Fprov, Fnumb, Fname, Fshoname, Facco) VALUES (?, ?, ?, ?, ?)")
                    .arg(QString::fromLatin1(table)),
                {"广东", "K01", "华信贸易有限公司", "华信", "6222 0001"});
}

// The names of every entry in the folder, used to prove that a refused export created nothing.
QStringList listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

} // namespace

class TestAdminExport : public QObject {
    Q_OBJECT
private slots:
    // For each format there are cases for Tdesc, Tclient, Tvender, Tuser and the May receipts.
    // Each expected cell is written as kind:value.
    void writesTheDatasetWithItsCaptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<SheetFormat>("format");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<QStringList>>("rows");
        const QStringList userHeaders = {"用户名",     "收款单",   "付款单",   "收款明细", "付款明细",
                                         "日记账",     "资金报表", "账户设置", "银行单据", "供应商",
                                         "客户",       "用户管理", "月未处理", "常用摘要", "银行对账",
                                         "支票登记簿", "凭证生成"};
        // A fresh database holds one user, SA, with 是 under each of the sixteen permission columns
        // after the name.
        QStringList sa = {"text:SA"};
        for (int i = 1; i < userHeaders.size(); ++i)
            sa << "text:是";
        const QList<std::pair<SheetFormat, const char*>> formats = {
            {SheetFormat::Xls, "xls"}, {SheetFormat::Xlsx, "xlsx"}, {SheetFormat::Csv, "csv"}};
        for (const auto& [format, name] : formats) {
            QTest::newRow(qPrintable(QStringLiteral("Tdesc, %1").arg(name)))
                << QStringList{"Tdesc"} << format << QStringList{"编码", "名称", "对方科目"}
                << QList<QStringList>{{"text:01", "text:收到货款", "empty:"},
                                      {"text:02", "text:O'Brien \"引号\"\t制表", "empty:"}};
            const QStringList partyHeaders = {"省份",   "市/县", "编码", "名称",    "简称",
                                              "开户行", "账号",  "备注", "往来科目"};
            const QStringList party = {"text:广东", "empty:", "text:K01",       "text:华信贸易有限公司",
                                       "text:华信", "empty:", "text:6222 0001", "empty:",
                                       "empty:"};
            for (const char* table : {"Tclient", "Tvender"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QString::fromLatin1(table), name)))
                    << QStringList{table} << format << partyHeaders << QList<QStringList>{party};
            QTest::newRow(qPrintable(QStringLiteral("Tuser without the password, %1").arg(name)))
                << QStringList{"Tuser"} << format << userHeaders << QList<QStringList>{sa};
            // With 收款 and the range 2024-05-01 to 2024-05-31, both ends included, only SK00000002
            // and SK00000003 remain.
            QTest::newRow(qPrintable(QStringLiteral("receipts of May, %1").arg(name)))
                << QStringList{"bills", "收款", "--from", "2024-05-01", "--to-date", "2024-05-31"} << format
                << QStringList{"编码", "名称",     "单据号", "凭证号",   "摘要",   "日期",
                               "金额", "对方单位", "类型",   "结算方式", "结算号", "对方科目"}
                << QList<QStringList>{{"text:1001", "text:现金", "text:SK00000002",
                                       "empty:", "text:他说\"好\"\t结束", "date:2024-05-01", "number:-12.34",
                                       "text:乙公司", "text:收款", "empty:", "empty:", "empty:"},
                                      {"text:1002", "text:工商银行", "text:SK00000003",
                                       "empty:", "empty:", "date:2024-05-31", "number:999999999999999.99",
                                       "empty:", "text:收款", "empty:", "empty:", "empty:"}};
        }
    }
    void writesTheDatasetWithItsCaptions() {
        QFETCH(QStringList, args);
        QFETCH(SheetFormat, format);
        QFETCH(QStringList, headers);
        QFETCH(QList<QStringList>, rows);
        TempDatabase db;
        addBills(db);
        addDescriptions(db);
        addParties(db);
        QTemporaryDir out;
        const QString file = out.filePath("导出" + sheetExtension(format));

        const Run run = runExport(args + QStringList{"--to", file}, db.path());

        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QJsonObject book = readSheetFile(file);
        // The reader must report no problems with the file it read.
        QCOMPARE(book.value("problems").toArray(), QJsonArray());
        const QJsonArray cells = book.value("sheets").toArray().at(0).toObject().value("rows").toArray();
        // Exactly the header plus the expected rows, so any bill that slipped through the filter
        // fails here.
        QCOMPARE(cells.size(), rows.size() + 1);
        QStringList readHeaders;
        for (const QJsonValue& header : cells.at(0).toArray())
            readHeaders << header.toObject().value("value").toString();
        QCOMPARE(readHeaders, headers);
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonArray row = cells.at(r + 1).toArray();
            QCOMPARE(row.size(), headers.size());
            for (int c = 0; c < headers.size(); ++c) {
                const QJsonObject cell = row.at(c).toObject();
                QVERIFY2(cellMatches(cell, rows.at(r).at(c), format),
                         qPrintable(QStringLiteral("row %1, %2: %3")
                                        .arg(r)
                                        .arg(headers.at(c), cell.value("value").toString())));
            }
        }
    }

    // The hidden password column is left out of the file, not merely out of the headers.
    void passwordHashNeverLeaves_data() {
        QTest::addColumn<QString>("extension");
        QTest::newRow("csv") << ".csv";
        QTest::newRow("xls") << ".xls";
    }
    void passwordHashNeverLeaves() {
        QFETCH(QString, extension);
        TempDatabase db;
        // A fresh database already stores an argon2id hash for its user, which is what the file is
        // searched for.
        const QByteArray hash = db.scalar("SELECT Fpass FROM Tuser").toString().toLatin1();
        QVERIFY(hash.startsWith("$argon2id$"));
        QTemporaryDir out;
        const QString file = out.filePath("用户" + extension);
        QCOMPARE(runExport({"Tuser", "--to", file}, db.path()).exitCode, 0);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // SA must be present, so the user row was written and the absence checks below are
        // meaningful.
        QVERIFY(bytes.contains("SA"));
        // Neither the argon2 prefix nor the last 20 bytes of the hash may appear anywhere in the
        // file.
        QVERIFY(!bytes.contains("argon2"));
        QVERIFY(!bytes.contains(hash.right(20)));
    }

    // Exit 2 marks arguments refused on their own, and exit 1 a failure while writing or opening.
    // message need only be contained in err.
    void refusesWithAReason_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown dataset")
            << QStringList{"Tnothing", "--to", "OUT/a.xls"} << 2 << "不认识的数据集“Tnothing”";
        QTest::newRow("no dataset") << QStringList{"--to", "OUT/a.xls"} << 2 << "缺少要导出的数据集";
        QTest::newRow("impossible date")
            << QStringList{"bills", "收款", "--from", "2024-02-30", "--to", "OUT/a.xls"} << 2
            << "日期“2024-02-30”无效，应为 YYYY-MM-DD";
        QTest::newRow("date in another form")
            << QStringList{"bills", "收款", "--to-date", "2024/5/31", "--to", "OUT/a.xls"} << 2
            << "日期“2024/5/31”无效";
        QTest::newRow("dates the wrong way round")
            << QStringList{"bills",     "付款",       "--from", "2024-06-01",
                           "--to-date", "2024-05-01", "--to",   "OUT/a.xls"}
            << 2 << "开始日期晚于结束日期";
        QTest::newRow("unknown bill type")
            << QStringList{"bills", "转账", "--to", "OUT/a.xls"} << 2 << "单据类型“转账”无效";
        QTest::newRow("dates for a dataset")
            << QStringList{"Tdesc", "--from", "2024-05-01", "--to", "OUT/a.xls"} << 2 << "只用于 bills";
        QTest::newRow("no output file") << QStringList{"Tdesc"} << 2 << "缺少 --to 输出文件";
        QTest::newRow("option without its value") << QStringList{"Tdesc", "--to"} << 2 << "--to 缺少取值";
        QTest::newRow("unknown option")
            << QStringList{"Tdesc", "--sheet", "1", "--to", "OUT/a.xls"} << 2 << "不认识的参数“--sheet”";
        QTest::newRow("extension without a format")
            << QStringList{"Tdesc", "--to", "OUT/a.txt"} << 2 << "扩展名应为 .xls、.xlsx 或 .csv";
        QTest::newRow("missing folder")
            << QStringList{"Tdesc", "--to", "OUT/没有的文件夹/a.xlsx"} << 1 << "系统提示：无法写入文件";
        // No message is fixed for a missing database. The test only requires err to be non-empty.
        QTest::newRow("missing database")
            << QStringList{"Tdesc", "--to", "OUT/a.csv", "--db-missing"} << 1 << "";
    }
    void refusesWithAReason() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        TempDatabase db;
        QTemporaryDir out;
        QString dbPath = db.path();
        // "--db-missing" is a marker for the test. It is removed, and the database path is pointed
        // at a file that does not exist.
        if (args.removeAll("--db-missing"))
            dbPath = out.filePath("没有的数据库.mdb");
        args.replaceInStrings("OUT", out.path());

        const Run run = runExport(args, dbPath);

        QCOMPARE(run.exitCode, exitCode);
        // err must say something, even in a case whose expected message is empty.
        QVERIFY2(!run.err.trimmed().isEmpty() && run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // The folder must stay empty, so no refusal leaves even an empty file behind.
        QCOMPARE(listing(out.path()), QStringList());
    }
};

TESVOR_TEST_MAIN(TestAdminExport)
#include "test_admin_export.moc"
