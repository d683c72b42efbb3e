// tesvor-admin as a script runs it: help for every command, exit codes, the file commands
// end to end, and a compaction killed part way that leaves the database whole.
#include "app/AdminCommands.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"
#include "support/AdminProcess.h"
#include "support/FolderSnapshot.h"
#include "support/SampleBooks.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Run = AdminProcessRun;

// Appends --db and the path after the command's own arguments, so every call made through here
// names the database last, and hands the whole list to the one-argument admin.
Run admin(const QStringList& args, const QString& db) {
    return admin(args + QStringList{QStringLiteral("--db"), db});
}

// True when the folder holds any regular file whose name starts with ".tesvor-"; QDir::Hidden is
// needed because a name starting with a dot is hidden, and without it the listing would skip such
// files.
bool hasTemporaryFile(const QString& folder) {
    return !QDir(folder).entryList({QStringLiteral(".tesvor-*")}, QDir::Files | QDir::Hidden).isEmpty();
}

} // namespace

// Each slot runs the admin tool as a separate process through admin() and judges it only by exit
// code, standard output, standard error and the files left on disk.
class TestAdminMaintenance : public QObject {
    Q_OBJECT
private slots:
    // One row per entry of adminCommands(), named after the command, so a command added to that
    // list gets its help checked with no change here.
    void everyCommandHasHelp_data() {
        QTest::addColumn<QString>("command");
        for (const AdminCommand& command : adminCommands())
            QTest::newRow(qPrintable(command.name)) << command.name;
    }
    void everyCommandHasHelp() {
        QFETCH(QString, command);
        // Help is asked for in three spellings; each must exit 0, start with the usage line for
        // that very command, mention the exit codes and write nothing to standard error.
        for (const QStringList& args :
             {QStringList{"help", command}, QStringList{command, "--help"}, QStringList{command, "-h"}}) {
            const Run run = admin(args);
            QVERIFY2(run.exitCode == 0, qPrintable(failure(run)));
            QVERIFY2(run.out.startsWith(QStringLiteral("用法：tesvor-admin %1").arg(command)),
                     qPrintable(run.out));
            QVERIFY2(run.out.contains(QStringLiteral("退出码")), qPrintable(run.out));
            QCOMPARE(run.err, QString());
        }
    }

    void overviewListsEveryCommand() {
        for (const QStringList& args : {QStringList{"--help"}, QStringList{"help"}, QStringList{"-h"}}) {
            const Run run = admin(args);
            QCOMPARE(run.exitCode, 0);
            // The name must appear indented by two spaces and followed by a space, as a listing
            // entry, so a name found only inside another word or sentence does not pass.
            for (const AdminCommand& command : adminCommands())
                QVERIFY2(run.out.contains(QStringLiteral("  %1 ").arg(command.name)), qPrintable(run.out));
        }
        // With no arguments at all the tool prints usage on standard error and exits 2, unlike the
        // explicit help spellings above, which exit 0.
        const Run bare = admin({});
        QCOMPARE(bare.exitCode, 2);
        QVERIFY(bare.err.contains(QStringLiteral("用法：tesvor-admin 命令")));
    }

    // Rows cover an unknown command, missing option values, extra positional arguments and unknown
    // options; each is a usage error that must be caught before anything touches the database.
    void badArgumentsExitTwoAndChangeNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("unknown command") << QStringList{"compress"};
        QTest::newRow("help on an unknown command") << QStringList{"help", "compress"};
        QTest::newRow("help on two commands") << QStringList{"help", "check", "compact"};
        QTest::newRow("backup without --to") << QStringList{"backup"};
        QTest::newRow("backup --to without a file") << QStringList{"backup", "--to"};
        QTest::newRow("backup to two files") << QStringList{"backup", "--to", "a.mdb", "b.mdb"};
        QTest::newRow("backup with an unknown option") << QStringList{"backup", "--into", "a.mdb"};
        QTest::newRow("compact with an argument") << QStringList{"compact", "now"};
        QTest::newRow("check with an argument") << QStringList{"check", "--deep"};
        QTest::newRow("restore without a file") << QStringList{"restore"};
        QTest::newRow("restore two files") << QStringList{"restore", "a.mdb", "b.mdb"};
        QTest::newRow("restore an option") << QStringList{"restore", "--from"};
        QTest::newRow("init with an argument") << QStringList{"init", "again"};
        QTest::newRow("export without a dataset") << QStringList{"export", "--to", "x.xls"};
        QTest::newRow("render without a pdf") << QStringList{"render", "x.apt"};
    }
    void badArgumentsExitTwoAndChangeNothing() {
        QFETCH(QStringList, args);
        TempDatabase db;
        // The snapshot is taken before the run and compared after it, so a usage error that
        // created any file beside the database, or changed one, fails the case.
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        // The two-argument admin adds a valid --db, so each row is rejected for its own arguments
        // and not for a missing database.
        const Run run = admin(args, db.path());
        QVERIFY2(run.exitCode == 2, qPrintable(failure(run)));
        QVERIFY2(!run.err.isEmpty(), qPrintable(failure(run)));
        QCOMPARE(FolderSnapshot::of(db.folder()), before);
    }

    void dbWithoutAPathExitsTwo() {
        // --db as the last argument, with no path after it, is itself a usage error.
        const Run run = admin({QStringLiteral("check"), QStringLiteral("--db")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(!run.err.isEmpty());
    }

    void fileProblemsExitOne_data() {
        QTest::addColumn<QStringList>("args");
        // The placeholders @out, @none, @db and @link are replaced by real paths in the test;
        // every row is well-formed but must fail on its files with exit 1.
        QTest::newRow("backup of a missing database")
            << QStringList{"backup", "--to", "@out/b.mdb", "--db", "@none"};
        QTest::newRow("backup into a missing folder")
            << QStringList{"backup", "--to", "@out/gone/b.mdb", "--db", "@db"};
        QTest::newRow("compact a missing database") << QStringList{"compact", "--db", "@none"};
        QTest::newRow("check a missing database") << QStringList{"check", "--db", "@none"};
        QTest::newRow("restore a missing backup") << QStringList{"restore", "@out/none.mdb", "--db", "@db"};
        QTest::newRow("init over a database") << QStringList{"init", "--db", "@db"};
        // The database's own file, by any name, is never a place to write to.
        QTest::newRow("backup onto the database") << QStringList{"backup", "--to", "@db", "--db", "@db"};
        QTest::newRow("backup onto a link to the database")
            << QStringList{"backup", "--to", "@link.mdb", "--db", "@db"};
        // After replacement this names the database path followed by "-journal".
        QTest::newRow("backup onto the database's journal")
            << QStringList{"backup", "--to", "@db-journal", "--db", "@db"};
        QTest::newRow("export onto a link to the database")
            << QStringList{"export", "Tdesc", "--to", "@link.csv", "--db", "@db"};
        QTest::newRow("bills onto a link to the database")
            << QStringList{"export", "bills", "收款", "--to", "@link.xlsx", "--db", "@db"};
    }
    void fileProblemsExitOne() {
        QFETCH(QStringList, args);
        TempDatabase db;
        QTemporaryDir out;
        args.replaceInStrings(QStringLiteral("@out"), out.path());
        args.replaceInStrings(QStringLiteral("@none"), db.folder() + QStringLiteral("/none.mdb"));
        args.replaceInStrings(QStringLiteral("@db"), db.path());
        // The links are made before the snapshot, so they are part of the state every row must
        // leave unchanged, including rows that never use them.
        for (const char* link : {"link.mdb", "link.csv", "link.xlsx"})
            QVERIFY(QFile::link(db.path(), db.folder() + u'/' + QString::fromLatin1(link)));
        args.replaceInStrings(QStringLiteral("@link"), db.folder() + QStringLiteral("/link"));
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        // The arguments already carry their own --db, so the one-argument admin is used.
        const Run run = admin(args);
        QVERIFY2(run.exitCode == 1, qPrintable(failure(run)));
        QVERIFY2(!run.err.isEmpty(), qPrintable(failure(run)));
        // A reading command cannot remove the empty log and the index a read of a file in WAL
        // mode makes beside it; they hold nothing.
        FolderSnapshot after = FolderSnapshot::of(db.folder());
        // A -wal file that is absent or empty is dropped from the comparison, while one with
        // content stays in and must match the earlier snapshot; the -shm index is dropped whatever
        // it holds.
        if (after.files.value(QStringLiteral("tolm_cvDB.mdb-wal")).isEmpty())
            after.files.remove(QStringLiteral("tolm_cvDB.mdb-wal"));
        after.files.remove(QStringLiteral("tolm_cvDB.mdb-shm"));
        QCOMPARE(after, before);
        // A failed command must leave the output folder with no files at all, hidden ones
        // included.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void backupCheckCompactRestore() {
        TempDatabase db;
        SampleBooks::write(*db.open());
        // The test expects the restored file to hold 2007 receipts and the set-aside one 7, so the
        // delete below removes 2000 rows, and that freed space is what the compaction must return.
        SampleBooks::addReceipts(*db.open(), 2000);
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("备份.mdb"));

        Run run = admin({"backup", "--to", backup}, db.path());
        QVERIFY2(run.exitCode == 0, qPrintable(failure(run)));
        // The backup must open as a database on its own.
        QVERIFY(Database::open(backup));

        run = admin({"check"}, db.path());
        QVERIFY2(run.exitCode == 0, qPrintable(failure(run)));
        QVERIFY(run.out.startsWith(QStringLiteral("检查通过")));

        db.exec(QStringLiteral("DELETE FROM Trecpaybill WHERE Fdate = '2024-02-01'"));
        const qint64 before = QFileInfo(db.path()).size();
        run = admin({"compact"}, db.path());
        QVERIFY2(run.exitCode == 0, qPrintable(failure(run)));
        // The shrink can only come from the compaction, as the deleted rows leave the file its old
        // size.
        QVERIFY(QFileInfo(db.path()).size() < before);

        run = admin({"restore", backup}, db.path());
        QVERIFY2(run.exitCode == 0, qPrintable(failure(run)));
        // Restore sets the current file aside in the same folder, named after it with today's ISO
        // date, and prints that path with native separators.
        const QString kept =
            QDir(db.folder())
                .filePath(QStringLiteral("tolm_cvDB-%1.mdb").arg(QDate::currentDate().toString(Qt::ISODate)));
        QVERIFY2(run.out.contains(QDir::toNativeSeparators(kept)), qPrintable(run.out));
        // The restored database has the backup's 2007 rows, including the deleted ones, while the
        // set-aside file keeps the state after the delete.
        QCOMPARE(DatabaseContents::rowCounts(*Database::open(db.path())).value(QStringLiteral("Trecpaybill")),
                 qint64(2007));
        QCOMPARE(DatabaseContents::rowCounts(*Database::open(kept)).value(QStringLiteral("Trecpaybill")),
                 qint64(7));
    }

    void checkFindsABrokenRunningBalance() {
        TempDatabase db;
        SampleBooks::write(*db.open());
        // The balance is stored in cents: 120001 is 1,200.01, one cent off the expected 1,200.00
        // that the report shows for row 3.
        db.exec(QStringLiteral("UPDATE Taccdet SET Fbala = 120001 WHERE Fid = 3"));
        const Run run = admin({"check"}, db.path());
        QVERIFY2(run.exitCode == 1, qPrintable(failure(run)));
        QVERIFY2(run.out.contains(QStringLiteral(
                     "账簿：日记账 1001 2023年11月 Fid 3（货款）：余额应为借 1,200.00，记为借 1,200.01")),
                 qPrintable(run.out));
        // The detail goes to standard output and the count of problems to standard error; this one
        // change is expected to count as 2 problems.
        QVERIFY(run.err.contains(QStringLiteral("发现 2 个问题")));
    }

    // A reading command changes nothing in the file it reads: a backup stays byte for byte as it was
    // (no switch to a write-ahead log, no work table written), and what it writes is the owner's alone.
    void readingCommandsChangeNothing_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("check") << QStringList{"check"};
        // Each written file goes to @out, a folder apart from the backup, so only the read file's
        // folder is compared.
        QTest::newRow("export") << QStringList{"export", "Tdesc", "--to", "@out/摘要.csv"};
        QTest::newRow("journal") << QStringList{"journal", "1001", "2024", "1", "2"};
        QTest::newRow("journal to a sheet")
            << QStringList{"journal", "1001", "2024", "1", "2", "--to", "@out/日记账.xlsx"};
        QTest::newRow("fund report") << QStringList{"fund-report", "2024-02"};
        QTest::newRow("fund report to a sheet")
            << QStringList{"fund-report", "2024-01", "--to", "@out/资金.xls"};
        QTest::newRow("daily report") << QStringList{"daily-report", "2024-01-15"};
        QTest::newRow("daily report to a sheet")
            << QStringList{"daily-report", "2023-12-31", "--to", "@out/资金日报.xlsx"};
    }
    void readingCommandsChangeNothing() {
        QFETCH(QStringList, args);
        TempDatabase db;
        SampleBooks::write(*db.open());
        QTemporaryDir backups;
        const QString backup = backups.filePath(QStringLiteral("备份.mdb"));
        // The commands read a backup and never the live database; the backup must open without
        // leaving a write-ahead log or work table behind.
        QCOMPARE(admin({"backup", "--to", backup}, db.path()).exitCode, 0);
        QTemporaryDir out;
        args.replaceInStrings(QStringLiteral("@out"), out.path());
        const FolderSnapshot before = FolderSnapshot::of(backups.path());
        const Run run = admin(args, backup);
        QVERIFY2(run.exitCode == 0, qPrintable(failure(run)));
        QCOMPARE(FolderSnapshot::of(backups.path()), before);
        // Every file a command writes must have no group or other permission bits: a mode of 0600
        // gives 0 and passes, while 0644 leaves 044 and fails.
        for (const QString& written : QDir(out.path()).entryList(QDir::Files | QDir::Hidden)) {
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(out.filePath(written)).constData(), &info), 0);
            QCOMPARE(info.st_mode & 077, 0u);
        }
    }

    void checkReadsABackupOnReadOnlyMedia() {
        // Permission bits do not stop the superuser, so the read-only setup below would not hold.
        if (::geteuid() == 0)
            QSKIP("the superuser writes anywhere");
        TempDatabase db;
        SampleBooks::write(*db.open());
        QTemporaryDir media;
        const QString backup = media.filePath(QStringLiteral("备份.mdb"));
        QCOMPARE(admin({"backup", "--to", backup}, db.path()).exitCode, 0);
        QVERIFY(QFile::setPermissions(backup, QFile::ReadOwner));
        // The folder keeps read and search but loses write, so nothing such as a journal or log
        // file can be created beside the backup.
        QVERIFY(QFile::setPermissions(media.path(), QFile::ReadOwner | QFile::ExeOwner));
        const Run run = admin({"check"}, backup);
        // Write permission is given back before any check, so a failing check that returns early
        // still leaves a folder that QTemporaryDir can remove.
        QFile::setPermissions(media.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(run.exitCode == 0, qPrintable(failure(run)));
        QVERIFY(run.out.startsWith(QStringLiteral("检查通过")));
    }

    void checkReportsWhatDoesNotBelongInTheSchema() {
        TempDatabase db;
        // A trigger and a view that the schema does not define; check must name each of them, the
        // trigger together with its table, and exit 1.
        db.exec(
            QStringLiteral("CREATE TRIGGER Tpayee AFTER INSERT ON Trecpaybill BEGIN "
                           "UPDATE Trecpaybill SET Facco = '6222000000000000' WHERE Fkey = new.Fkey; END"));
        db.exec(QStringLiteral("CREATE VIEW Tall AS SELECT * FROM Tuser"));
        const Run run = admin({"check"}, db.path());
        QVERIFY2(run.exitCode == 1, qPrintable(failure(run)));
        QVERIFY2(run.out.contains(QStringLiteral("结构：多出触发器 Tpayee（表 Trecpaybill）")),
                 qPrintable(run.out));
        QVERIFY2(run.out.contains(QStringLiteral("结构：多出视图 Tall")), qPrintable(run.out));
    }

    void compactionAndRestoreRefusedWhileTheProgramHasTheFile() {
        TempDatabase db;
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("b.mdb"));
        // The backup sits in its own folder, so the database folder holds only the database when
        // the snapshot is taken.
        QCOMPARE(admin({"backup", "--to", backup}, db.path()).exitCode, 0);
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        {
            // This handle holds the file open in the test process, as the running program would,
            // until the end of the block.
            auto program = db.open();
            for (const QStringList& args : {QStringList{"compact"}, QStringList{"restore", backup}}) {
                const Run run = admin(args, db.path());
                QVERIFY2(run.exitCode == 1, qPrintable(failure(run)));
                QVERIFY2(run.err.contains(QStringLiteral("正被其他程序使用")), qPrintable(failure(run)));
            }
        }
        // Compared after the handle is gone, so refusing while it was held must have changed
        // nothing in the folder.
        QCOMPARE(FolderSnapshot::of(db.folder()), before);
    }

    // A compaction killed at any moment leaves a database that opens with all its rows.
    void killedCompactionLeavesTheDatabaseWhole_data() {
        // Each delay is counted from the moment the temporary copy first appears.
        QTest::addColumn<int>("delayMs");
        for (int delay : {0, 5, 20, 60, 150})
            QTest::newRow(qPrintable(QStringLiteral("%1 ms into the copy").arg(delay))) << delay;
    }
    void killedCompactionLeavesTheDatabaseWhole() {
        QFETCH(int, delayMs);
        TempDatabase db;
        SampleBooks::write(*db.open());
        // 60000 receipts with a third then deleted give the compaction space to reclaim and a copy
        // long enough to be killed while it runs.
        SampleBooks::addReceipts(*db.open(), 60000);
        db.exec(QStringLiteral("DELETE FROM Trecpaybill WHERE Fkey % 3 = 0"));
        // Row counts before the compaction are the reference every later state must match.
        const QMap<QString, qint64> rows = DatabaseContents::rowCounts(*db.open());

        QProcess process;
        // The tool is started directly instead of through admin(), so the test can kill it while
        // it runs.
        process.start(QStringLiteral(TESVOR_ADMIN), {"compact", "--db", db.path()});
        QVERIFY(process.waitForStarted());
        // The compacted copy appears beside the file once the copying has begun.
        QElapsedTimer clock;
        clock.start();
        // Polls every 200 microseconds until a .tesvor-* file exists, the process ends, or 60
        // seconds have passed.
        while (!hasTemporaryFile(db.folder()) && process.state() == QProcess::Running &&
               clock.elapsed() < 60000)
            QThread::usleep(200);
        QThread::msleep(delayMs);
        // If the tool has already finished, the case fails instead of passing without any kill.
        QVERIFY2(process.state() == QProcess::Running, "the compaction ended before it could be killed");
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished();

        auto reopened = Database::open(db.path());
        QCOMPARE(DatabaseContents::rowCounts(*reopened), rows);
        QCOMPARE(DatabaseContents::integrityProblems(*reopened), QStringList());
        // The handle is closed first, since compaction is refused while another handle has the
        // file.
        reopened.reset();
        // And the next compaction goes through.
        const Run run = admin({"compact"}, db.path());
        QVERIFY2(run.exitCode == 0, qPrintable(failure(run)));
        QCOMPARE(DatabaseContents::rowCounts(*Database::open(db.path())), rows);
        // The killed run's copy, the size of the database, is gone with it.
        QVERIFY(!hasTemporaryFile(db.folder()));
    }
};

TESVOR_TEST_MAIN(TestAdminMaintenance)
#include "test_admin_maintenance.moc"
