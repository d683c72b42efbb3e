// The generated book: the same seed gives the same book, the ledger the closings wrote holds
// together, the books end in the last month with its bills open, and the fund report agrees
// with the opening balances and the bills. Also `tesvor-admin demo`'s refusals.
#include "app/AdminCommands.h"
#include "checks/LedgerCheck.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/Statement.h"
#include "demo/DemoBook.h"
#include "ledgers/FundReport.h"
#include "period/BooksState.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QFile>

namespace {
// A small book whose first month works out to 2025-11 (checked in bookHoldsTogether);
// sameSeedSameBook copies it and changes only the seed to get a second, different book.
const DemoBookSize Small{3, 10, 400, 14, 7};

// Returns every row of the table as its column values joined by '|'. Rows are ordered by the first
// column, so two books written the same way compare equal row for row. The table name is spliced
// into the SQL, so it is only given the fixed names used in these tests.
QStringList dump(Database& db, const QString& table) {
    QStringList rows;
    Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
    while (st.step()) {
        QStringList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << st.value(c).toString();
        rows << row.join(u'|');
    }
    return rows;
}

// Returns the first column of the first row as an integer, or 0 when the query returns no row.
qint64 scalar(Database& db, const QString& sql) {
    Statement st = db.prepare(sql);
    return st.step() ? st.integer(0) : 0;
}

// Runs the admin command named `command` (by default "demo") on `args` and the database path, with
// its normal and error text caught in strings. Returns the command's exit code and hands back
// either text only when a pointer is given. `command` must be a name findAdminCommand finds,
// because its result is used directly.
int admin(const QStringList& args, const QString& db, QString* err = nullptr,
          const QString& command = QStringLiteral("demo"), QString* output = nullptr) {
    QString out, errors;
    QTextStream o(&out), e(&errors);
    const int code = findAdminCommand(command)->run(args, db, o, e);
    if (err)
        *err = errors;
    if (output)
        *output = out;
    return code;
}
} // namespace

class DemoBookTest : public QObject {
    Q_OBJECT
private slots:
    // Writes two books from the same size and seed and one with seed 8. The six tables must match
    // row for row between the first two. Only the bills are checked for a difference in the third.
    void sameSeedSameBook() {
        TempDatabase a, b, c;
        const auto db1 = a.open();
        const auto db2 = b.open();
        const auto db3 = c.open();
        DemoBook::write(*db1, Small);
        DemoBook::write(*db2, Small);
        DemoBookSize other = Small;
        other.seed = 8;
        DemoBook::write(*db3, other);
        for (const char* table : {"Taccount", "Tclient", "Tvender", "Trecpaybill", "Taccdet", "Tsystem"})
            QCOMPARE(dump(*db1, table), dump(*db2, table));
        QVERIFY(dump(*db1, "Trecpaybill") != dump(*db3, "Trecpaybill"));
    }

    // Checks one generated book: ledgerProblems finds nothing, the first and current periods are
    // as expected, and the row counts follow the size. Clients and vendors together make up the
    // parties.
    void bookHoldsTogether() {
        TempDatabase t;
        const auto db = t.open();
        DemoBook::write(*db, Small);
        QCOMPARE(ledgerProblems(*db), QStringList());
        const BooksState state = BooksState::read(*db);
        QCOMPARE(state.current, DemoBook::LastPeriod);
        QCOMPARE(*state.first, DemoBook::firstPeriod(Small.months));
        QCOMPARE(*state.first, (AccountingPeriod{2025, 11}));
        QCOMPARE(scalar(*db, "SELECT count(*) FROM Trecpaybill"), qint64(Small.bills));
        QCOMPARE(scalar(*db, "SELECT count(*) FROM Taccount"), qint64(Small.accounts));
        QCOMPARE(scalar(*db, "SELECT count(*) FROM Tclient") + scalar(*db, "SELECT count(*) FROM Tvender"),
                 qint64(Small.parties));
        // Every bill of the closed months is in the ledger; the last month's are not yet.
        QCOMPARE(scalar(*db, "SELECT count(*) FROM Taccdet WHERE Fnumb IS NOT NULL"),
                 scalar(*db, "SELECT count(*) FROM Trecpaybill WHERE Fdate < '2026-12-01'"));
        // The counters stand at the last numbers issued, so the next bill follows on.
        QCOMPARE(
            scalar(*db, "SELECT Frecbillcurnum FROM Tbillnumber"),
            scalar(*db,
                   "SELECT max(CAST(substr(Fnumb, 3) AS INTEGER)) FROM Trecpaybill WHERE Ftype = '收款'"));
        // Equal to the row count only if no bill number is used twice.
        QCOMPARE(scalar(*db, "SELECT count(DISTINCT Fnumb) FROM Trecpaybill"), qint64(Small.bills));
    }

    // Builds the fund report for the open last month only. The balances it leaves in Taccbal must
    // sum, over all accounts, to the opening balances plus every bill.
    void fundReportAgreesWithTheBills() {
        TempDatabase t;
        const auto db = t.open();
        DemoBook::write(*db, Small);
        FundReport::build(*db, DemoBook::LastPeriod, DemoBook::LastPeriod);
        // Over all accounts the month ends with the opening balances plus every bill.
        const qint64 opening = scalar(
            *db,
            "SELECT sum(CASE Fdebicred WHEN '贷' THEN -Fbala ELSE Fbala END) FROM Taccdet WHERE Fisbeg = 1 "
            "AND Fyea = 2025");
        // Every bill counts in this sum, debits positive and credits negative; coalesce keeps a
        // table with no amounts on one side from turning the sum into NULL.
        const qint64 bills =
            scalar(*db, "SELECT coalesce(sum(Fdebi), 0) - coalesce(sum(Fcred), 0) FROM Trecpaybill");
        // Opening rows are signed the same way: a '贷' (credit) balance counts negative, anything
        // else positive.
        QCOMPARE(scalar(*db, "SELECT sum(coalesce(Fteramou, 0)) FROM Taccbal"), opening + bills);
        // Requires at least one negative bill amount, so the sum above is tested with negative
        // amounts too; coalesce takes the amount from whichever side of the bill is filled.
        QVERIFY(scalar(*db, "SELECT count(*) FROM Trecpaybill WHERE coalesce(Fdebi, Fcred) < 0") > 0);
    }

    // Each row is one malformed `demo` argument list, and every one must end with exit code 2.
    void commandRefusesBadArgumentsAndExistingFiles_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("not a number") << QStringList{"--bills", "many"} << 2;
        QTest::newRow("no months") << QStringList{"--months", "0"} << 2;
        QTest::newRow("negative") << QStringList{"--accounts", "-3"} << 2;
        QTest::newRow("unknown option") << QStringList{"--year", "2024"} << 2;
        QTest::newRow("missing value") << QStringList{"--seed"} << 2;
        QTest::newRow("stray word") << QStringList{"big"} << 2;
    }
    // Besides the exit code and an error message, the folder must still be empty: a refused
    // command creates no book file.
    void commandRefusesBadArgumentsAndExistingFiles() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString path = dir.filePath("book.mdb");
        QString err;
        QCOMPARE(admin(args, path, &err), exitCode);
        QVERIFY(!err.isEmpty());
        QVERIFY(dir.isValid() && QDir(dir.path()).isEmpty());
    }

    // The book carries the subjects of its accounts, descriptions, clients and vendors: any month
    // goes over to the accountant whole, once, each bill marked with its voucher.
    void anyMonthIsHandedOver_data() {
        // The month, the grouping passed as --by and the output file name, one extension per row.
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("by");
        QTest::addColumn<QString>("file");
        QTest::newRow("the first, per bill") << "2025-11"
                                             << "bill"
                                             << "v.csv";
        QTest::newRow("a closed one, per day") << "2026-03"
                                               << "day"
                                               << "v.xlsx";
        QTest::newRow("the open one, per bill") << "2026-12"
                                                << "bill"
                                                << "v.txt";
    }
    // Hands one month over with the `vouchers` command and checks that the output file exists.
    // Every bill of that month gets Fbatch 1 and a voucher matching '_-%' (one character, then a
    // dash). No bill of another month gets a batch. A second run for the same month writes no file
    // and reports that nothing is waiting to be handed over.
    void anyMonthIsHandedOver() {
        QFETCH(QString, month);
        QFETCH(QString, by);
        QFETCH(QString, file);
        TempDatabase t;
        DemoBook::write(*t.open(), Small);
        QTemporaryDir dir;
        QString err, out;
        QCOMPARE(admin({month, "--by", by, "--to", dir.filePath(file)}, t.path(), &err, "vouchers", &out), 0);
        QCOMPARE(err, QString());
        QVERIFY(QFile::exists(dir.filePath(file)));
        // Opens the book again after the command, so the queries see the batches and vouchers it
        // wrote.
        const auto db = t.open();
        const QString inMonth =
            QStringLiteral(" FROM Trecpaybill WHERE substr(Fdate, 1, 7) = '%1'").arg(month);
        QVERIFY(scalar(*db, "SELECT count(*)" + inMonth) > 0);
        QCOMPARE(scalar(*db, "SELECT count(*)" + inMonth + " AND Fbatch = 1 AND Fvouc LIKE '_-%'"),
                 scalar(*db, "SELECT count(*)" + inMonth));
        // The two counts match only when the command marked bills of the chosen month alone.
        QCOMPARE(scalar(*db, "SELECT count(*) FROM Trecpaybill WHERE Fbatch IS NOT NULL"),
                 scalar(*db, "SELECT count(*)" + inMonth));
        QCOMPARE(admin({month, "--to", dir.filePath("again.csv")}, t.path(), &err, "vouchers", &out), 0);
        QVERIFY2(out.contains(QStringLiteral("没有待交接的单据")), qPrintable(out));
        QVERIFY(!QFile::exists(dir.filePath("again.csv")));
    }

    // Each row pairs a bad `vouchers` argument list with the exact error text expected, trimmed of
    // surrounding whitespace.
    void vouchersCommandRefusesBadArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no month") << QStringList{} << "vouchers 需要月份 YYYY-MM";
        QTest::newRow("not a month") << QStringList{"2026-13"} << "vouchers 需要月份 YYYY-MM";
        QTest::newRow("an unknown grouping")
            << QStringList{"2026-03", "--by", "week"} << "不认识的参数“--by week”";
        QTest::newRow("an unknown word")
            << QStringList{"2026-03", "--word", "转"} << "不认识的参数“--word 转”";
        QTest::newRow("an unknown file") << QStringList{"2026-03", "--to", "v.pdf"}
                                         << "输出文件的扩展名应为 .xls、.xlsx、.csv 或 .txt：v.pdf";
    }
    // Runs against an empty temporary database: every one of these lists is refused with exit code
    // 2 before the book is read.
    void vouchersCommandRefusesBadArguments() {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        TempDatabase t;
        QString err;
        QCOMPARE(admin(args, t.path(), &err, "vouchers"), 2);
        QCOMPARE(err.trimmed(), message);
    }

    // The first run creates book.mdb and no other file in the folder. A second run on the same
    // path fails with exit code 1 and names the path. The file keeps its size and its 50 bills, so
    // the existing book is left untouched.
    void commandWritesANewFileOnly() {
        QTemporaryDir dir;
        const QString path = dir.filePath("book.mdb");
        QCOMPARE(admin({"--accounts", "2", "--clients", "4", "--bills", "50", "--months", "2"}, path), 0);
        QVERIFY(QFile::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"book.mdb"});
        const qint64 size = QFileInfo(path).size();
        QString err;
        QCOMPARE(admin({"--bills", "10"}, path, &err), 1);
        QVERIFY(err.contains(path));
        QCOMPARE(QFileInfo(path).size(), size);
        const auto db = Database::open(path);
        QCOMPARE(scalar(*db, "SELECT count(*) FROM Trecpaybill"), qint64(50));
    }
};

TESVOR_TEST_MAIN(DemoBookTest)
#include "test_demo_book.moc"
