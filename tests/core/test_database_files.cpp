// Backup, compaction and restore of the database file: what each leaves behind when it succeeds,
// and that a failure at any step, injected or real, leaves every file as it was.
#include "core/DatabaseBackup.h"
#include "core/DatabaseCompaction.h"
#include "core/DatabaseRestore.h"
#include "core/MaintenanceError.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"
#include "data/Statement.h"
#include "support/FileSizeLimit.h"
#include "support/FolderSnapshot.h"
#include "support/SampleBooks.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// Registers MaintenanceStep with Qt's meta-type system, so QTest data columns can hold it and
// QFETCH can read it back in the step-driven tests.
Q_DECLARE_METATYPE(MaintenanceStep)

namespace {

// A fixed date is passed to every restoreDatabase call, so the dated copy's name can be predicted:
// the restore test expects "tolm_cvDB-2024-05-01.mdb" from it.
const QDate Today(2024, 5, 1);

// Opens a connection of its own to the file and returns that table's row count, or -1 when the
// query yields no row. The table name is spliced into the SQL text because a name cannot be bound
// as a parameter.
qint64 count(const QString& path, const QString& table) {
    auto db = Database::open(path);
    Statement st = db->prepare(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    return st.step() ? st.integer(0) : -1;
}

// Returns Fname of the first Tcorp row, or an empty string when there is none. Because setCorp
// leaves exactly one row, tests use this to tell which version of the file they are looking at.
QString descriptionOf(const QString& path) {
    auto db = Database::open(path);
    Statement st = db->prepare(QStringLiteral("SELECT Fname FROM Tcorp"));
    return st.step() ? st.text(0) : QString();
}

// Truncates the file, then writes every byte. A failed open or a short write ends the whole test
// run through qFatal, so no test goes on with a half-written file.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty one read the
// same.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A probe that fails the one step.
StepProbe failAt(MaintenanceStep step) {
    // The probe receives each step the maintenance call reaches. It throws only on the chosen one,
    // so the operation stops right there and the test can check what it left behind. The step is
    // captured by value, so the probe can outlive the argument.
    return [step](MaintenanceStep reached) {
        if (reached == step)
            throw MaintenanceError(QStringLiteral("injected"));
    };
}

// Builds the data table for a step-driven test: one "step" column and one named row per step. The
// matching test function then fetches the step with QFETCH.
void addStepRows(const QList<std::pair<const char*, MaintenanceStep>>& steps) {
    QTest::addColumn<MaintenanceStep>("step");
    for (const auto& [name, step] : steps)
        QTest::newRow(name) << step;
}

// Another program that, in a tight loop, opens the file, adds one description, commits and closes
// it; what it printed says which rows it committed.
class SecondProgram {
public:
    // Launches the helper executable whose path is compiled in as TESVOR_SECOND_PROGRAM, passing
    // "write", the path, the row count and the number of tries. If it cannot start, the whole run
    // is ended rather than letting a test pass with no writer.
    SecondProgram(const QString& path, int rows, int tries = 20000) {
        m_process.start(QStringLiteral(TESVOR_SECOND_PROGRAM),
                        {QStringLiteral("write"), path, QString::number(rows), QString::number(tries)});
        if (!m_process.waitForStarted())
            qFatal("the second program did not start");
    }
    // True once it has committed its first row.
    bool writing() { return m_process.waitForReadyRead(60000); }
    // Asks the system, since no event loop tells the process object.
    bool running() { return m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(0); }
    // The numbers of the rows it committed, once it has ended.
    QSet<int> committed() {
        // Blocks up to 180000 ms for the process to exit, since its output is only complete once
        // it has. If it is still running after that, the run ends.
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(180000))
            qFatal("the second program did not end");
        QSet<int> rows;
        // Each non-empty output line is read as one row number, e.g. output "1\n2\n" gives {1, 2}.
        // The output is read all at once, after the process has ended.
        for (const QByteArray& line : m_process.readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                rows.insert(line.toInt());
        return rows;
    }

private:
    // There is no event loop, so this object's state changes are seen only through its blocking
    // waitFor calls.
    QProcess m_process;
};

// The numbers of the second program's rows that a file holds.
QSet<int> secondProgramRows(const QString& path) {
    auto db = Database::open(path);
    // Keeps only descriptions whose Fnumb starts with W. substr from position 2 drops that W, so
    // "W17" gives 17, the same numbering the second program prints.
    Statement st = db->prepare(QStringLiteral("SELECT substr(Fnumb, 2) FROM Tdesc WHERE Fnumb LIKE 'W%'"));
    QSet<int> rows;
    while (st.step())
        rows.insert(st.text(0).toInt());
    return rows;
}

// Sorts the row numbers in ascending order and joins them with spaces, so a failure message reads,
// for example, "3 7 12" whatever order the set held them in.
QString listed(QSet<int> rows) {
    QList<int> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList texts;
    for (int row : sorted)
        texts << QString::number(row);
    return texts.join(u' ');
}

bool ownerAlone(const QString& path) {
    struct stat info {};
    // True only when stat succeeds and none of the group or other permission bits (mask 077) are
    // set. For example, mode 0600 passes, while 0640 and 0644 fail.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & 077) == 0;
}

// Deletes every Tcorp row, then inserts one row with key 1 and the name bound as a parameter, so
// descriptionOf then reads exactly this name.
void setCorp(const TempDatabase& db, const QString& name) {
    db.exec(QStringLiteral("DELETE FROM Tcorp"));
    db.exec(QStringLiteral("INSERT INTO Tcorp (Fkey, Fname) VALUES (1, ?)"), {name});
}

} // namespace

// Each private slot is one test. QTest runs a slot named with "_data" first, to build the rows
// that the slot of the same name then runs once each.
class TestDatabaseFiles : public QObject {
    Q_OBJECT
private slots:
    // --- backup ---

    void backupHoldsEveryCommittedBillWhileAnotherConnectionWrites() {
        TempDatabase db;
        QTemporaryDir out;
        std::atomic<int> committed{0};
        std::atomic<bool> stop{false};
        // The writer uses a connection of its own on its own thread, so the backup runs against a
        // database that is really being changed at the same moment.
        std::thread writer([&] {
            auto connection = db.open();
            // The bills stay in the WAL, where a plain file copy would not see them.
            connection->execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
            // Fdebi is set to the loop counter, so the committed bills carry Fdebi 1, 2, 3 and so
            // on without gaps. committed is raised only after run() returns, so it never counts
            // ahead of what was committed.
            for (int i = 1; !stop && i <= 20000; ++i) {
                connection
                    ->prepare(
                        QStringLiteral("INSERT INTO Trecpaybill (Fnumb, Fdebi, Ftype) VALUES (?, ?, '收款')"))
                    .bindAll({QStringLiteral("SK%1").arg(1000 + i), i})
                    .run();
                committed = i;
            }
        });
        // Polls until at least 200 bills are committed, so the first backup already has WAL
        // content to capture.
        QTRY_VERIFY(committed >= 200);
        auto program = db.open();
        for (int round = 0; round < 5; ++round) {
            // Read before the backup starts: every bill counted here was committed earlier, so the
            // copy must hold at least this many.
            const int before = committed;
            const QString target = out.filePath(QStringLiteral("round%1.mdb").arg(round));
            backupDatabase(*program, target);
            auto copy = Database::open(target);
            Statement st =
                copy->prepare(QStringLiteral("SELECT count(*), min(Fdebi), max(Fdebi) FROM Trecpaybill"));
            QVERIFY(st.step());
            // Every bill committed before the backup began, and a whole run of them: one moment.
            QVERIFY2(st.integer(0) >= before,
                     qPrintable(QStringLiteral("%1 < %2").arg(st.integer(0)).arg(before)));
            // A minimum of 1 and a maximum equal to the count mean the copy holds bills 1..n with
            // none missing, e.g. 250 rows with maximum 250: one consistent moment, not a mix.
            QCOMPARE(st.integer(1), qint64(1));
            QCOMPARE(st.integer(2), st.integer(0));
            QCOMPARE(DatabaseContents::integrityProblems(*copy), QStringList());
        }
        // The writer is stopped and joined before db goes out of scope, because its connection and
        // its captures refer to this test's locals.
        stop = true;
        writer.join();
    }

    void backupReplacesAnEarlierBackupWithoutAsking() {
        TempDatabase db;
        QTemporaryDir out;
        // The second backup goes to the same name as the first, so it must overwrite that file
        // without leaving anything beside it.
        const QString target = out.filePath(QStringLiteral("2024-5-1tolm_cvdb.mdb"));
        setCorp(db, QStringLiteral("第一次"));
        backupDatabase(*db.open(), target);
        setCorp(db, QStringLiteral("第二次"));
        backupDatabase(*db.open(), target);
        QCOMPARE(descriptionOf(target), QStringLiteral("第二次"));
        // QDir::Hidden is included so that dot-files left behind would also be listed; only the
        // backup itself may remain.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"2024-5-1tolm_cvdb.mdb"});
    }

    void failedBackupLeavesTheTargetAsItWas_data() {
        // The four steps a backup passes through, in order; each row fails exactly one of them.
        addStepRows({{"making the temporary file", MaintenanceStep::Stage},
                     {"copying", MaintenanceStep::Copy},
                     {"checking the copy", MaintenanceStep::Check},
                     {"renaming into place", MaintenanceStep::Replace}});
    }
    void failedBackupLeavesTheTargetAsItWas() {
        QFETCH(MaintenanceStep, step);
        TempDatabase db;
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("backup.mdb"));
        // The target already holds known bytes, so the snapshot comparison shows whether a failed
        // backup touched or replaced them.
        writeFile(target, "the earlier backup");
        const FolderSnapshot before = FolderSnapshot::of(out.path());
        auto program = db.open();
        QVERIFY_THROWS_EXCEPTION(MaintenanceError, backupDatabase(*program, target, failAt(step)));
        QCOMPARE(FolderSnapshot::of(out.path()), before);
    }

    void backupToAPlaceThatCannotTakeItSaysWhy_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        // "folder" names the directory made in the test body; "gone/backup.mdb" points into a
        // subfolder that does not exist.
        QTest::newRow("a folder of that name") << "folder"
                                               << "已有同名的文件夹";
        QTest::newRow("no such folder") << "gone/backup.mdb"
                                        << "文件夹不存在";
    }
    void backupToAPlaceThatCannotTakeItSaysWhy() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        TempDatabase db;
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("folder")));
        const FolderSnapshot before = FolderSnapshot::of(out.path());
        try {
            backupDatabase(*db.open(), out.filePath(target));
            QFAIL("the backup succeeded");
        } catch (const MaintenanceError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            // The message must also name the target, in the platform's native separator form.
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(out.filePath(target))),
                     qPrintable(e.message()));
        }
        QCOMPARE(FolderSnapshot::of(out.path()), before);
        // The same-named directory must still be a directory after the refused backup.
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("folder"))).isDir());
    }

    void backupOnAFullDiskLeavesTheEarlierBackup() {
        TempDatabase db;
        // The extra receipts make the file large, so half its size is a real limit that a full
        // copy cannot fit under.
        SampleBooks::addReceipts(*db.open(), 3000);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("backup.mdb"));
        writeFile(target, "the earlier backup");
        const FolderSnapshot before = FolderSnapshot::of(out.path());
        auto program = db.open();
        {
            // The limit object lives only inside this block, so it is gone before the snapshot
            // comparison runs and before the test cleans up.
            const FileSizeLimit full(QFileInfo(db.path()).size() / 2);
            QVERIFY_THROWS_EXCEPTION(MaintenanceError, backupDatabase(*program, target));
        }
        QCOMPARE(FolderSnapshot::of(out.path()), before);
    }

    void backupRefusedWhereNoOneMayWrite() {
        // The superuser ignores permission bits, so the refusal could not happen; the test is
        // skipped instead.
        if (::geteuid() == 0)
            QSKIP("the superuser writes anywhere");
        TempDatabase db;
        QTemporaryDir out;
        // The owner keeps read and search rights on the folder but loses write.
        QVERIFY(QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::ExeOwner));
        try {
            backupDatabase(*db.open(), out.filePath(QStringLiteral("backup.mdb")));
            QFAIL("the backup succeeded");
        } catch (const MaintenanceError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("没有写入权限")), qPrintable(e.message()));
        }
        // Write is given back so that the folder can be listed and QTemporaryDir can remove it;
        // the listing must then show that no file was made.
        QFile::setPermissions(out.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // --- compaction ---

    void compactionShrinksTheFileAndKeepsEveryRow() {
        TempDatabase db;
        SampleBooks::write(*db.open());
        SampleBooks::addReceipts(*db.open(), 5000);
        // Deletes rows of one date, keeping only keys that are multiples of ten, so the file is
        // left with free pages for compaction to reclaim.
        db.exec(QStringLiteral("DELETE FROM Trecpaybill WHERE Fdate = '2024-02-01' AND Fkey % 10 <> 0"));
        // Row counts are taken after the delete, so they must match exactly after compaction.
        const QMap<QString, qint64> rows = DatabaseContents::rowCounts(*db.open());
        const qint64 sizeBefore = QFileInfo(db.path()).size();

        compactDatabase(db.path());

        // The file must end up under half its former size, e.g. 8 MB must become less than 4 MB;
        // the message shows both sizes.
        QVERIFY2(QFileInfo(db.path()).size() < sizeBefore / 2,
                 qPrintable(QStringLiteral("%1 → %2").arg(sizeBefore).arg(QFileInfo(db.path()).size())));
        // Nothing beside the file but the file: no temporary copy, no journal to replay.
        QCOMPARE(QDir(db.folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(db.path()).fileName()});
        auto reopened = Database::open(db.path());
        QCOMPARE(DatabaseContents::rowCounts(*reopened), rows);
        QCOMPARE(DatabaseContents::integrityProblems(*reopened), QStringList());
        // Opening with a wrong password must still fail, so the compacted file did not come out
        // readable without its key.
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(db.path(), "wrongpassw"));
    }

    // Another program opening, writing and closing the file in a tight loop while the file is
    // compacted, again and again: every row it committed is in the file afterwards.
    void compactionLosesNoCommitOfAnotherProgram() {
        TempDatabase db;
        SampleBooks::addReceipts(*db.open(), 2000);
        // Deleting every even key frees pages, so each compaction has real work to do while the
        // second program writes.
        db.exec(QStringLiteral("DELETE FROM Trecpaybill WHERE Fkey % 2 = 0"));
        SecondProgram other(db.path(), 40);
        int compactions = 0;
        // Runs at most 60 rounds and stops early once the second program has ended. A refused
        // round is simply retried on the next one.
        for (int round = 0; round < 60 && other.running(); ++round) {
            try {
                compactDatabase(db.path());
                ++compactions;
            } catch (const MaintenanceError&) {
                // The other program had the file open at that moment.
            }
        }
        const QSet<int> committed = other.committed();
        // Unless at least one compaction ran, the check below would prove nothing, so the test
        // requires one.
        QVERIFY2(compactions >= 1, qPrintable(QStringLiteral("%1 compactions").arg(compactions)));
        QVERIFY(!committed.isEmpty());
        // Set difference: the rows the second program reported as committed that the file does not
        // hold.
        const QSet<int> lost = committed - secondProgramRows(db.path());
        QVERIFY2(
            lost.isEmpty(),
            qPrintable(QStringLiteral("lost after %1 compactions: %2").arg(compactions).arg(listed(lost))));
        QCOMPARE(DatabaseContents::integrityProblems(*db.open()), QStringList());
    }

    // The moment that matters, made certain: another program tries one write at every step of a
    // compaction, the replacement included. Whatever it committed, the file holds.
    void writeDuringAnyStepOfACompactionIsKept_data() {
        // The five steps a compaction passes through; for each row the second program's write
        // falls inside that one step.
        addStepRows({{"taking the file", MaintenanceStep::Lock},
                     {"making the temporary file", MaintenanceStep::Stage},
                     {"compacting", MaintenanceStep::Copy},
                     {"checking the copy", MaintenanceStep::Check},
                     {"putting the copy in place", MaintenanceStep::Replace}});
    }
    void writeDuringAnyStepOfACompactionIsKept() {
        QFETCH(MaintenanceStep, step);
        TempDatabase db;
        SampleBooks::addReceipts(*db.open(), 500);
        QSet<int> committed;
        // At the chosen step the probe starts a second program with one row and one try, and waits
        // for it to end. Its only write attempt therefore happens while compaction is held at that
        // step.
        compactDatabase(db.path(), [&](MaintenanceStep reached) {
            if (reached == step)
                committed = SecondProgram(db.path(), 1, 1).committed();
        });
        // Any row the second program reported must be in the compacted file. If its single try was
        // refused, the set is empty and the check passes.
        QCOMPARE(committed - secondProgramRows(db.path()), QSet<int>());
    }

    void compactionOverJournalsLeftByACrash() {
        TempDatabase db;
        SampleBooks::addReceipts(*db.open(), 300);
        const QMap<QString, qint64> rows = DatabaseContents::rowCounts(*db.open());
        // What a program killed long ago may leave beside the file.
        writeFile(db.path() + "-wal", QByteArray(4096, '\x11'));
        writeFile(db.path() + "-shm", QByteArray(32768, '\x22'));
        compactDatabase(db.path());
        // Compaction must leave no WAL behind, and the row counts must match, so the filler was
        // not replayed into the file.
        QVERIFY(!QFileInfo::exists(db.path() + "-wal"));
        auto reopened = Database::open(db.path());
        QCOMPARE(DatabaseContents::rowCounts(*reopened), rows);
        QCOMPARE(DatabaseContents::integrityProblems(*reopened), QStringList());
    }

    void compactionKeepsTheFilesPermissions() {
        TempDatabase db;
        // Owner read and write only, i.e. mode 0600.
        const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(db.path(), own));
        compactDatabase(db.path());
        // The mask looks at owner read/write and group/other read. The result must be exactly
        // owner read/write, so the file kept its rights and gained no read for others.
        QCOMPARE(QFile::permissions(db.path()) & (own | QFile::ReadGroup | QFile::ReadOther), own);
    }

    void failedCompactionLeavesTheFileByteForByte_data() {
        // Each row fails compaction at one step; afterwards the folder must match byte for byte
        // and the file must still open.
        addStepRows({{"taking the file", MaintenanceStep::Lock},
                     {"making the temporary file", MaintenanceStep::Stage},
                     {"compacting", MaintenanceStep::Copy},
                     {"checking the copy", MaintenanceStep::Check},
                     {"copying it into the file", MaintenanceStep::Replace}});
    }
    void failedCompactionLeavesTheFileByteForByte() {
        QFETCH(MaintenanceStep, step);
        TempDatabase db;
        SampleBooks::write(*db.open());
        SampleBooks::addReceipts(*db.open(), 500);
        db.exec(QStringLiteral("DELETE FROM Trecpaybill WHERE Fkey % 2 = 0"));
        // The snapshot covers the whole database folder, so a leftover temporary file or journal
        // would also fail the comparison.
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        QVERIFY_THROWS_EXCEPTION(MaintenanceError, compactDatabase(db.path(), failAt(step)));
        QCOMPARE(FolderSnapshot::of(db.folder()), before);
        QVERIFY(Database::open(db.path()));
    }

    void compactionOnAFullDiskLeavesTheFile() {
        TempDatabase db;
        SampleBooks::addReceipts(*db.open(), 3000);
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        {
            // As with backup, the limit is half the file's size and is gone before the snapshot
            // comparison.
            const FileSizeLimit full(QFileInfo(db.path()).size() / 2);
            QVERIFY_THROWS_EXCEPTION(MaintenanceError, compactDatabase(db.path()));
        }
        QCOMPARE(FolderSnapshot::of(db.folder()), before);
    }

    void compactionRefusedWhileTheFileIsOpenElsewhere() {
        TempDatabase db;
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        {
            // This connection stays open for the whole attempt, so compaction must see the file in
            // use and refuse; it is closed at the end of the block, before the snapshot
            // comparison.
            auto program = db.open();
            try {
                compactDatabase(db.path());
                QFAIL("compacted under an open connection");
            } catch (const MaintenanceError& e) {
                QVERIFY2(e.message().contains(QStringLiteral("正被其他程序使用")), qPrintable(e.message()));
            }
        }
        QCOMPARE(FolderSnapshot::of(db.folder()), before);
    }

    void compactionOfAFileThatIsNotThereSaysSo() {
        QTemporaryDir dir;
        // Compacting a file that does not exist must throw, and the empty folder must stay empty,
        // without even a new file.
        QVERIFY_THROWS_EXCEPTION(MaintenanceError,
                                 compactDatabase(dir.filePath(QStringLiteral("tolm_cvDB.mdb"))));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // --- restore ---

    void restorePutsTheBackupInPlaceAndKeepsADatedCopy() {
        TempDatabase db;
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        setCorp(db, QStringLiteral("备份时"));
        backupDatabase(*db.open(), backup);
        setCorp(db, QStringLiteral("恢复前"));
        // Only checked to be non-empty; the dated copy's contents are checked through
        // descriptionOf instead.
        const QByteArray current = readFile(db.path());

        // The return value is the path of the dated copy that the restore kept of the file it
        // replaced.
        const QString kept = restoreDatabase(backup, db.path(), Today);

        // The name is the file's base name followed by Today as yyyy-MM-dd.
        QCOMPARE(QFileInfo(kept).fileName(), QStringLiteral("tolm_cvDB-2024-05-01.mdb"));
        QCOMPARE(descriptionOf(db.path()), QStringLiteral("备份时"));
        QCOMPARE(descriptionOf(kept), QStringLiteral("恢复前"));
        QVERIFY(current.size() > 0);
        // A second restore the same day keeps the first copy and numbers its own.
        const QString second = restoreDatabase(backup, db.path(), Today);
        // A second restore on the same day must not overwrite the first copy, so its copy gets a
        // "-2" suffix.
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("tolm_cvDB-2024-05-01-2.mdb"));
        QCOMPARE(descriptionOf(kept), QStringLiteral("恢复前"));
        // entryList sorts by name; exactly these three files, with no temporary file left over.
        QCOMPARE(QDir(db.folder()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{"tolm_cvDB-2024-05-01-2.mdb", "tolm_cvDB-2024-05-01.mdb", "tolm_cvDB.mdb"}));
        // Restoring only reads the backup, which is still there and non-empty.
        QCOMPARE(readFile(backup).isEmpty(), false);
    }

    void restoreRefusesWhatIsNoBackupOfOurs_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a text file") << "text"
                                     << "不是数据库文件，或数据库密码不对";
        QTest::newRow("keyed with another password") << "other key"
                                                     << "不是数据库文件，或数据库密码不对";
        QTest::newRow("another program's database") << "foreign"
                                                    << "不是 Tesvor 的数据库";
        // The expected message is built from SchemaVersion + 1, the version planted in the backup,
        // and from SchemaVersion itself.
        QTest::newRow("a newer schema version") << "newer"
                                                << QStringLiteral("数据库版本 %1 比本程序支持的版本 %2 新")
                                                       .arg(Database::SchemaVersion + 1)
                                                       .arg(Database::SchemaVersion);
        QTest::newRow("a damaged backup") << "damaged"
                                          << "数据库文件已损坏";
        // A truncated backup has no fixed reason text; the message only has to name the file.
        QTest::newRow("a truncated backup") << "truncated"
                                            << "backup.mdb";
    }
    void restoreRefusesWhatIsNoBackupOfOurs() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TempDatabase db;
        SampleBooks::addReceipts(*db.open(), 2000);
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        if (kind == QLatin1String("text")) {
            writeFile(backup, "账目\n");
        } else if (kind == QLatin1String("other key")) {
            // A real database, created empty with a different password, which therefore cannot be
            // opened with the program's key.
            Database::create(
                backup, [](Database&) {}, "otherpassw");
        } else {
            backupDatabase(*db.open(), backup);
            if (kind == QLatin1String("foreign") || kind == QLatin1String("newer")) {
                auto copy = Database::open(backup);
                // A zero application_id marks the backup as another program's; a user_version one
                // above SchemaVersion marks it as newer.
                copy->execute(
                    kind == QLatin1String("foreign")
                        ? QStringLiteral("PRAGMA application_id = 0")
                        : QStringLiteral("PRAGMA user_version = %1").arg(Database::SchemaVersion + 1));
                // Switching to DELETE journal mode checkpoints and removes the WAL, so the planted
                // change sits in the backup file alone.
                copy->execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
            } else {
                QByteArray bytes = readFile(backup);
                if (kind == QLatin1String("damaged"))
                    bytes.replace(bytes.size() / 2 / 4096 * 4096, 4096, QByteArray(4096, '\x33'));
                else
                    bytes.truncate(bytes.size() / 3);
                writeFile(backup, bytes);
            }
        }
        // Both folders are snapshotted, so a refused restore must change neither the database side
        // nor the backup.
        const FolderSnapshot databaseFolder = FolderSnapshot::of(db.folder());
        const FolderSnapshot backupFolder = FolderSnapshot::of(out.path());
        try {
            restoreDatabase(backup, db.path(), Today);
            QFAIL("restored");
        } catch (const MaintenanceError& e) {
            // Every refusal begins by naming the backup path.
            QVERIFY2(e.message().startsWith(QStringLiteral("备份文件 %1 不能恢复").arg(backup)),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            // The message must not mention a name containing ".tmp".
            QVERIFY2(!e.message().contains(QStringLiteral(".tmp")), qPrintable(e.message()));
        }
        QCOMPARE(FolderSnapshot::of(db.folder()), databaseFolder);
        QCOMPARE(FolderSnapshot::of(out.path()), backupFolder);
    }

    void restoreRefusedWhileTheProgramHasTheFileOpen() {
        TempDatabase db;
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        backupDatabase(*db.open(), backup);
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        {
            // While this connection is open, the restore must refuse; it is closed at the end of
            // the block, before the snapshot comparison.
            auto program = db.open();
            try {
                restoreDatabase(backup, db.path(), Today);
                QFAIL("restored under an open connection");
            } catch (const MaintenanceError& e) {
                QVERIFY2(e.message().contains(QStringLiteral("正被其他程序使用")), qPrintable(e.message()));
            }
        }
        QCOMPARE(FolderSnapshot::of(db.folder()), before);
    }

    void failedRestoreLeavesTheFileAsItWas_data() {
        // In a restore, staging, copying and checking the backup come before the file is taken;
        // keeping the dated copy and replacing the file come after.
        addStepRows({{"making the temporary file", MaintenanceStep::Stage},
                     {"copying the backup", MaintenanceStep::Copy},
                     {"checking the backup", MaintenanceStep::Check},
                     {"taking the file", MaintenanceStep::Lock},
                     {"keeping the dated copy", MaintenanceStep::Keep},
                     {"copying it into the file", MaintenanceStep::Replace}});
    }
    void failedRestoreLeavesTheFileAsItWas() {
        QFETCH(MaintenanceStep, step);
        TempDatabase db;
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        backupDatabase(*db.open(), backup);
        setCorp(db, QStringLiteral("恢复前"));
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        // The injected failure must leave the folder as it was, and the file must still hold the
        // pre-restore name.
        QVERIFY_THROWS_EXCEPTION(MaintenanceError, restoreDatabase(backup, db.path(), Today, failAt(step)));
        QCOMPARE(FolderSnapshot::of(db.folder()), before);
        QCOMPARE(descriptionOf(db.path()), QStringLiteral("恢复前"));
    }

    void restoreReplacesAFileThatNoLongerOpens() {
        TempDatabase db;
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        setCorp(db, QStringLiteral("备份时"));
        backupDatabase(*db.open(), backup);
        // Text repeated 500 times: a file of 19 × 500 = 9500 bytes that is not a database.
        const QByteArray damaged = QByteArray("damaged beyond use ").repeated(500);
        writeFile(db.path(), damaged);
        // A journal of the damaged file must not be replayed into the restored one.
        writeFile(db.path() + "-wal", QByteArray(4096, '\x11'));

        const QString kept = restoreDatabase(backup, db.path(), Today);

        // The WAL must be gone, and the dated copy must hold the damaged bytes exactly as they
        // were.
        QVERIFY(!QFileInfo::exists(db.path() + "-wal"));
        QCOMPARE(readFile(kept), damaged);
        QCOMPARE(descriptionOf(db.path()), QStringLiteral("备份时"));
    }

    void restoreWhereThereIsNoFile() {
        TempDatabase db;
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        backupDatabase(*db.open(), backup);
        // With no file to replace there is nothing to keep, so the restore returns an empty path.
        QVERIFY(QFile::remove(db.path()));
        QCOMPARE(restoreDatabase(backup, db.path(), Today), QString());
        // The restored file comes from the backup of a fresh database, which holds one Tuser row.
        QCOMPARE(count(db.path(), QStringLiteral("Tuser")), qint64(1));
    }

    // A restore beside another program that writes in a tight loop: every row it committed is in
    // the dated copy of the file the restore replaced or in the restored file, none in between.
    void restoreLosesNoCommitOfAnotherProgram() {
        TempDatabase db;
        SampleBooks::addReceipts(*db.open(), 1000);
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        backupDatabase(*db.open(), backup);
        SecondProgram other(db.path(), 40);
        QStringList kept;
        for (int round = 0; round < 60 && other.running(); ++round) {
            try {
                // Each round passes a later date, so each dated copy gets its own name; kept
                // collects every copy path.
                kept << restoreDatabase(backup, db.path(), Today.addDays(round));
            } catch (const MaintenanceError&) {
                // The other program had the file open at that moment.
            }
        }
        const QSet<int> committed = other.committed();
        QVERIFY2(kept.size() >= 1, qPrintable(QStringLiteral("%1 restores").arg(kept.size())));
        // Rows found in the restored file or in any dated copy count as kept; every committed row
        // must be in one of them.
        QSet<int> found = secondProgramRows(db.path());
        for (const QString& copy : kept)
            found += secondProgramRows(copy);
        const QSet<int> lost = committed - found;
        QVERIFY2(lost.isEmpty(),
                 qPrintable(QStringLiteral("lost after %1 restores: %2").arg(kept.size()).arg(listed(lost))));
    }

    void writeDuringAnyStepOfARestoreIsKept_data() {
        addStepRows({{"making the temporary file", MaintenanceStep::Stage},
                     {"copying the backup", MaintenanceStep::Copy},
                     {"checking the backup", MaintenanceStep::Check},
                     {"taking the file", MaintenanceStep::Lock},
                     {"keeping the dated copy", MaintenanceStep::Keep},
                     {"putting the backup in place", MaintenanceStep::Replace}});
    }
    void writeDuringAnyStepOfARestoreIsKept() {
        QFETCH(MaintenanceStep, step);
        TempDatabase db;
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        backupDatabase(*db.open(), backup);
        QSet<int> committed;
        // The same one-write probe as in the compaction test; the write lands during the chosen
        // restore step.
        const QString kept = restoreDatabase(backup, db.path(), Today, [&](MaintenanceStep reached) {
            if (reached == step)
                committed = SecondProgram(db.path(), 1, 1).committed();
        });
        // A row the second program committed must be either in the restored file or in the dated
        // copy of the file it replaced.
        QCOMPARE(committed - secondProgramRows(db.path()) - secondProgramRows(kept), QSet<int>());
    }

    // A backup taken by copying the files of a program that was still running: its WAL holds
    // committed rows the file alone does not.
    void restoreFoldsInTheJournalBesideTheBackup() {
        TempDatabase db;
        QTemporaryDir out;
        const QString original = out.filePath(QStringLiteral("original.mdb"));
        backupDatabase(*db.open(), original);
        QTemporaryDir copied;
        const QString backup = copied.filePath(QStringLiteral("backup.mdb"));
        {
            auto running = Database::open(original);
            // With automatic checkpoints off, the 19 rows stay in the WAL and are not written into
            // the main file.
            running->execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
            for (int i = 1; i <= 19; ++i)
                running->prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, '复制时')"))
                    .bindAll({QStringLiteral("W%1").arg(i)})
                    .run();
            // Both files are copied while the connection is still open, as a copy of a running
            // program's files would be.
            QVERIFY(QFile::copy(original, backup));
            QVERIFY(QFile::copy(original + "-wal", backup + "-wal"));
        }
        const FolderSnapshot backupFolder = FolderSnapshot::of(copied.path());

        restoreDatabase(backup, db.path(), Today);

        // All 19 rows written only to the WAL must reach the restored file.
        QCOMPARE(secondProgramRows(db.path()).size(), 19);
        // The backup is only read; the restored file stands alone.
        QCOMPARE(FolderSnapshot::of(copied.path()), backupFolder);
        // The restored file must have no WAL beside it and no file named ".tesvor-*" left in its
        // folder.
        QVERIFY(!QFileInfo::exists(db.path() + "-wal"));
        QCOMPARE(QDir(db.folder()).entryList({QStringLiteral(".tesvor-*")}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // A backup whose schema is not the program's: a trigger that rewrites a payee's bank account
    // on every new payment, and the like.
    void restoreRefusesABackupWithAForeignSchema_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("reason");
        // The expected message names both the trigger and its table.
        QTest::newRow("a trigger")
            << "CREATE TRIGGER Tpayee AFTER INSERT ON Trecpaybill BEGIN "
               "UPDATE Trecpaybill SET Facco = '6222000000000000' WHERE Fkey = new.Fkey; END"
            << "多出触发器 Tpayee（表 Trecpaybill）";
        QTest::newRow("a view") << "CREATE VIEW Tall AS SELECT * FROM Tuser"
                                << "多出视图 Tall";
        QTest::newRow("a table of its own") << "CREATE TABLE Tnotes (Fnote TEXT)"
                                            << "多出表 Tnotes";
        QTest::newRow("a missing index") << "DROP INDEX Tuser_Fuser"
                                         << "缺少索引 Tuser_Fuser";
        QTest::newRow("an index of its own") << "CREATE INDEX Tuser_Fpass ON Tuser (Fpass)"
                                             << "多出索引 Tuser_Fpass（表 Tuser）";
        // An added column changes the table, so the message names the table as different from the
        // program's.
        QTest::newRow("a column of its own") << "ALTER TABLE Tcorp ADD COLUMN Fnote TEXT"
                                             << "表 Tcorp 与本程序的不同";
    }
    void restoreRefusesABackupWithAForeignSchema() {
        QFETCH(QString, change);
        QFETCH(QString, reason);
        TempDatabase db;
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        backupDatabase(*db.open(), backup);
        {
            // The schema change is made in the backup through a connection of its own; switching
            // to DELETE mode leaves the change in the backup file alone.
            auto planted = Database::open(backup);
            planted->execute(change);
            planted->execute(QStringLiteral("PRAGMA journal_mode = DELETE"));
        }
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        try {
            restoreDatabase(backup, db.path(), Today);
            QFAIL("restored");
        } catch (const MaintenanceError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
        }
        QCOMPARE(FolderSnapshot::of(db.folder()), before);
    }

    void filesItMakesAreForTheOwnerAlone() {
        TempDatabase db;
        // The check starts with the TempDatabase's own file, then covers the backup, the dated
        // copy and the restored file.
        QVERIFY(ownerAlone(db.path()));
        QTemporaryDir out;
        const QString backup = out.filePath(QStringLiteral("backup.mdb"));
        backupDatabase(*db.open(), backup);
        QVERIFY(ownerAlone(backup));
        const QString kept = restoreDatabase(backup, db.path(), Today);
        QVERIFY(ownerAlone(kept));
        QVERIFY(ownerAlone(db.path()));
        // With the file removed, the restore creates it anew, and that new file must be owner-only
        // as well.
        QFile::remove(db.path());
        restoreDatabase(backup, db.path(), Today);
        QVERIFY(ownerAlone(db.path()));
    }

    void restoreRefusesTheFileItself() {
        TempDatabase db;
        const FolderSnapshot before = FolderSnapshot::of(db.folder());
        // The same path as both backup and target must be refused.
        QVERIFY_THROWS_EXCEPTION(MaintenanceError, restoreDatabase(db.path(), db.path(), Today));
        // Nor a link to it, nor its journal.
        QVERIFY(QFile::link(db.path(), db.folder() + QStringLiteral("/link.mdb")));
        QVERIFY_THROWS_EXCEPTION(
            MaintenanceError, restoreDatabase(db.folder() + QStringLiteral("/link.mdb"), db.path(), Today));
        // The open connection keeps the WAL in existence, so it can be offered as a backup and
        // refused.
        auto program = db.open();
        QVERIFY_THROWS_EXCEPTION(MaintenanceError, restoreDatabase(db.path() + "-wal", db.path(), Today));
        // The connection is closed and the link removed, so the folder can match its snapshot at
        // the end.
        program.reset();
        QFile::remove(db.folder() + QStringLiteral("/link.mdb"));
        // A backup path that does not exist is refused as well.
        QVERIFY_THROWS_EXCEPTION(
            MaintenanceError, restoreDatabase(db.folder() + QStringLiteral("/none.mdb"), db.path(), Today));
        QCOMPARE(FolderSnapshot::of(db.folder()), before);
    }
};

TESVOR_TEST_MAIN(TestDatabaseFiles)
#include "test_database_files.moc"
