// The audit trail from the command line: its listing, each filter, the file, and the refusals
// with their exit codes; a period command of tesvor-admin names the program in the trail.
#include "app/AdminCommands.h"
#include "audit/AuditTrail.h"
#include "support/AdminRun.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// The header line that every listing starts with. `listing` takes it off before reading the ids,
// so a changed column set fails every data row of the table at once.
const QString Header = "序号\t时间\t用户\t数据表\t记录\t操作\t变动内容";

// Writes three trail rows through AuditTrail, numbered 1 to 3. Row 1 is by 张会计 and rows 2 and 3
// are by 李出纳, because setActor decides the user stored with each record that follows it. The table
// filter is tested by words for Trecpaybill and by name for Tdesc, and the text filter by the 杭州
// in the Tclient change.
void threeChanges(const TempDatabase& t) {
    auto db = t.open();
    db->setActor("张会计");
    AuditTrail::record(*db, "Trecpaybill", "1 SK1001", AuditActions::Insert, {{"摘要", QString(), "收货款"}});
    db->setActor("李出纳");
    AuditTrail::record(*db, "Tclient", "3 C01", AuditActions::Update, {{"市/县", "宁波", "杭州"}});
    AuditTrail::record(*db, "Tdesc", "4 01", AuditActions::Delete, {{"名称", "房租", QString()}});
    // Only row 1 is moved back to 2024-05-02. Rows 2 and 3 keep the time they were recorded at,
    // which the "from a day" and "days the wrong way round" rows rely on being 2024-05-03 or
    // later.
    db->execute("UPDATE Taudit SET Ftime = '2024-05-02 09:15:00' WHERE Fid = 1");
}
} // namespace

class TestAdminAudit : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the audit arguments, the expected exit code, the first cell of each listed
    // row after the header, and the expected start of err. Exit code 2 marks arguments refused
    // before anything is listed.
    void listing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("ids"); // the rows listed after the header
        QTest::addColumn<QString>("err");
        QTest::newRow("every row") << QStringList{} << 0 << QStringList{"1", "2", "3"} << "";
        QTest::newRow("one user") << QStringList{"--user", "李出纳"} << 0 << QStringList{"2", "3"} << "";
        QTest::newRow("a table by its words")
            << QStringList{"--table", "收付款单据"} << 0 << QStringList{"1"} << "";
        QTest::newRow("a table by its name")
            << QStringList{"--table", "Tdesc"} << 0 << QStringList{"3"} << "";
        // --to-date 2024-05-02 still keeps row 1, stamped 09:15 on that day, so the end day counts
        // in full.
        QTest::newRow("up to a day") << QStringList{"--to-date", "2024-05-02"} << 0 << QStringList{"1"} << "";
        QTest::newRow("from a day") << QStringList{"--from", "2024-05-03"} << 0 << QStringList{"2", "3"}
                                    << "";
        QTest::newRow("a text") << QStringList{"--text", "杭州"} << 0 << QStringList{"2"} << "";
        // A user with no rows is not an error: exit 0, empty err, and a listing that is only the
        // header.
        QTest::newRow("nothing found") << QStringList{"--user", "王经理"} << 0 << QStringList{} << "";
        QTest::newRow("a bad day") << QStringList{"--from", "2024-13-01"} << 2 << QStringList{}
                                   << "--from 的日期“2024-13-01”不对，应为 YYYY-MM-DD\n";
        QTest::newRow("days the wrong way round")
            << QStringList{"--from", "2024-05-03", "--to-date", "2024-05-02"} << 2 << QStringList{}
            << "--to-date 不能早于 --from\n";
        // Only the start of err is fixed, because the message goes on to list the tables that can
        // be used.
        QTest::newRow("an unknown table")
            << QStringList{"--table", "Taccdet"} << 2 << QStringList{} << "不认识的数据表“Taccdet”，可用：";
        QTest::newRow("an unknown option")
            << QStringList{"--state", "x"} << 2 << QStringList{} << "不认识的参数“--state”\n";
    }
    // Each case gets a fresh database with the same three rows, so cases cannot affect each other.
    void listing() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QStringList, ids);
        QFETCH(QString, err);
        TempDatabase t;
        threeChanges(t);
        const AdminRun run = admin("audit", args, t.path());
        QCOMPARE(run.exitCode, exitCode);
        // An empty expected err demands an empty err. Otherwise only a prefix is checked, which
        // lets the unknown-table case ignore the list of tables that follows.
        QVERIFY2(err.isEmpty() ? run.err.isEmpty() : run.err.startsWith(err), qPrintable(run.err));
        // Every refusal must also leave out empty, so no header is printed before an argument is
        // rejected.
        if (exitCode != 0) {
            QCOMPARE(run.out, QString());
            return;
        }
        // SkipEmptyParts drops the empty piece after the final newline. "nothing found" is
        // therefore left with only the header, and its ids list is empty.
        QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.takeFirst(), Header);
        QStringList listed;
        for (const QString& line : lines)
            listed << line.section(u'\t', 0, 0);
        // The ids must match in order, so the listing is expected in ascending sequence order.
        QCOMPARE(listed, ids);
    }

    void aRowAsListed() {
        TempDatabase t;
        threeChanges(t);
        const QStringList lines = admin("audit", {"--table", "Tclient"}, t.path()).out.split(u'\n');
        const QStringList cells = lines.at(1).split(u'\t');
        QCOMPARE(cells.size(), 7);
        // Cells 0 and 1, the sequence number and the time, are not compared. The change list is
        // shown as field：old → new, and Update is shown as 修改.
        QCOMPARE(cells.mid(2), (QStringList{"李出纳", "Tclient", "3 C01", "修改", "市/县：宁波 → 杭州"}));
    }

    void intoAFile() {
        TempDatabase t;
        threeChanges(t);
        QTemporaryDir dir;
        const QString file = dir.filePath("audit.txt");
        // With --to the listing goes to the file, and out carries only the count: 2, the rows of
        // 李出纳.
        const AdminRun run = admin("audit", {"--user", "李出纳", "--to", file}, t.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("操作日志 2 条已写入 %1\n").arg(file));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Three newline-ended lines in the file: the header and the two rows.
        QCOMPARE(QString::fromUtf8(written.readAll()).count(u'\n'), 3);
        // A path inside a missing folder cannot be written. The arguments are valid, so this is
        // exit 1 and not the exit 2 of a refused argument.
        const AdminRun unwritable = admin("audit", {"--to", dir.filePath("none/audit.txt")}, t.path());
        QCOMPARE(unwritable.exitCode, 1);
    }

    // The closing by the admin program is recorded under the program's name.
    void anAdminClosingNamesTheProgram() {
        TempDatabase t;
        {
            // The fixture lives in its own block, so it is gone before the admin commands below
            // run on the same file.
            BookFixture book(t);
            book.addAccount("1001", "现金");
            book.addOpening("1001", "借", "1000");
        }
        // start-books and close-month must both succeed for the trail to hold the closing.
        QCOMPARE(admin("start-books", {"2024-01"}, t.path()).exitCode, 0);
        QCOMPARE(admin("close-month", {}, t.path()).exitCode, 0);
        const QStringList lines =
            admin("audit", {"--table", "Tsystem"}, t.path()).out.split(u'\n', Qt::SkipEmptyParts);
        // Three lines: the header and two Tsystem rows, the second of which is the closing.
        QCOMPARE(lines.size(), 3);
        // Cell 2, the user, holds the application name, not a signed-in user.
        QCOMPARE(lines.at(2).section(u'\t', 2, 2), QCoreApplication::applicationName());
        // section from cell 5 onward takes the action and the change list together, tab included.
        // Closing moves the period from 2024年1月 to 2024年2月.
        QCOMPARE(lines.at(2).section(u'\t', 5), QStringLiteral("月末结账\t会计期间：2024年1月 → 2024年2月"));
        // check still exits 0 after the logged closing, so recording it leaves the book consistent
        // by the program's own check.
        QCOMPARE(admin("check", {}, t.path()).exitCode, 0);
    }
};

TESVOR_TEST_MAIN(TestAdminAudit)
#include "test_admin_audit.moc"
