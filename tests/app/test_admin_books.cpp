// The books from the command line: start-books, close-month, reverse-close, journal,
// fund-report and daily-report on a small book, their outputs and files, their refusals and exit codes, and
// the program's own --help.
#include "app/AdminCommands.h"
#include "bills/BillQueries.h"
#include "bills/BillSave.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "export/SheetReader.h"
#include "report/PdfText.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QProcess>

namespace {
// What one command call produced: its return value and the text it wrote to out and err.
struct Run {
    int exitCode = 0;
    QString out;
    QString err;
};

// Finds the command by name in adminCommands and calls its run with streams writing into the Run's
// strings, so the test sees everything printed. A name that matches no command ends the test run
// with qFatal.
Run admin(const QString& name, const QStringList& args, const QString& db) {
    for (const AdminCommand& command : adminCommands()) {
        if (command.name == name) {
            Run run;
            QTextStream out(&run.out);
            QTextStream err(&run.err);
            run.exitCode = command.run(args, db, out, err);
            return run;
        }
    }
    qFatal("no command %s", qPrintable(name));
}

// 101 opens at 借 1,000.00; one bill was entered before the start.
void makeBook(const TempDatabase& t) {
    BookFixture book(t);
    book.addAccount("101", "现金");
    book.addAccount("102", "工行");
    book.addOpening("101", "借", "1000");
    book.receipt("101", {2024, 10, 3}, "1");
}

// The book started in November 2024, closed through December.
void closeTwoMonths(const TempDatabase& t) {
    // Starts the book at 2024-11 and drops the early bill. It then adds a 200 receipt in November
    // and a 50 payment in December and closes twice, which leaves the current period at 2025-01.
    // Each step must exit 0, or the test using it stops there.
    makeBook(t);
    QCOMPARE(admin("start-books", {"2024-11", "--delete-bills"}, t.path()).exitCode, 0);
    {
        BookFixture book(t);
        book.receipt("101", {2024, 11, 5}, "200");
        book.payment("102", {2024, 12, 6}, "50");
    }
    QCOMPARE(admin("close-month", {}, t.path()).exitCode, 0);
    QCOMPARE(admin("close-month", {}, t.path()).exitCode, 0);
}

// SkipEmptyParts drops the empty piece after the final newline, so expected lists name only real
// lines.
QStringList lines(const QString& text) {
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// The system state as one string. It is "none" before a start; afterwards it has the form shown
// after the reversal, "2024-12 2024-12-01 2024-12-31 1 2024-11-01".
QString systemOf(const TempDatabase& t) {
    return BookFixture(t).system();
}
} // namespace

class TestAdminBooks : public QObject {
    Q_OBJECT
private slots:
    // One database goes through the whole cycle, and each step depends on the state the one before
    // it left.
    void booksFromStartToReversal() {
        TempDatabase t;
        makeBook(t);
        // The refusal exits 1 and changes nothing: the system stays "none" and the early bill
        // remains.
        Run run = admin("start-books", {"2024-11"}, t.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(lines(run.err), (QStringList{"系统提示：启用将删除现有的1张收付款单据，真的要启用吗？",
                                              "确认删除请加 --delete-bills"}));
        QCOMPARE(systemOf(t), QStringLiteral("none"));
        QCOMPARE(BookFixture(t).count("Trecpaybill"), 1);

        // --delete-bills is accepted before the period as well as after it.
        run = admin("start-books", {"--delete-bills", "2024-11"}, t.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("已启用账簿：第一个会计期间 2024-11，删除收付款单据 1 张\n"));
        // At the first period there is nothing to reverse, so reverse-close is refused with exit
        // 1.
        run = admin("reverse-close", {}, t.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err, QStringLiteral("系统提示：当前已是第一个会计期间，不能撤消结账！\n"));
        {
            BookFixture book(t);
            book.receipt("101", {2024, 11, 5}, "200");
            book.payment("102", {2024, 12, 6}, "50");
        }
        run = admin("close-month", {}, t.path());
        QCOMPARE(run.out, QStringLiteral("已结账 2024-11，当前会计期间 2024-12\n"));
        run = admin("close-month", {}, t.path());
        QCOMPARE(run.out, QStringLiteral("已结账 2024-12，当前会计期间 2025-01\n"));

        // The journal of 101 for months 1 to 12. The opening line is dated 2024 10, the month
        // before the start. November's 200 receipt makes the balance 1000 + 200 = 1,200.00 debit.
        // 101 has no December entries, so no December lines appear.
        run = admin("journal", {"101", "2024", "1", "12"}, t.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.out), (QStringList{
                                     "年\t月\t日\t单据号\t凭证号\t摘要\t借方\t贷方\t方向\t余额\t对方单位",
                                     "2024\t10\t\t\t\t期初余额\t\t\t借\t1,000.00\t",
                                     "2024\t11\t5\tSK1\tV1\t收入\t200.00\t\t借\t1,200.00\t对方1",
                                     "2024\t11\t\t\t\t本月合计\t200.00\t\t借\t1,200.00\t",
                                 }));
        // In January 2025, 101 opens at 1,200.00 and 102 at -50.00, carried from the December
        // payment. January has no movements, so income and expense are blank and the closing
        // balance equals the opening.
        run = admin("fund-report", {"2025-01"}, t.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.out),
                 (QStringList{"年度\t月份\t编码\t名称\t期初余额\t本期收入\t本期支出\t期未余额",
                              "2025\t1\t101\t现金\t1,200.00\t\t\t1,200.00",
                              "2025\t1\t102\t工行\t-50.00\t\t\t-50.00"}));
        // The day of a closed month, from the ledger; every account of the fixture is a cash account.
        run = admin("daily-report", {"2024-12-06"}, t.path());
        // The blank 102 pays 50 and falls to -50.00, which draws the warning. Both accounts count
        // as cash, so the cash subtotal runs from 1,200.00 to 1,150.00 and the bank subtotal stays
        // blank.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(lines(run.out),
                 (QStringList{
                     "账户编码\t账户名称\t上日余额\t本日收入\t收入笔数\t本日支出\t支出笔数\t本日余额\t提示",
                     "101\t现金\t1,200.00\t\t\t\t\t1,200.00\t",
                     "102\t工行\t\t\t\t50.00\t1\t-50.00\t库存现金为负数：-50.00",
                     "\t现金小计\t1,200.00\t\t\t50.00\t1\t1,150.00\t", "\t银行存款小计\t\t\t\t\t\t\t",
                     "\t货币资金合计\t1,200.00\t\t\t50.00\t1\t1,150.00\t"}));

        // Reversing steps back from 2025-01 to 2024-12. systemOf then shows December with its
        // first and last days.
        run = admin("reverse-close", {}, t.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("已撤消结账，当前会计期间 2024-12\n"));
        QCOMPARE(systemOf(t), QStringLiteral("2024-12 2024-12-01 2024-12-31 1 2024-11-01"));
    }

    // For each extension there is one journal case and one fund-report case. Expected cells are
    // written as kind:value, which cellMatches checks against the format of the file.
    void writesSheets_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("firstRow");
        const QStringList journalHeaders{"年",   "月",   "日",   "单据号", "凭证号",  "摘要",
                                         "借方", "贷方", "方向", "余额",   "对方单位"};
        const QStringList fundHeaders{"年度",     "月份",     "编码",     "名称",
                                      "期初余额", "本期收入", "本期支出", "期未余额"};
        for (const char* extension : {".xls", ".xlsx", ".csv"}) {
            QTest::newRow(qPrintable(QStringLiteral("journal %1").arg(extension)))
                << QStringList{"journal", "101", "2024", "11", "11"} << extension << journalHeaders
                << QStringList{
                       "number:2024", "number:11", "number:5", "text:SK1",    "text:V1",   "text:收入",
                       "number:200",  "empty:",    "text:借",  "number:1200", "text:对方1"};
            QTest::newRow(qPrintable(QStringLiteral("fund report %1").arg(extension)))
                << QStringList{"fund-report", "2024-12"} << extension << fundHeaders
                << QStringList{"number:2024", "number:12", "text:101", "text:现金",
                               "number:1200", "empty:",    "empty:",   "number:1200"};
        }
    }
    void writesSheets() {
        QFETCH(QStringList, args);
        QFETCH(QString, extension);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, firstRow);
        TempDatabase t;
        closeTwoMonths(t);
        QTemporaryDir out;
        // The file extension chooses the format. sheetFormatOfFile is dereferenced below, so the
        // extension must be one it recognises.
        const QString file = out.filePath("报表" + extension);
        // takeFirst removes the command name. The remaining arguments are passed through with --to
        // appended.
        const QString command = args.takeFirst();
        const Run run = admin(command, args + QStringList{"--to", file}, t.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const SheetFormat format = *sheetFormatOfFile(file);
        const QJsonArray rows =
            readSheetFile(file).value("sheets").toArray().at(0).toObject().value("rows").toArray();
        // At least the header row and one data row must be read back.
        QVERIFY(rows.size() >= 2);
        QStringList read;
        for (const QJsonValue& header : rows.at(0).toArray())
            read << header.toObject().value("value").toString();
        QCOMPARE(read, headers);
        const QJsonArray first = rows.at(1).toArray();
        // The first row must have exactly as many cells as expected, so an extra or missing column
        // fails here.
        QCOMPARE(first.size(), firstRow.size());
        for (int c = 0; c < firstRow.size(); ++c)
            QVERIFY2(cellMatches(first.at(c).toObject(), firstRow.at(c), format),
                     qPrintable(headers.at(c) + ": " + first.at(c).toObject().value("value").toString()));
    }

    // Each case pairs a command with a shipped template file and the words that must appear on the
    // first page of the PDF.
    void writesPdfThroughTheShippedTemplates_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("journal") << QStringList{"journal", "101", "2024", "1", "12"} << "accdet.apt"
                                 << QStringList{"期初余额", "1,200.00", "本月合计", "对方1"};
        QTest::newRow("fund report") << QStringList{"fund-report", "2025-01"} << "accbal.apt"
                                     << QStringList{"资金报表", "工行", "-50.00", "1,200.00"};
        QTest::newRow("daily report")
            << QStringList{"daily-report", "2024-12-06"} << "daybal.apt"
            << QStringList{"资金日报表", "工行", "-50.00", "货币资金合计", "会计主管："};
    }
    void writesPdfThroughTheShippedTemplates() {
        QFETCH(QStringList, args);
        QFETCH(QString, templateFile);
        QFETCH(QStringList, words);
        TempDatabase t;
        closeTwoMonths(t);
        QTemporaryDir out;
        const QString pdf = out.filePath("报表.pdf");
        const QString command = args.takeFirst();
        // --today fixes the print date so that "打印日期：2025-01-15" can be checked. --template points
        // at the report folder of the source tree.
        const Run run = admin(command,
                              args + QStringList{"--to", pdf, "--today", "2025-01-15", "--template",
                                                 QStringLiteral(TESVOR_SOURCE_DIR "/report/") + templateFile},
                              t.path());
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const PdfText text = readPdfText(pdf);
        QCOMPARE(text.error, QString());
        for (const QString& word : words)
            QVERIFY2(text.find(1, word), qPrintable(word + " in " + text.wordsOnPage(1).join(u' ')));
        QVERIFY(text.wordsOnPage(1).contains("打印日期：2025-01-15"));
    }

    // Argument errors: each must exit 2, print nothing to out, and leave the ledger and the system
    // state as they were.
    void badArguments_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("start without a period")
            << "start-books" << QStringList{} << "start-books 需要第一个会计期间";
        QTest::newRow("start in month 13") << "start-books" << QStringList{"2024-13"} << "YYYY-MM";
        // The year of a start must lie in the stated range, so 1999 is refused.
        QTest::newRow("start before 2000") << "start-books" << QStringList{"1999-12"} << "2000 至 5000";
        QTest::newRow("start with two periods")
            << "start-books" << QStringList{"2024-01", "2024-02"} << "start-books 需要";
        QTest::newRow("close with an argument")
            << "close-month" << QStringList{"2024-01"} << "多余的“2024-01”";
        QTest::newRow("reverse with an argument") << "reverse-close" << QStringList{"x"} << "多余的“x”";
        QTest::newRow("journal without its end month")
            << "journal" << QStringList{"101", "2024", "1"} << "journal 需要 账户编码";
        QTest::newRow("journal month 13")
            << "journal" << QStringList{"101", "2024", "1", "13"} << "journal 需要";
        QTest::newRow("journal year 1999")
            << "journal" << QStringList{"101", "1999", "1", "2"} << "journal 需要";
        // Months given the wrong way round are refused with exit 2, even though the message is in
        // the 系统提示 form.
        QTest::newRow("journal months the wrong way round")
            << "journal" << QStringList{"101", "2024", "5", "4"} << "系统提示：开始月份不能大于结束月份！";
        QTest::newRow("journal of an unknown account")
            << "journal" << QStringList{"999", "2024", "1", "2"} << "系统提示：账户“999”不存在！";
        // A .txt target is refused before anything is written.
        QTest::newRow("journal to a text file")
            << "journal" << QStringList{"101", "2024", "1", "2", "--to", "a.txt"} << "扩展名应为";
        QTest::newRow("journal with a bad day")
            << "journal" << QStringList{"101", "2024", "1", "2", "--today", "2024-02-30"} << "--today";
        QTest::newRow("unknown option")
            << "fund-report" << QStringList{"2024-05", "--sheet", "1"} << "不认识的参数“--sheet”";
        QTest::newRow("option without its value")
            << "fund-report" << QStringList{"2024-05", "--to"} << "--to 缺少取值";
        QTest::newRow("fund report of a year")
            << "fund-report" << QStringList{"2024"} << "fund-report 需要月份";
        QTest::newRow("daily report of a month")
            << "daily-report" << QStringList{"2024-12"} << "daily-report 需要日期";
        QTest::newRow("daily report of no such day")
            << "daily-report" << QStringList{"2024-02-30"} << "daily-report 需要日期";
    }
    // The book is never started here. The system must still be "none" afterwards, so a refused
    // start-books does not start it.
    void badArguments() {
        QFETCH(QString, command);
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TempDatabase t;
        makeBook(t);
        const QStringList ledger = BookFixture(t).ledger();
        const Run run = admin(command, args, t.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QCOMPARE(BookFixture(t).ledger(), ledger);
        QCOMPARE(systemOf(t), QStringLiteral("none"));
    }

    // Refusals found against the data or the files: each exits 1. `started` says whether the book
    // is started first.
    void refusalsAndFileProblems_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("message");
        QTest::newRow("a second start") << "start-books" << QStringList{"2025-01", "--delete-bills"} << true
                                        << "系统提示：系统已经启用，不能再次启用！";
        QTest::newRow("closing before the start")
            << "close-month" << QStringList{} << false << "系统提示：系统尚未启用，不能结账！";
        QTest::newRow("reversing before the start")
            << "reverse-close" << QStringList{} << false << "系统提示：系统尚未启用，不能撤消结账！";
        // "--missing" is a marker for the test, not an argument of the command.
        // refusalsAndFileProblems removes it and points the database path at a file that does not
        // exist.
        QTest::newRow("a missing database")
            << "close-month" << QStringList{"--missing"} << true << "数据库文件不存在";
        // "OUT" stands for the temporary folder, filled in by the test before the command runs.
        QTest::newRow("a missing template")
            << "fund-report" << QStringList{"2024-11", "--to", "OUT/a.pdf", "--template", "OUT/none.apt"}
            << true << "none.apt";
        QTest::newRow("a missing folder")
            << "journal" << QStringList{"101", "2024", "1", "12", "--to", "OUT/无/a.xls"} << true
            << "系统提示：无法写入文件";
    }
    void refusalsAndFileProblems() {
        QFETCH(QString, command);
        QFETCH(QStringList, args);
        QFETCH(bool, started);
        QFETCH(QString, message);
        TempDatabase t;
        makeBook(t);
        if (started)
            QCOMPARE(admin("start-books", {"2024-11", "--delete-bills"}, t.path()).exitCode, 0);
        QTemporaryDir out;
        QString db = t.path();
        // removeAll returns how many entries it removed, so any match swaps the database path for
        // a file that does not exist.
        if (args.removeAll("--missing"))
            db = out.filePath("没有的数据库.mdb");
        args.replaceInStrings("OUT", out.path());
        const QStringList ledger = BookFixture(t).ledger();
        const QString system = systemOf(t);
        const Run run = admin(command, args, db);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(BookFixture(t).ledger(), ledger);
        QCOMPARE(systemOf(t), system);
        // The output folder must still be empty, so a failure, including a missing template,
        // leaves no partial file behind.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
    }

    // The program stays open on the file while `tesvor-admin close-month`, a process of its own,
    // closes November: November is closed for the open program too.
    void aMonthClosedByAnotherProcessIsClosedHere() {
        TempDatabase t;
        makeBook(t);
        QCOMPARE(admin("start-books", {"2024-11", "--delete-bills"}, t.path()).exitCode, 0);
        // The program keeps its own connection open on the file for the whole test, while the
        // other process closes the month.
        TJdm program;
        program.connect(t.path());
        const QDate signedIn(2024, 11, 1);
        std::unique_ptr<Dataset> bills = program.makeDataset(QStringLiteral("Trecbill"));
        // Bills of account 101 from the start of the period the program signed in at, 2024-11-01.
        const BillQuery november = BillQueries::fromPeriodStart(BillKind::Receipt, "101", signedIn);
        bills->setStatement(november.sql, november.params);
        bills->open();
        BillForm form;
        form.accountNumber = "101";
        form.accountName = "现金";
        form.description = "收入";
        form.date = QDate(2024, 11, 5);
        form.amount = "200";
        // save returns an empty Verdict when it succeeds, so the November bill goes in while
        // November is still open.
        QVERIFY(!BillSave::save(program.db(), *bills, BillKind::Receipt, EntryMode::Add, form, signedIn));

        QProcess other;
        // The built admin program runs as its own process on the same file through --db.
        other.start(QStringLiteral(TESVOR_ADMIN), {"close-month", "--db", t.path()});
        QVERIFY(other.waitForFinished(60000));
        QCOMPARE(other.exitCode(), 0);

        // After the close, a new bill dated 20 November falls before the current period and is
        // refused.
        form.date = QDate(2024, 11, 20);
        Verdict refusal =
            BillSave::save(program.db(), *bills, BillKind::Receipt, EntryMode::Add, form, signedIn);
        QCOMPARE(refusal.value_or(Refusal{}).message, QStringLiteral("系统提示：收款日期不能小于期间！"));
        // Revising the November bill is refused because its month is closed.
        refusal = BillSave::save(program.db(), *bills, BillKind::Receipt, EntryMode::Revise, form, signedIn);
        QCOMPARE(refusal.value_or(Refusal{}).message,
                 QStringLiteral("系统提示：2024年11月已经结账，不能修改该单据；如需修改，请先撤消结账！"));
        refusal = BillSave::remove(program.db(), *bills, signedIn, {});
        QCOMPARE(refusal.value_or(Refusal{}).message,
                 QStringLiteral("系统提示：2024年11月已经结账，不能删除该单据；如需删除，请先撤消结账！"));
        // The closed month and its bill agree; December takes the next bill.
        QCOMPARE(BookFixture(t).ledger().filter(QStringLiteral("101 2024-11")),
                 (QStringList{"101 2024-11 5 收入 200.00 - 借 1200.00",
                              "101 2024-11 - 本月合计 200.00 - 借 1200.00"}));
        // 1 December, the first day of the new period, is accepted.
        form.date = QDate(2024, 12, 1);
        QVERIFY(!BillSave::save(program.db(), *bills, BillKind::Receipt, EntryMode::Add, form, signedIn));
        // Two bills in all: the November one and the December one.
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Trecpaybill")).toInt(), 2);
    }

    void theProgramHelpsAndFindsItsTemplates() {
        // Runs the built program as a separate process and captures its stdout when asked. It
        // returns -1 if the program has not finished within 60 seconds, and otherwise its exit
        // code.
        auto program = [](const QStringList& args, QString* out = nullptr) {
            QProcess p;
            p.start(QStringLiteral(TESVOR_ADMIN), args);
            if (!p.waitForFinished(60000))
                return -1;
            if (out)
                *out = QString::fromUtf8(p.readAllStandardOutput());
            return p.exitCode();
        };
        QString out;
        // The general help must name each of these five commands.
        QCOMPARE(program({"--help"}, &out), 0);
        for (const char* command : {"start-books", "close-month", "reverse-close", "journal", "fund-report"})
            QVERIFY2(out.contains(QLatin1String(command)), command);
        QCOMPARE(program({"close-month", "--help"}, &out), 0);
        QVERIFY2(out.startsWith("用法：tesvor-admin close-month"), qPrintable(out));
        // A misspelt command exits 2.
        QCOMPARE(program({"close-months"}), 2);

        TempDatabase t;
        closeTwoMonths(t);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("日记账.pdf");
        // No --template is given, so the PDF can only be made if the program finds its own
        // templates.
        QCOMPARE(program({"journal", "--db", t.path(), "101", "2024", "1", "12", "--to", pdf}), 0);
        QVERIFY(readPdfText(pdf).find(1, "期初余额"));
    }
};

TESVOR_TEST_MAIN(TestAdminBooks)
#include "test_admin_books.moc"
