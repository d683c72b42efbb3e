// The automatic backups: the names of the copies, rotation over dates and reasons, a copy written
// into its folder beside other files, the folder kept in the settings, and the program's side (a
// copy before an operation, one at the end only after the books changed, a failure logged each time
// and shown once without stopping anything), and the restore dialog that lists the copies and
// keeps the folder.
#include "core/AutomaticBackups.h"
#include "core/ProgramBackups.h"
#include "core/ui/Jrestore.h"
#include "data/Database.h"
#include "data/Jdm.h"
#include "data/Statement.h"
#include "io/ProgramLog.h"
#include "io/TesvorError.h"
#include "support/FakePrompt.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {
QDateTime at(const char* text) {
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// "2026-12-31 18:05 结账前" per copy.
QList<AutomaticBackups::Copy> copiesOf(const QStringList& described) {
    QList<AutomaticBackups::Copy> copies;
    for (const QString& d : described) {
        const QDateTime time = QDateTime::fromString(d.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
        const QString reason = d.mid(17);
        copies << AutomaticBackups::Copy{AutomaticBackups::fileName(time, reason), time, reason, 0, {}};
    }
    return copies;
}

// One copy a day at noon for `days` days ending on `last`, all of one reason.
QStringList daily(const QDate& last, int days, const QString& reason = QStringLiteral("退出时")) {
    QStringList d;
    for (int i = days - 1; i >= 0; --i)
        d << last.addDays(-i).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 12:00 ") + reason;
    return d;
}

QStringList removedOf(const QStringList& described, const QDate& today) {
    QStringList removed;
    for (const QString& name : AutomaticBackups::toRemove(copiesOf(described), today)) {
        const auto copy = AutomaticBackups::parse(name);
        removed << copy->time.toString(QStringLiteral("yyyy-MM-dd HH:mm")) + u' ' + copy->reason;
    }
    removed.sort();
    return removed;
}
} // namespace

class TestAutomaticBackups : public QObject {
    Q_OBJECT
private slots:
    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a closing") << "2026-12-31_1805_结账前.bak"
                                   << "2026-12-31 18:05"
                                   << "结账前";
        QTest::newRow("a second in the same minute") << "2026-12-31_1805_结账前_2.bak"
                                                     << "2026-12-31 18:05"
                                                     << "结账前";
        QTest::newRow("the live book") << "tolm_cvDB.mdb"
                                       << ""
                                       << "";
        QTest::newRow("our name with the book's extension") << "2026-12-31_1805_结账前.mdb"
                                                            << ""
                                                            << "";
        QTest::newRow("no reason") << "2026-12-31_1805.bak"
                                   << ""
                                   << "";
        QTest::newRow("no such day") << "2026-02-30_1805_退出时.bak"
                                     << ""
                                     << "";
        QTest::newRow("someone else's backup") << "old.bak"
                                               << ""
                                               << "";
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(QString, time);
        QFETCH(QString, reason);
        const std::optional<AutomaticBackups::Copy> copy = AutomaticBackups::parse(name);
        QCOMPARE(copy.has_value(), !time.isEmpty());
        if (!copy)
            return;
        QCOMPARE(copy->time.toString(QStringLiteral("yyyy-MM-dd HH:mm")), time);
        QCOMPARE(copy->reason, reason);
        const int serial = name.endsWith(QStringLiteral("_2.bak")) ? 2 : 1;
        QCOMPARE(AutomaticBackups::fileName(copy->time, reason, serial), name);
    }

    void rotation_data() {
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("removed");
        const QDate today(2026, 12, 25);
        QTest::newRow("twenty copies stay") << daily(today, 20) << today << QStringList();
        // The 21st and older go, except the newest of November, which its month keeps.
        QStringList november = daily({2026, 11, 30}, 3);
        QTest::newRow("beyond twenty") << daily(today, 20) + november << today
                                       << QStringList{"2026-11-28 12:00 退出时", "2026-11-29 12:00 退出时"};
        // A copy a month for three years and twenty recent ones: the months of the last two years
        // keep their copy, older months lose theirs.
        QStringList monthly;
        for (int i = 1; i <= 36; ++i)
            monthly << QDate(2026, 11, 15).addMonths(-i + 1).toString(QStringLiteral("yyyy-MM-dd")) +
                           QStringLiteral(" 09:00 退出时");
        QStringList older;
        for (int i = 23; i <= 35; ++i)
            older << QDate(2026, 11, 15).addMonths(-i).toString(QStringLiteral("yyyy-MM-dd")) +
                         QStringLiteral(" 09:00 退出时");
        older.sort();
        QTest::newRow("a copy per month for two years") << daily(today, 20) + monthly << today << older;
        // Copies before a closing stay for twelve months even when their month keeps a later copy.
        const QStringList closings{"2026-01-31 17:00 结账前", "2026-01-31 18:00 退出时",
                                   "2025-11-30 17:00 结账前", "2025-11-30 18:00 退出时"};
        QTest::newRow("closings of the last year")
            << daily(today, 20) + closings << today << QStringList{"2025-11-30 17:00 结账前"};
        QTest::newRow("nothing to rotate") << QStringList() << today << QStringList();
    }
    void rotation() {
        QFETCH(QStringList, copies);
        QFETCH(QDate, today);
        QFETCH(QStringList, removed);
        QCOMPARE(removedOf(copies, today), removed);
    }

    // A copy opens as the books; a second in the same minute does not replace the first; rotation
    // removes only copies of its own naming.
    void aCopyIsWrittenBesideOtherFiles() {
        TempDatabase t;
        t.exec("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '收到货款')");
        const QString folder = AutomaticBackups::defaultFolder(t.path());
        QCOMPARE(QFileInfo(folder).fileName(), QStringLiteral("备份"));
        QVERIFY(QDir().mkpath(folder));
        QStringList untouched{"notes.txt", "tolm_cvDB.mdb", "old.bak"};
        for (const QString& name : untouched) {
            QFile f(QDir(folder).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Thirty old copies of our naming, from last year.
        for (const QString& d : daily({2025, 6, 30}, 30)) {
            QFile f(QDir(folder).filePath(copiesOf({d}).first().fileName));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        auto db = t.open();
        const QString first =
            AutomaticBackups::take(*db, folder, at("2026-12-13 18:05"), QStringLiteral("结账前"));
        const QString second =
            AutomaticBackups::take(*db, folder, at("2026-12-13 18:05"), QStringLiteral("结账前"));
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("2026-12-13_1805_结账前.bak"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("2026-12-13_1805_结账前_2.bak"));
        auto copy = Database::open(second);
        Statement st = copy->prepare(QStringLiteral("SELECT Fname FROM Tdesc"));
        QVERIFY(st.step());
        QCOMPARE(st.text(0), QStringLiteral("收到货款"));
        for (const QString& name : untouched)
            QVERIFY2(QFileInfo::exists(QDir(folder).filePath(name)), qPrintable(name));
        // Twenty newest (our two and eighteen of June 2025) and June's newest, which it is: 20 in all.
        const QList<AutomaticBackups::Copy> kept = AutomaticBackups::list(folder);
        QCOMPARE(kept.size(), AutomaticBackups::KeptLatest);
        QCOMPARE(kept.first().fileName, QStringLiteral("2026-12-13_1805_结账前_2.bak"));
        QVERIFY(kept.first().size > 0);
    }

    // A folder that cannot be made is a clear error, and nothing is removed.
    void aFolderThatCannotBeMadeIsRefused() {
        TempDatabase t;
        QFile blocker(QDir(t.folder()).filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        auto db = t.open();
        try {
            AutomaticBackups::take(*db, blocker.fileName() + "/备份", at("2026-12-13 18:05"), "退出时");
            QFAIL("no error");
        } catch (const TesvorError& e) {
            QVERIFY2(e.message().contains("无法建立备份文件夹"), qPrintable(e.message()));
        }
    }

    void theFolderIsKeptInTheSettings() {
        TempDatabase t;
        auto db = t.open();
        QCOMPARE(AutomaticBackups::folder(*db, t.path()), QDir(t.folder()).filePath("备份"));
        AutomaticBackups::setFolder(*db, "/mnt/备份盘/账簿/");
        QCOMPARE(AutomaticBackups::folder(*db, t.path()), QStringLiteral("/mnt/备份盘/账簿"));
        AutomaticBackups::setFolder(*db, "/mnt/other");
        QCOMPARE(AutomaticBackups::folder(*db, t.path()), QStringLiteral("/mnt/other"));
        AutomaticBackups::setFolder(*db, "  ");
        QCOMPARE(AutomaticBackups::folder(*db, t.path()), QDir(t.folder()).filePath("备份"));
    }

    // Before an operation a copy is kept at once; at the end only after a change to the books (the
    // reports' work tables do not count), and a copy resets that.
    void theProgramKeepsCopiesWhenItShould() {
        TempDatabase t;
        TJdm jdm;
        FakePrompt prompt;
        jdm.connect(t.path());
        ProgramBackups backups(jdm, prompt);
        backups.followChanges();
        const QString folder = AutomaticBackups::defaultFolder(t.path());
        backups.atExit();
        QCOMPARE(AutomaticBackups::list(folder).size(), 0);
        jdm.db().execute(QStringLiteral("INSERT INTO Tdaybal (Faccname) VALUES ('现金')"));
        backups.atExit();
        QCOMPARE(AutomaticBackups::list(folder).size(), 0);
        backups.before(QStringLiteral("结账前"));
        QCOMPARE(AutomaticBackups::list(folder).size(), 1);
        QCOMPARE(AutomaticBackups::list(folder).first().reason, QStringLiteral("结账前"));
        jdm.db().execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '收到货款')"));
        backups.atExit();
        QStringList reasons;
        for (const AutomaticBackups::Copy& c : AutomaticBackups::list(folder))
            reasons << c.reason;
        reasons.sort();
        QVERIFY2(prompt.said.isEmpty(), qPrintable(prompt.said.join(u'|')));
        QCOMPARE(reasons, (QStringList{"结账前", "退出时"}));
    }

    // A copy that fails is logged each time, shown once, and stops nothing.
    void aFailureIsShownOnceAndLogged() {
        TempDatabase t;
        TJdm jdm;
        FakePrompt prompt;
        jdm.connect(t.path());
        QFile blocker(QDir(t.folder()).filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        AutomaticBackups::setFolder(jdm.db(), blocker.fileName() + "/备份");
        ProgramBackups backups(jdm, prompt);
        backups.before(QStringLiteral("结账前"));
        backups.before(QStringLiteral("撤消结账前"));
        QCOMPARE(prompt.said.size(), 1);
        QVERIFY2(prompt.said.first().startsWith("系统提示：自动备份失败，工作照常进行。"),
                 qPrintable(prompt.said.first()));
        QFile log(ProgramLog(t.folder()).filePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        QVERIFY2(logged.contains("自动备份（结账前）失败") && logged.contains("自动备份（撤消结账前）失败"),
                 qPrintable(logged));
    }

    // The copies newest first with reason and size; the folder changed and set back; a copy or
    // another file chosen; nothing chosen without a row.
    void theRestoreDialogListsAndChooses() {
        TempDatabase t;
        TJdm jdm;
        FakePrompt prompt;
        jdm.connect(t.path());
        const QString standard = AutomaticBackups::defaultFolder(t.path());
        AutomaticBackups::take(jdm.db(), standard, at("2026-12-01 09:00"), "启用前");
        AutomaticBackups::take(jdm.db(), standard, at("2026-12-13 18:05"), "结账前");
        const auto rowsOf = [](TJrestore_frm& d) {
            auto* table = d.findChild<QTableWidget*>("copies");
            QStringList rows;
            for (int r = 0; r < table->rowCount(); ++r)
                rows << table->item(r, 0)->text() + u' ' + table->item(r, 1)->text();
            return rows;
        };
        {
            TJrestore_frm d(jdm, prompt, t.path(), nullptr);
            QCOMPARE(d.findChild<QLineEdit*>("folderedit")->text(), QDir::toNativeSeparators(standard));
            QCOMPARE(rowsOf(d), (QStringList{"2026-12-13 18:05 结账前", "2026-12-01 09:00 启用前"}));
            QVERIFY(d.findChild<QTableWidget*>("copies")->item(0, 2)->text().endsWith("B"));
            QTemporaryDir other;
            prompt.folderNames.enqueue(other.path());
            d.findChild<QPushButton*>("folderbtn")->click();
            QCOMPARE(AutomaticBackups::folder(jdm.db(), t.path()), other.path());
            QCOMPARE(rowsOf(d), QStringList());
            d.findChild<QPushButton*>("restorebtn")->click();
            QCOMPARE(prompt.said, QStringList{"系统提示：请先选中一个备份！"});
            QVERIFY(d.chosen().isEmpty());
            d.findChild<QPushButton*>("defaultbtn")->click();
            QCOMPARE(AutomaticBackups::folder(jdm.db(), t.path()), standard);
            d.findChild<QTableWidget*>("copies")->selectRow(1);
            d.findChild<QPushButton*>("restorebtn")->click();
            QCOMPARE(d.chosen(), QDir(standard).filePath("2026-12-01_0900_启用前.bak"));
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        TJrestore_frm d(jdm, prompt, t.path(), nullptr);
        prompt.fileNames.enqueue("/media/u盘/旧账.mdb");
        d.findChild<QPushButton*>("filebtn")->click();
        QCOMPARE(d.chosen(), QStringLiteral("/media/u盘/旧账.mdb"));
    }
};

TESVOR_TEST_MAIN(TestAutomaticBackups)
#include "test_automatic_backups.moc"
