// The main window's maintenance items as wired by the program: "数据备份" copies the file the
// program has open, and "数据压缩" closes the open windows, so their statements let the
// connection go, before it compacts the file and ends the program.
#include "app/Navigation.h"
#include "app/ReportComponents.h"
#include "core/Jmain.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"
#include "data/Jdm.h"
#include "support/FakePlatform.h"
#include "support/FakePrompt.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "widgets/AppContext.h"
#include "widgets/NavigationBar.h"

#include <QMdiArea>
#include <QToolButton>

namespace {
// Signed in as the program is: the report components hold the organization profile on the
// connection, as they do after every sign-in.
struct SignedInProgram {
    TempDatabase file;
    TJdm jdm;
    FakePrompt prompt;
    FakePlatform platform{file.folder()};
    ReportComponents reports{prompt, platform};
    AppContext context{jdm, prompt, platform, reports.rep(), reports.billRep()};
    TJmain_frm main{jdm, prompt, platform};

    SignedInProgram() {
        // More accounts than a list fetches at once, so the open list keeps its statement running.
        file.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                           "INSERT INTO Taccount (Fnumb, Fname, Ftype) "
                           "SELECT 'A' || i, '账户 ' || i, '现金' FROM n"));
        jdm.connect(file.path());
        jdm.context().signedIn = true;
        reports.signedIn(jdm);
        connectNavigation(main, context);
    }
    void click(const char* item) { main.navigation()->item(QString::fromLatin1(item))->click(); }
};
} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void backupItemCopiesTheOpenDatabase() {
        SignedInProgram p;
        QTemporaryDir out;
        p.prompt.fileNames.enqueue(out.filePath(QStringLiteral("backup.mdb")));
        p.click("backitem");
        QCOMPARE(p.prompt.asked, QStringList{"All Access Files(*.mdb)|*.mdb (*.mdb)|2024-5-1tolm_cvdb.mdb"});
        QCOMPARE(p.prompt.said, QStringList{"系统提示：数据备份成功！"});
        QCOMPARE(DatabaseContents::rowCounts(*Database::open(out.filePath(QStringLiteral("backup.mdb"))))
                     .value(QStringLiteral("Taccount")),
                 qint64(3000));
    }

    void compactionItemClosesTheWindowsFirst() {
        SignedInProgram p;
        p.click("accountitem");
        QCOMPARE(p.main.mdiArea()->subWindowList().size(), 1);
        p.prompt.answers.enqueue(true);
        p.click("compitem");
        QCOMPARE(p.prompt.said, QStringList{"系统提示：数据库压缩成功,请重新开启系统!！"});
        QCOMPARE(p.platform.terminated, 1);
        QCOMPARE(p.main.mdiArea()->subWindowList().size(), 0);
    }
};

TESVOR_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
