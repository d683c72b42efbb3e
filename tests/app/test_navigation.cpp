// The navigation items of the master data and the system group open their windows, and a saved
// organization profile shows in the status bar at once.
#include "app/Navigation.h"
#include "core/Jmain.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/NavigationBar.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void itemsOpenTheirWindows_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("className");
        QTest::newRow("accounts") << "accountitem"
                                  << "TJaccount_frm";
        QTest::newRow("vendors") << "venderitem"
                                 << "TJvender_frm";
        QTest::newRow("clients") << "clientitem"
                                 << "TJclient_frm";
        QTest::newRow("descriptions") << "descitem"
                                      << "TJdesc_frm";
        QTest::newRow("users") << "usemanitem"
                               << "TJuser_frm";
    }
    void itemsOpenTheirWindows() {
        QFETCH(QString, item);
        QFETCH(QString, className);
        TestApp app;
        TJmain_frm main(app.jdm, app.prompt, app.platform);
        connectNavigation(main, app.context);
        main.navigation()->item(item)->click();
        main.navigation()->item(item)->click(); // a second click brings the same window forward
        QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(main.mdiArea()->subWindowList().first()->widget()->metaObject()->className(),
                 className.toLatin1());
    }

    void savedProfileShowsInTheStatusBar() {
        TestApp app;
        TJmain_frm main(app.jdm, app.prompt, app.platform);
        connectNavigation(main, app.context);
        ModalDriver::whenShown([](QWidget* d) {
            d->findChild<QLineEdit*>("name")->setText("宏达机械厂");
            d->findChild<QLineEdit*>("shoname")->setText("宏达");
            d->findChild<QPushButton*>("savbtn")->click();
        });
        main.navigation()->item("regitem")->click();
        QCOMPARE(main.statusText(6), QStringLiteral("宏达机械厂"));
        QCOMPARE(app.file.scalar("SELECT Fshonam FROM Tcorp").toString(), QStringLiteral("宏达"));
    }
};

TESVOR_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
