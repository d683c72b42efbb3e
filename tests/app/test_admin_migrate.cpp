// Moving a generated book from a file to the database server and back with tesvor-admin: the same
// rows and money sums in all three, `check` clean on each, the same journal and fund report from
// the file and the server; a target that holds books is refused with nothing written, and a backup
// of the server's books is a file `check` passes.
#include "data/Database.h"
#include "data/Statement.h"
#include "data/StoreCopy.h"
#include "ledgers/FundReport.h"
#include "ledgers/Journal.h"
#include "period/BooksState.h"
#include "support/AdminProcess.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

using Run = AdminProcessRun;

// Runs SQL as the tests' administrator, outside any Tesvor database.
void administer(const QString& sql) {
    // An empty state means success; anything else stops the whole test run with the SQL and the
    // state.
    const QString state = TestServer::administer(sql);
    if (!state.isEmpty())
        qFatal("%s failed: %s", qPrintable(sql), qPrintable(state));
}

// An empty database on the server, as the organization's createdb makes it; its URL.
QString createdDatabase(const QString& name) {
    // The process id in the name keeps test runs that share one server apart; dropping first
    // clears a database left under the same name.
    const QString database =
        QStringLiteral("tesvor_migrate_%1_%2").arg(QCoreApplication::applicationPid()).arg(name);
    administer(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(database));
    administer(QStringLiteral("CREATE DATABASE %1").arg(database));
    return TestServer::url(database);
}

StoreCopy::Tally tallyOf(const StoreAddress& store) {
    // The opened database is a temporary that lives only for this expression, so it is closed once
    // the tally returns.
    return StoreCopy::tally(*Database::open(store));
}

// The rows a report built into its work table, as the table holds them.
QList<QVariantList> workRows(Database& db, const QString& table, const QStringList& columns) {
    // Columns are read back by position in the order given, and the rows are sorted by Fid so that
    // both stores yield them in the same order.
    Statement st =
        db.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY Fid").arg(columns.join(u','), table));
    QList<QVariantList> rows;
    while (st.step()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << st.value(i);
        rows << row;
    }
    return rows;
}

// The journal of every account over the months of the book, and the fund report of each month.
QList<QVariantList> reports(Database& db) {
    // Reports are built for the year of the books' current period.
    const AccountingPeriod current = BooksState::read(db).current;
    QList<QVariantList> all;
    Statement accounts = db.prepare(QStringLiteral("SELECT Fnumb, Fname FROM Taccount ORDER BY Fnumb"));
    while (accounts.step()) {
        JournalRequest request;
        request.year = current.year;
        request.startMonth = 1;
        request.endMonth = 12;
        request.accountNumber = accounts.text(0);
        request.accountName = accounts.text(1);
        Journal::build(db, request, current);
        // Each build's work table is read straight after it, before the next build runs.
        all += workRows(db, QStringLiteral("Ttemaccdet"), Journal::columns());
    }
    for (int month = 1; month <= 12; ++month) {
        FundReport::build(db, {current.year, month}, current);
        all += workRows(db, QStringLiteral("Taccbal"), FundReport::columns());
    }
    return all;
}

} // namespace

// The books are built and moved once in initTestCase and shared by every slot; slots run in
// declaration order, and the refusal test depends on the server already holding books.
class TestAdminMigrate : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;   // the generated book
    QString m_server; // its books moved onto the server
    QString m_cash;   // an account of the book, a cash one and a bank one
    QString m_bank;

    QString inFolder(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

private slots:
    void initTestCase() {
        m_file = inFolder(QStringLiteral("demo.mdb"));
        // Generates a book with 4 accounts, 10 clients, 400 bills and 4 months.
        const Run demo = admin({QStringLiteral("demo"), QStringLiteral("--db"), m_file,
                                QStringLiteral("--accounts"), QStringLiteral("4"),
                                QStringLiteral("--clients"), QStringLiteral("10"), QStringLiteral("--bills"),
                                QStringLiteral("400"), QStringLiteral("--months"), QStringLiteral("4")});
        QVERIFY2(demo.exitCode == 0, qPrintable(failure(demo)));
        const std::unique_ptr<Database> book = Database::open(m_file);
        Statement accounts =
            book->prepare(QStringLiteral("SELECT Fnumb, Ftype FROM Taccount ORDER BY Fnumb"));
        while (accounts.step())
            (accounts.text(1) == QStringLiteral("现金") ? m_cash : m_bank) = accounts.text(0);
        QVERIFY(!m_cash.isEmpty() && !m_bank.isEmpty());

        // The database is created empty, then init gives it its tables, and only then does migrate
        // fill it; migrate must report that its own comparison matched.
        m_server = createdDatabase(QStringLiteral("books"));
        const Run init = admin({QStringLiteral("init"), QStringLiteral("--server"), m_server});
        QVERIFY2(init.exitCode == 0, qPrintable(failure(init)));
        const Run moved = admin(
            {QStringLiteral("migrate"), QStringLiteral("--from"), m_file, QStringLiteral("--to"), m_server});
        QVERIFY2(moved.exitCode == 0, qPrintable(failure(moved)));
        QVERIFY2(moved.out.contains(QStringLiteral("核对相符")), qPrintable(moved.out));
    }

    void theServerHoldsTheSameBooks() {
        const StoreCopy::Tally file = tallyOf(m_file);
        QCOMPARE(tallyOf(StoreAddress::fromText(m_server)), file);
        // At least the 400 bills the demo was asked for.
        QVERIFY(file.value(QStringLiteral("Trecpaybill")).rows >= 400);
        QVERIFY(file.value(QStringLiteral("Taccdet")).rows > 0);
        const Run check = admin({QStringLiteral("check"), QStringLiteral("--server"), m_server});
        QVERIFY2(check.exitCode == 0, qPrintable(failure(check)));
    }

    // What the journal and the fund report build from the books, row by row, alike on both stores.
    void theBuiltReportsAgree() {
        const QList<QVariantList> onFile = reports(*Database::open(m_file));
        // More than 50 rows, so two stores that both build empty reports cannot pass as alike.
        QVERIFY(onFile.size() > 50);
        QCOMPARE(reports(*Database::open(StoreAddress::fromText(m_server))), onFile);
    }

    // The commands show them alike.
    void theReportsAgree_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("cash journal, closed and open months")
            << QStringList{QStringLiteral("journal"), QStringLiteral("@cash"), QStringLiteral("2026"),
                           QStringLiteral("9"), QStringLiteral("12")};
        QTest::newRow("bank journal")
            << QStringList{QStringLiteral("journal"), QStringLiteral("@bank"), QStringLiteral("2026"),
                           QStringLiteral("9"), QStringLiteral("12")};
        QTest::newRow("fund report of a closed month")
            << QStringList{QStringLiteral("fund-report"), QStringLiteral("2026-10")};
        QTest::newRow("fund report of the open month")
            << QStringList{QStringLiteral("fund-report"), QStringLiteral("2026-12")};
    }
    void theReportsAgree() {
        QFETCH(QStringList, args);
        args.replaceInStrings(QStringLiteral("@cash"), m_cash);
        args.replaceInStrings(QStringLiteral("@bank"), m_bank);
        // A fixed --today makes the closed and open months the same on every run and on both
        // stores.
        args << QStringLiteral("--today") << QStringLiteral("2026-12-31");
        const Run onFile = admin(args + QStringList{QStringLiteral("--db"), m_file});
        QVERIFY2(onFile.exitCode == 0, qPrintable(failure(onFile)));
        // More than two lines of output, so an empty report on both stores does not pass.
        QVERIFY(onFile.out.count(u'\n') > 2);
        const Run onServer = admin(args + QStringList{QStringLiteral("--server"), m_server});
        QVERIFY2(onServer.exitCode == 0, qPrintable(failure(onServer)));
        QCOMPARE(onServer.out, onFile.out);
    }

    void backToAFile() {
        const QString back = inFolder(QStringLiteral("back.mdb"));
        const Run moved = admin(
            {QStringLiteral("migrate"), QStringLiteral("--from"), m_server, QStringLiteral("--to"), back});
        QVERIFY2(moved.exitCode == 0, qPrintable(failure(moved)));
        QCOMPARE(tallyOf(back), tallyOf(m_file));
        const Run check = admin({QStringLiteral("check"), QStringLiteral("--db"), back});
        QVERIFY2(check.exitCode == 0, qPrintable(failure(check)));
        // The move back must leave no .tesvor-* temporary file in the folder.
        QVERIFY(QDir(m_dir.path())
                    .entryList({QStringLiteral(".tesvor-*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    }

    // The server's books now are books: a second move into them is refused and writes nothing.
    void aTargetWithBooksIsRefused() {
        // The server's tally is taken before the refused move and must be the same after it.
        const StoreCopy::Tally before = tallyOf(StoreAddress::fromText(m_server));
        const Run again = admin(
            {QStringLiteral("migrate"), QStringLiteral("--from"), m_file, QStringLiteral("--to"), m_server});
        QCOMPARE(again.exitCode, 1);
        QVERIFY2(again.err.contains(QStringLiteral("目标数据库已有账簿（表 ")), qPrintable(again.err));
        QCOMPARE(tallyOf(StoreAddress::fromText(m_server)), before);
    }

    void aServerBackupIsATesvorFile() {
        const QString backup = inFolder(QStringLiteral("backup.mdb"));
        const Run run = admin(
            {QStringLiteral("backup"), QStringLiteral("--to"), backup, QStringLiteral("--server"), m_server});
        QVERIFY2(run.exitCode == 0, qPrintable(failure(run)));
        const Run check = admin({QStringLiteral("check"), QStringLiteral("--db"), backup});
        QVERIFY2(check.exitCode == 0, qPrintable(failure(check)));
        QCOMPARE(tallyOf(backup), tallyOf(m_file));
    }

    void theFileOnlyCommandsSaySo_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("compact") << QStringList{QStringLiteral("compact")};
        QTest::newRow("restore") << QStringList{QStringLiteral("restore"), QStringLiteral("x.mdb")};
        QTest::newRow("demo") << QStringList{QStringLiteral("demo")};
    }
    void theFileOnlyCommandsSaySo() {
        QFETCH(QStringList, args);
        const StoreCopy::Tally before = tallyOf(StoreAddress::fromText(m_server));
        // Each of these commands works only on a file; with --server it must exit 1, name that
        // limit, leave out any text of the server URL and change nothing.
        const Run run = admin(args + QStringList{QStringLiteral("--server"), m_server});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("只用于数据库文件")), qPrintable(run.err));
        QVERIFY(!run.err.contains(QStringLiteral("postgresql://")));
        QCOMPARE(tallyOf(StoreAddress::fromText(m_server)), before);
    }

    void argumentsAreChecked_data() {
        QTest::addColumn<QStringList>("args");
        // words is a fragment the error must contain; every row must exit 2.
        QTest::addColumn<QString>("words");
        QTest::newRow("no target") << QStringList{QStringLiteral("migrate"), QStringLiteral("--from"),
                                                  QStringLiteral("a.mdb")}
                                   << "用法：migrate";
        QTest::newRow("an unknown option")
            << QStringList{QStringLiteral("migrate"), QStringLiteral("--from"), QStringLiteral("a.mdb"),
                           QStringLiteral("--into"), QStringLiteral("b.mdb")}
            << "migrate 不认识参数“--into”";
        QTest::newRow("a server URL without a database")
            << QStringList{QStringLiteral("migrate"), QStringLiteral("--from"), QStringLiteral("a.mdb"),
                           QStringLiteral("--to"), QStringLiteral("postgresql://db.example")}
            << "没有写数据库名";
        QTest::newRow("--db and --server")
            << QStringList{QStringLiteral("check"), QStringLiteral("--db"), QStringLiteral("a.mdb"),
                           QStringLiteral("--server"), QStringLiteral("postgresql://db.example/books")}
            << "--db 和 --server 只能写一个";
        QTest::newRow("--server with a path")
            << QStringList{QStringLiteral("check"), QStringLiteral("--server"), QStringLiteral("/srv/a.mdb")}
            << "--server 后应写服务器地址";
        QTest::newRow("--server without a value")
            << QStringList{QStringLiteral("check"), QStringLiteral("--server")}
            << "--server 后应写服务器地址";
    }
    void argumentsAreChecked() {
        QFETCH(QStringList, args);
        QFETCH(QString, words);
        const Run run = admin(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(words), qPrintable(run.err));
    }

    void anExistingFileIsNotOverwritten() {
        // A file holding "mine" stands in the target's place; migrate must exit 1 and leave those
        // four bytes exactly as they were.
        const QString taken = inFolder(QStringLiteral("taken.mdb"));
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
        file.close();
        const Run run = admin(
            {QStringLiteral("migrate"), QStringLiteral("--from"), m_server, QStringLiteral("--to"), taken});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("migrate 不覆盖已有的文件")), qPrintable(run.err));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("mine"));
    }
};

TESVOR_TEST_MAIN(TestAdminMigrate)
#include "test_admin_migrate.moc"
