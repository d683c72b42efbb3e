// A file is replaced whole or not at all: in one step from bytes, or staged for a writer that
// wants a path and put in place only on commit.
#include "io/FileReplacement.h"
#include "io/LiveDatabaseFiles.h"
#include "io/ScratchFile.h"
#include "io/WriteFailure.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class TestFileReplacement : public QObject {
    Q_OBJECT
private slots:
    void replacesOrCreatesInOneStep_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file") << true;
    }
    void replacesOrCreatesInOneStep() {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        const QString path = dir.filePath("报表.apt");
        if (existing)
            writeFile(path, "an older and longer content");
        replaceFileContents(path, "新内容");
        QCOMPARE(readFile(path), QByteArray("新内容"));
        QCOMPARE(listing(dir.path()), QStringList{"报表.apt"});
    }

    void failureLeavesTheFolderAsItWas_data() {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "missing folder"
                                        << "文件夹不存在。";
        QTest::newRow("folder is a file") << "folder is a file"
                                          << "路径中有一项不是文件夹。";
        QTest::newRow("name of a folder") << "name of a folder"
                                          << "已有同名的文件夹。";
        QTest::newRow("read-only folder") << "read-only folder"
                                          << "没有写入权限。";
        QTest::newRow("read-only file") << "read-only file"
                                        << "没有写入权限。";
        QTest::newRow("disk full") << "disk full"
                                   << "磁盘空间不足。";
    }
    void failureLeavesTheFolderAsItWas() {
        QFETCH(QString, problem);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString target = dir.filePath("导出.xls");
        const QByteArray oldContent = "前一次的内容";
        writeFile(target, oldContent);
        if (problem == "missing folder") {
            target = dir.filePath("没有的文件夹/导出.xls");
        } else if (problem == "folder is a file") {
            target = dir.filePath("导出.xls/导出.xls");
        } else if (problem == "name of a folder") {
            target = dir.filePath("文件夹");
            QVERIFY(QDir(dir.path()).mkdir("文件夹"));
        } else if (problem == "read-only folder" || problem == "read-only file") {
            if (geteuid() == 0)
                QSKIP("the superuser writes where permissions forbid it");
            const QString locked = problem == "read-only folder" ? dir.path() : target;
            QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        const QStringList before = listing(dir.path());

        QString message;
        try {
            std::optional<FileSizeLimit> limit;
            if (problem == "disk full")
                limit.emplace(4096);
            replaceFileContents(target, QByteArray(64 * 1024, 'x'));
        } catch (const WriteFailure& failure) {
            message = failure.reason();
        }
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(message, reason);
        QCOMPARE(listing(dir.path()), before);
        QCOMPARE(readFile(dir.filePath("导出.xls")), oldContent);
    }

    // A writer that wants a path fills the staged file; the target changes only on commit.
    void stagedFileReachesTheTargetOnlyOnCommit() {
        QTemporaryDir dir;
        const QString target = dir.filePath("收款.xlsx");
        writeFile(target, "old");
        FileReplacement replacement(target);
        const QString staged = replacement.stagedPath();
        QCOMPARE(QFileInfo(staged).absolutePath(), QFileInfo(target).absolutePath());
        QCOMPARE(QFileInfo(staged).size(), 0); // a writer that wants an empty file may use it
        writeFile(staged, "new workbook");
        QCOMPARE(readFile(target), QByteArray("old"));
        replacement.commit();
        QCOMPARE(readFile(target), QByteArray("new workbook"));
        QCOMPARE(listing(dir.path()), QStringList{"收款.xlsx"});
    }

    // A cancelled or failed writer: the replacement goes away unused and takes the staged file along.
    void uncommittedReplacementLeavesNothing() {
        QTemporaryDir dir;
        const QString target = dir.filePath("收款.xls");
        writeFile(target, "old");
        {
            FileReplacement replacement(target);
            writeFile(replacement.stagedPath(), "half a workbook");
        }
        QCOMPARE(readFile(target), QByteArray("old"));
        QCOMPARE(listing(dir.path()), QStringList{"收款.xls"});
    }

    void replacementKeepsTheFilesPermissions() {
        QTemporaryDir dir;
        const QString target = dir.filePath("私人.apt");
        writeFile(target, "old");
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QVERIFY(QFile::setPermissions(target, ownerOnly));
        replaceFileContents(target, "new");
        QCOMPARE(QFile::permissions(target) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
    }

    void newFileIsForTheOwnerAlone() {
        QTemporaryDir dir;
        const QString target = dir.filePath("收款.csv");
        replaceFileContents(target, "金额\r\n");
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
        QCOMPARE(info.st_mode & 077, 0u);
    }

    // What a killed run left (its copy and the journal the engine kept beside it) goes at the next
    // start; a copy some running process still works on stays.
    void leftoversOfAKilledRunGoAtTheNextStart() {
        QTemporaryDir dir;
        writeFile(dir.filePath(".tesvor-0badf00d.tmp"), QByteArray(4096, 'x'));
        writeFile(dir.filePath(".tesvor-0badf00d.tmp-journal"), "journal");
        writeFile(dir.filePath(".tesvor-deadbeef.tmp-wal"), "a journal without its copy");
        writeFile(dir.filePath(".tesvor-notes.txt"), "not ours to remove");
        const ScratchFile working(dir.filePath("备份.mdb"));
        writeFile(working.path() + "-journal", "the running copy's journal");
        replaceFileContents(dir.filePath("收款.csv"), "new");
        QStringList expected{"收款.csv", ".tesvor-notes.txt", QFileInfo(working.path()).fileName(),
                             QFileInfo(working.path()).fileName() + "-journal"};
        expected.sort();
        QStringList found = listing(dir.path());
        found.sort();
        QCOMPARE(found, expected);
    }

    // Nothing written lands on a database this process has open, by whatever name it is reached.
    void anOpenDatabaseIsNeverATarget_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("the file") << "账簿.mdb";
        QTest::newRow("a link to it") << "link.csv";
        QTest::newRow("a second name for it") << "hard.xls";
        QTest::newRow("its write-ahead log") << "账簿.mdb-wal";
        QTest::newRow("its shared memory") << "账簿.mdb-shm";
        QTest::newRow("its rollback journal") << "账簿.mdb-journal";
        QTest::newRow("through a linked folder") << "folder/账簿.mdb";
    }
    void anOpenDatabaseIsNeverATarget() {
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString database = dir.filePath("账簿.mdb");
        writeFile(database, "the books");
        writeFile(database + "-wal", "the log");
        QVERIFY(QFile::link(database, dir.filePath("link.csv")));
        QCOMPARE(::link(QFile::encodeName(database).constData(),
                        QFile::encodeName(dir.filePath("hard.xls")).constData()),
                 0);
        QVERIFY(QFile::link(dir.path(), dir.filePath("folder")));
        const QStringList before = listing(dir.path());
        LiveDatabaseFiles::opened(database);
        QString message;
        try {
            replaceFileContents(dir.filePath(target), "an export");
        } catch (const WriteFailure& failure) {
            message = failure.reason();
        }
        LiveDatabaseFiles::closed(database);
        QCOMPARE(message, QStringLiteral("这是正在使用的数据库文件，不能写入。"));
        QCOMPARE(listing(dir.path()), before);
        QCOMPARE(readFile(database), QByteArray("the books"));
        QCOMPARE(readFile(database + "-wal"), QByteArray("the log"));
        // Once it is closed, it is a file like any other.
        replaceFileContents(dir.filePath(target), "an export");
    }

    // A link keeps pointing at the file, which gets the new content.
    void linkedFileIsReplacedThroughTheLink() {
        QTemporaryDir dir;
        const QString real = dir.filePath("real.apt");
        const QString link = dir.filePath("link.apt");
        writeFile(real, "old");
        QVERIFY(QFile::link(real, link));
        replaceFileContents(link, "new");
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readFile(real), QByteArray("new"));
    }
};

TESVOR_TEST_MAIN(TestFileReplacement)
#include "test_file_replacement.moc"
