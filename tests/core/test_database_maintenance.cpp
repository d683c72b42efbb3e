// "数据备份", "数据压缩" and "数据恢复" as the person sees them: the messages, the save dialog and
// its preset name, the confirmation, and the program's end after a compaction or a restore,
// whether it succeeded or not.
#include "core/AutomaticBackups.h"
#include "core/DatabaseMaintenance.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"
#include "data/Jdm.h"
#include "data/Statement.h"
#include "io/ProgramLog.h"
#include "support/FakePlatform.h"
#include "support/FakePrompt.h"
#include "support/FolderSnapshot.h"
#include "support/SampleBooks.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Missing = QStringLiteral("系统提示：请检测数据库是否在同一目录下！");
const QString BackupDialog = QStringLiteral("All Access Files(*.mdb)|2024-5-1tolm_cvdb.mdb");
const QString BackedUp = QStringLiteral("系统提示：数据备份成功！");
const QString CompactQuestion = QStringLiteral("系统提示：真的要压缩吗？");
const QString Compacted = QStringLiteral("系统提示：数据库压缩成功,请重新开启系统!！");
const QString NotCompacted = QStringLiteral("系统提示：数据库压缩失败,请重新开启系统！");

// Pages that deleted rows left empty; compaction gives them back.
qint64 freePages(Database& db) {
    Statement st = db.prepare(QStringLiteral("PRAGMA freelist_count"));
    return st.step() ? st.integer(0) : -1;
}

// The program as it runs: signed in on the file in its folder.
struct Program {
    TempDatabase db;
    TJdm jdm;
    FakePrompt prompt;
    FakePlatform platform{db.folder()};
    DatabaseMaintenance maintenance{jdm, prompt, platform, db.path()};

    Program() { jdm.connect(db.path()); }
};

} // namespace

class TestDatabaseMaintenance : public QObject {
    Q_OBJECT
private slots:
    // "数据恢复": after a Yes the chosen copy replaces the books, the replaced file is kept and
    // named, the windows are closed first and the program ends.
    void restorePutsTheCopyInPlaceAndEnds() {
        Program p;
        p.jdm.db().execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '货款')"));
        const QString copy = AutomaticBackups::take(p.jdm.db(), AutomaticBackups::defaultFolder(p.db.path()),
                                                    QDateTime(QDate(2024, 5, 1), QTime(9, 30)), "结账前");
        p.jdm.db().execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('02', '利息')"));
        int windowsClosed = 0;
        p.prompt.answers.enqueue(true);
        p.maintenance.restore(copy, [&] { ++windowsClosed; });
        QCOMPARE(windowsClosed, 1);
        QCOMPARE(p.prompt.asked.size(), 1);
        QVERIFY2(p.prompt.asked.first().contains("2024-05-01_0930_结账前.bak"),
                 qPrintable(p.prompt.asked.first()));
        QCOMPARE(p.prompt.said.size(), 1);
        QVERIFY2(
            p.prompt.said.first().startsWith("系统提示：数据恢复成功，请重新开启本系统！\n原账簿已另存为："),
            qPrintable(p.prompt.said.first()));
        QCOMPARE(p.platform.terminated, 1);
        QVERIFY(!p.jdm.isConnected());
        QCOMPARE(DatabaseContents::rowCounts(*Database::open(p.db.path())).value(QStringLiteral("Tdesc")),
                 qint64(1));
    }

    void restoreAnsweredNoOrFailedLeavesTheBooks() {
        Program p;
        p.jdm.db().execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '货款')"));
        QTemporaryDir out;
        const QString notABackup = out.filePath("random.bak");
        QFile f(notABackup);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
        f.close();
        p.maintenance.restore(notABackup, [] { QFAIL("windows closed after a No"); });
        QVERIFY(p.jdm.isConnected());
        QCOMPARE(p.platform.terminated, 0);
        p.prompt.answers.enqueue(true);
        p.maintenance.restore(notABackup, [] {});
        QCOMPARE(p.prompt.said.size(), 1);
        QVERIFY2(p.prompt.said.first().startsWith("系统提示：数据恢复失败，账簿未改动，请重新开启本系统。"),
                 qPrintable(p.prompt.said.first()));
        QCOMPARE(p.platform.terminated, 1);
        QCOMPARE(DatabaseContents::rowCounts(*Database::open(p.db.path())).value(QStringLiteral("Tdesc")),
                 qint64(1));
    }

    void presetNameIsTheShortDateAndTheFileName_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("name");
        QTest::newRow("year-month-day with slashes")
            << QLocale(QLocale::Chinese, QLocale::China) << "2024-5-1tolm_cvdb.mdb";
        QTest::newRow("month/day/year")
            << QLocale(QLocale::English, QLocale::UnitedStates) << "5-1-24tolm_cvdb.mdb";
        QTest::newRow("dots stay") << QLocale(QLocale::German, QLocale::Germany) << "01.05.24tolm_cvdb.mdb";
    }
    void presetNameIsTheShortDateAndTheFileName() {
        QFETCH(QLocale, locale);
        QFETCH(QString, name);
        QCOMPARE(DatabaseMaintenance::presetBackupName(QDate(2024, 5, 1), locale), name);
    }

    void backupAsksForTheFileAndSaysItIsDone() {
        Program p;
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("2024-5-1tolm_cvdb.mdb"));
        p.jdm.db().execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '货款')"));
        p.prompt.fileNames.enqueue(target);
        p.maintenance.backup();
        QCOMPARE(p.prompt.asked, QStringList{BackupDialog});
        QCOMPARE(p.prompt.said, QStringList{BackedUp});
        auto copy = Database::open(target);
        Statement st = copy->prepare(QStringLiteral("SELECT Fname FROM Tdesc"));
        QVERIFY(st.step());
        QCOMPARE(st.text(0), QStringLiteral("货款"));
        // The program goes on with its connection.
        QVERIFY(p.jdm.isConnected());
        QCOMPARE(p.platform.terminated, 0);
    }

    void backupTwiceToOneNameReplacesWithoutAQuestion() {
        Program p;
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("backup.mdb"));
        p.prompt.fileNames << target << target;
        p.maintenance.backup();
        p.jdm.db().execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('02', '利息')"));
        p.maintenance.backup();
        QCOMPARE(p.prompt.said, (QStringList{BackedUp, BackedUp}));
        QCOMPARE(p.prompt.asked, (QStringList{BackupDialog, BackupDialog}));
        QCOMPARE(DatabaseContents::rowCounts(*Database::open(target)).value(QStringLiteral("Tdesc")),
                 qint64(1));
    }

    void cancelledBackupDoesNothing() {
        Program p;
        const FolderSnapshot before = FolderSnapshot::of(p.db.folder());
        p.maintenance.backup();
        QCOMPARE(p.prompt.asked, QStringList{BackupDialog});
        QCOMPARE(p.prompt.said, QStringList());
        QCOMPARE(FolderSnapshot::of(p.db.folder()), before);
    }

    void failedBackupSaysWhyAndLeavesWhatWasThere() {
        Program p;
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("备份"));
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("备份")));
        p.prompt.fileNames.enqueue(target);
        p.maintenance.backup();
        QCOMPARE(p.prompt.said.size(), 1);
        QVERIFY2(p.prompt.said.first().startsWith(QStringLiteral("系统提示：数据备份失败！\n")),
                 qPrintable(p.prompt.said.first()));
        QVERIFY2(p.prompt.said.first().contains(QStringLiteral("已有同名的文件夹")),
                 qPrintable(p.prompt.said.first()));
        QVERIFY(QFileInfo(target).isDir());
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Choosing the open database in the dialog, by any name, would have the program go on writing
    // into a file that the backup had replaced.
    void backupRefusesTheOpenDatabase_data() {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the file itself") << "tolm_cvDB.mdb";
        QTest::newRow("a link to it") << "link.mdb";
        QTest::newRow("its write-ahead log") << "tolm_cvDB.mdb-wal";
    }
    void backupRefusesTheOpenDatabase() {
        QFETCH(QString, chosen);
        Program p;
        QVERIFY(QFile::link(p.db.path(), p.db.folder() + QStringLiteral("/link.mdb")));
        p.jdm.db().execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '货款')"));
        const QString target = p.db.folder() + u'/' + chosen;
        // The shared-memory index changes as the connection reads; it holds no data.
        const auto snapshot = [&] {
            FolderSnapshot files = FolderSnapshot::of(p.db.folder());
            files.files.remove(QStringLiteral("tolm_cvDB.mdb-shm"));
            return files;
        };
        const FolderSnapshot before = snapshot();
        p.prompt.fileNames.enqueue(target);
        p.maintenance.backup();
        QCOMPARE(p.prompt.said.size(), 1);
        QVERIFY2(p.prompt.said.first().startsWith(QStringLiteral("系统提示：数据备份失败！\n")),
                 qPrintable(p.prompt.said.first()));
        QVERIFY2(p.prompt.said.first().contains(QStringLiteral("正在使用的数据库文件")),
                 qPrintable(p.prompt.said.first()));
        QCOMPARE(snapshot(), before);
        // The program goes on writing into the file it has open, and the file keeps it.
        p.jdm.db().execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('02', '利息')"));
        p.jdm.disconnect();
        QCOMPARE(DatabaseContents::rowCounts(*Database::open(p.db.path())).value(QStringLiteral("Tdesc")),
                 qint64(2));
    }

    void bothRefuseWithoutTheDatabaseFile() {
        Program p;
        p.jdm.disconnect();
        QVERIFY(QFile::remove(p.db.path()));
        p.maintenance.backup();
        p.prompt.answers.enqueue(true);
        p.maintenance.compact([] { QFAIL("windows closed"); });
        QCOMPARE(p.prompt.said, (QStringList{Missing, Missing}));
        QCOMPARE(p.prompt.asked, QStringList());
        QCOMPARE(p.platform.terminated, 0);
    }

    void compactionAnsweredNoChangesNothing() {
        Program p;
        const FolderSnapshot before = FolderSnapshot::of(p.db.folder());
        p.maintenance.compact([] { QFAIL("windows closed"); });
        QCOMPARE(p.prompt.asked, QStringList{CompactQuestion});
        QCOMPARE(p.prompt.said, QStringList());
        QCOMPARE(FolderSnapshot::of(p.db.folder()), before);
        QVERIFY(p.jdm.isConnected());
        p.jdm.db().execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '货款')"));
        QCOMPARE(p.platform.terminated, 0);
    }

    void compactionClosesEverythingCompactsAndEnds() {
        Program p;
        SampleBooks::addReceipts(*p.db.open(), 3000);
        p.db.exec(QStringLiteral("DELETE FROM Trecpaybill WHERE Fkey % 4 <> 0"));
        QVERIFY(freePages(p.jdm.db()) > 0);
        p.prompt.answers.enqueue(true);
        int closed = 0;
        p.maintenance.compact([&] {
            QVERIFY(p.jdm.isConnected()); // windows close first, then the connection
            ++closed;
        });
        QCOMPARE(closed, 1);
        QCOMPARE(p.prompt.asked, QStringList{CompactQuestion});
        QCOMPARE(p.prompt.said, QStringList{Compacted});
        QCOMPARE(p.platform.terminated, 1);
        QVERIFY(!p.jdm.isConnected());
        auto compacted = Database::open(p.db.path());
        QCOMPARE(freePages(*compacted), qint64(0));
        QCOMPARE(DatabaseContents::rowCounts(*compacted).value(QStringLiteral("Trecpaybill")), qint64(750));
    }

    void failedCompactionSaysSoAndEndsAllTheSame() {
        Program p;
        p.jdm.disconnect(); // the compaction closes it too; the file is compared from here
        const FolderSnapshot before = FolderSnapshot::of(p.db.folder());
        {
            // Another program on the same file.
            auto other = p.db.open();
            p.prompt.answers.enqueue(true);
            p.maintenance.compact([] {});
        }
        QCOMPARE(p.prompt.said, QStringList{NotCompacted});
        QCOMPARE(p.platform.terminated, 1);
        // The message is fixed; the reason goes to the log beside the database.
        FolderSnapshot after = FolderSnapshot::of(p.db.folder());
        const QString log = QString::fromUtf8(after.files.take(ProgramLog::FileName));
        QVERIFY2(log.contains(QStringLiteral("数据库压缩失败：")) &&
                     log.contains(QStringLiteral("正被其他程序使用")),
                 qPrintable(log));
        QCOMPARE(after, before);
    }
};

TESVOR_TEST_MAIN(TestDatabaseMaintenance)
#include "test_database_maintenance.moc"
