// The main window's items as wired by the program: the master-data and users items open their
// windows, "软件注册" shows a saved name in the status bar at once, "数据备份" copies the file the
// program has open, and "数据压缩" closes the open windows, so their statements let the
// connection go, before it compacts the file and ends the program.
#include "app/Navigation.h"
#include "app/ReportComponents.h"
#include "core/ui/Jmain.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"
#include "data/Jdm.h"
#include "support/FakeBackupMoments.h"
#include "support/FakePlatform.h"
#include "support/FakePrompt.h"
#include "support/ModalDriver.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "widgets/AppContext.h"
#include "widgets/NavigationBar.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

namespace {
// Signed in as the program is: the report components hold the organization profile on the
// connection, as they do after every sign-in.
struct SignedInProgram {
    // Members are built in declaration order. platform needs file's folder, and context needs jdm,
    // prompt, platform, the report components and backups, so this order must not change.
    TempDatabase file;
    TJdm jdm;
    FakePrompt prompt;
    FakePlatform platform{file.folder()};
    ReportComponents reports{prompt, platform};
    FakeBackupMoments backups;
    AppContext context{jdm, prompt, platform, reports.rep(), reports.billRep(), backups};
    TJmain_frm main{jdm, prompt, platform};

    SignedInProgram() {
        // More accounts than a list fetches at once, so the open list keeps its statement running.
        file.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                           "INSERT INTO Taccount (Fnumb, Fname, Ftype) "
                           "SELECT 'A' || i, '账户 ' || i, '现金' FROM n"));
        jdm.connect(file.path());
        // The program's sign-in is reproduced by hand: connect, mark signed in, load the report
        // components, and only then wire the items.
        jdm.context().signedIn = true;
        reports.signedIn(jdm);
        connectNavigation(main, context);
    }
    // Items are found by their object names, the same names the data rows use.
    void click(const char* item) { main.navigation()->item(QString::fromLatin1(item))->click(); }
};
} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void itemsOpenTheirWindows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("className");
        QTest::newRow("accounts") << "accountitem"
                                  << "TJaccount_frm";
        QTest::newRow("bank forms") << "banbillitem"
                                    << "TJbankbill_frm";
        QTest::newRow("vendors") << "venderitem"
                                 << "TJvender_frm";
        QTest::newRow("clients") << "clientitem"
                                 << "TJclient_frm";
        QTest::newRow("descriptions") << "descitem"
                                      << "TJdesc_frm";
        QTest::newRow("users") << "usemanitem"
                               << "TJuser_frm";
        QTest::newRow("audit trail") << "audititem"
                                     << "TJaudit_frm";
        QTest::newRow("receipts") << "recbillitem"
                                  << "TJrecbill_frm";
        QTest::newRow("payments") << "paybillitem"
                                  << "TJpaybill_frm";
        QTest::newRow("journal") << "accdetitem"
                                 << "TJtempaccdet_frm";
        QTest::newRow("opening balances") << "sysiniitem"
                                          << "TJsysini_frm";
        QTest::newRow("receipt details") << "recdetitem"
                                         << "TJrecdet_frm";
        QTest::newRow("payment details") << "paydetitem"
                                         << "TJpaydet_frm";
        QTest::newRow("fund report") << "accbalitem"
                                     << "TJaccbal_frm";
        QTest::newRow("daily fund report") << "daybalitem"
                                           << "TJdaybal_frm";
        QTest::newRow("bank reconciliation") << "bankrecitem"
                                             << "TJbankrec_frm";
        QTest::newRow("recycle bin") << "billbinitem"
                                     << "TJbillbin_frm";
    }
    void itemsOpenTheirWindows() {
        QFETCH(QString, item);
        QFETCH(QString, className);
        SignedInProgram p;
        p.click(qPrintable(item));
        p.click(qPrintable(item)); // a second click brings the same window forward
        // Exactly one subwindow exists after two clicks, and it is the expected class, checked by
        // its meta-object name.
        QCOMPARE(p.main.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(p.main.mdiArea()->subWindowList().first()->widget()->metaObject()->className(),
                 className.toLatin1());
    }

    void savedProfileShowsInTheStatusBar() {
        SignedInProgram p;
        // The handler is registered before the click, because the registration dialog is modal and
        // the handler fills it in and saves it while it is shown.
        ModalDriver::whenShown([](QWidget* d) {
            d->findChild<QLineEdit*>("name")->setText("宏达机械厂");
            d->findChild<QLineEdit*>("shoname")->setText("宏达");
            d->findChild<QPushButton*>("savbtn")->click();
        });
        p.click("regitem");
        // Slot 6 of the status bar shows the full name as soon as it is saved, with no restart.
        // The short name is stored in Tcorp.
        QCOMPARE(p.main.statusText(6), QStringLiteral("宏达机械厂"));
        QCOMPARE(p.file.scalar("SELECT Fshonam FROM Tcorp").toString(), QStringLiteral("宏达"));
    }

    void backupItemCopiesTheOpenDatabase() {
        SignedInProgram p;
        QTemporaryDir out;
        // The queued name answers the save dialog. asked records the filter and suggested name
        // that the program offered.
        p.prompt.fileNames.enqueue(out.filePath(QStringLiteral("backup.mdb")));
        p.click("backitem");
        QCOMPARE(p.prompt.asked, QStringList{"All Access Files(*.mdb)|2024-5-1tolm_cvdb.mdb"});
        QCOMPARE(p.prompt.said, QStringList{"系统提示：数据备份成功！"});
        // The copy holds all 3000 accounts, so it is the open file, not an empty one.
        QCOMPARE(DatabaseContents::rowCounts(*Database::open(out.filePath(QStringLiteral("backup.mdb"))))
                     .value(QStringLiteral("Taccount")),
                 qint64(3000));
    }

    void compactionItemClosesTheWindowsFirst() {
        SignedInProgram p;
        p.click("accountitem");
        QCOMPARE(p.main.mdiArea()->subWindowList().size(), 1);
        // The queued true confirms the compaction question.
        p.prompt.answers.enqueue(true);
        p.click("compitem");
        QCOMPARE(p.prompt.said, QStringList{"系统提示：数据库压缩成功,请重新开启系统!！"});
        // The fake platform records one termination instead of ending the test process. The open
        // account window is gone by the time the file is compacted.
        QCOMPARE(p.platform.terminated, 1);
        QCOMPARE(p.main.mdiArea()->subWindowList().size(), 0);
    }
};

TESVOR_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
