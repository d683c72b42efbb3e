#include "core/ui/Jmain.h"
#include "data/DeliveredDatabase.h"
#include "data/Jdm.h"
#include "data/Statement.h"
#include "support/FakePlatform.h"
#include "support/FakePrompt.h"
#include "support/ModalDriver.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "widgets/NavigationBar.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>

namespace {
// Two distinct child window classes for the one-instance routine.
class FirstChild : public QWidget {
    Q_OBJECT
};
class SecondChild : public QWidget {
    Q_OBJECT
};
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void layout() {
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        TJmain_frm w(jdm, prompt, platform);
        QCOMPARE(w.windowTitle(), QStringLiteral("Tesvor"));
        QStringList menus;
        for (QAction* a : w.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, (QStringList{"系统", "窗口", "帮助"}));
        QCOMPARE(w.navigation()->count(), 3);
        QCOMPARE(w.navigation()->itemText(0), QStringLiteral("日常事务"));
        QCOMPARE(w.navigation()->currentIndex(), 0);
        QCOMPARE(w.navigation()->item(QStringLiteral("accdetitem"))->text(), QStringLiteral("日  记  账"));
        QCOMPARE(w.navigation()->item(QStringLiteral("venderitem"))->text(), QStringLiteral("供  应  商"));
        QCOMPARE(w.statusText(0), QStringLiteral("Version: " TESVOR_EXPECTED_VERSION));
        QCOMPARE(w.statusText(1), QStringLiteral("登录用户"));
        QCOMPARE(w.statusText(3), QStringLiteral("期间"));
        QCOMPARE(w.statusText(5), QStringLiteral("使用单位"));
        QVERIFY(!jdm.context().signedIn);
    }

    // The last panel says which books are open, a server's without its password.
    void statusBarNamesTheStore_data() {
        QTest::addColumn<QString>("store"); // empty: the delivered file in the program's folder
        QTest::addColumn<QString>("shown");
        QTest::newRow("the delivered file") << ""
                                            << "本地文件 /opt/tesvor/tolm_cvDB.mdb";
        QTest::newRow("a file named in the configuration") << "/srv/books/a.mdb"
                                                           << "本地文件 /srv/books/a.mdb";
        QTest::newRow("a server") << "postgresql://tesvor:s3cret@db.example:5433/books?sslmode=require"
                                  << "服务器 db.example:5433/books";
    }
    void statusBarNamesTheStore() {
        QFETCH(QString, store);
        QFETCH(QString, shown);
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform(QStringLiteral("/opt/tesvor"));
        if (!store.isEmpty())
            platform.books = StoreAddress::fromText(store);
        TJmain_frm w(jdm, prompt, platform);
        QCOMPARE(w.statusText(TJmain_frm::StorePanel), shown);
    }

    void signInFillsStatusBarAndNavigation() {
        TempDatabase t;
        t.exec(QStringLiteral("INSERT INTO Tsystem (Faccyea, Faccmon, Fsysini) VALUES (2024, 5, 1)"));
        t.exec(QStringLiteral("INSERT INTO Tcorp (Fname) VALUES ('兴业公司')"));
        t.exec(QStringLiteral("UPDATE Tuser SET Fsetacc = 0, Fvender = 0, Fbankrec = 0"));
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform(t.folder());
        TJmain_frm w(jdm, prompt, platform);
        w.show();
        ModalDriver::whenShown(
            [](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("logbtn"))->click(); });
        w.ensureSignedIn();
        QVERIFY(jdm.context().signedIn);
        QCOMPARE(platform.terminated, 0);
        QCOMPARE(w.statusText(2), QStringLiteral("SA"));
        QCOMPARE(w.statusText(4), QStringLiteral("2024年5"));
        QCOMPARE(w.statusText(6), QStringLiteral("兴业公司"));
        const NavigationBar* nav = w.navigation();
        QVERIFY(nav->item(QStringLiteral("setaccitem"))->isHidden());
        QVERIFY(nav->item(QStringLiteral("cansetaccitem"))->isHidden());
        QVERIFY(nav->item(QStringLiteral("venderitem"))->isHidden());
        // The fund reports' right does not bring bank reconciliation with it.
        QVERIFY(nav->item(QStringLiteral("bankrecitem"))->isHidden());
        QVERIFY(!nav->item(QStringLiteral("daybalitem"))->isHidden());
        QVERIFY(nav->item(QStringLiteral("sysiniitem"))->isHidden()); // books started
        QVERIFY(!nav->item(QStringLiteral("accountitem"))->isHidden());
        for (const char* always : {"billbinitem", "backitem", "compitem", "regitem"})
            QVERIFY(!nav->item(QString::fromLatin1(always))->isHidden());
        // Rights changed now count only at the next sign-in.
        t.exec(QStringLiteral("UPDATE Tuser SET Faccount = 0"));
        QVERIFY(!nav->item(QStringLiteral("accountitem"))->isHidden());
    }

    void cancelledSignInEndsTheProgram_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }
    void cancelledSignInEndsTheProgram() {
        QFETCH(bool, closeBox);
        TempDatabase t;
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform(t.folder());
        TJmain_frm w(jdm, prompt, platform);
        ModalDriver::whenShown([closeBox](QWidget* d) {
            if (closeBox)
                d->close();
            else
                d->findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
        });
        w.ensureSignedIn();
        QCOMPARE(platform.terminated, 1);
        w.ensureSignedIn(); // a later activation does not ask again: the program is ending
        QCOMPARE(platform.terminated, 1);
    }

    void damagedDatabaseNeverSignsInHalfway() {
        TempDatabase t;
        int root = 0;
        int pageSize = 0;
        {
            auto db = t.open();
            Statement st =
                db->prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Tuser'"));
            QVERIFY(st.step());
            root = int(st.integer(0));
            Statement size = db->prepare(QStringLiteral("PRAGMA page_size"));
            QVERIFY(size.step());
            pageSize = int(size.integer(0));
        }
        QVERIFY(root > 1);
        QFile f(t.path());
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(qint64(root - 1) * pageSize + pageSize / 2);
        f.write(QByteArray(32, '\x55'));
        f.close();

        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform(t.folder());
        TJmain_frm w(jdm, prompt, platform);
        ModalDriver::whenShown([](QWidget* d) {
            d->findChild<QPushButton*>(QStringLiteral("logbtn"))->click();
            d->findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
        });
        w.ensureSignedIn();
        QCOMPARE(prompt.said, QStringList{QStringLiteral("系统提示:数据库连接失败!")});
        QVERIFY(!jdm.context().signedIn);
        QCOMPARE(platform.terminated, 1);
    }

    void closingWithChildWindowsAsksNothing() {
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        TJmain_frm w(jdm, prompt, platform);
        jdm.context().signedIn = true;
        w.show();
        w.openChild(FirstChild::staticMetaObject, [] { return new FirstChild; });
        QVERIFY(w.close());
        QVERIFY(prompt.asked.isEmpty());
        QVERIFY(prompt.said.isEmpty());
    }

    void oneWindowPerClass() {
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        TJmain_frm w(jdm, prompt, platform);
        jdm.context().signedIn = true; // this test is about the child windows, not sign-in
        w.show();
        QAction* cascade = nullptr;
        for (QAction* a : w.menuBar()->actions()[1]->menu()->actions())
            if (a->text() == QStringLiteral("层叠窗口"))
                cascade = a;
        QVERIFY(!cascade->isEnabled());

        int made = 0;
        auto first = [&] {
            ++made;
            auto* c = new FirstChild;
            c->setObjectName(QStringLiteral("state%1").arg(made));
            return c;
        };
        QWidget* a = w.openChild(FirstChild::staticMetaObject, first);
        QVERIFY(cascade->isEnabled());
        QWidget* b = w.openChild(FirstChild::staticMetaObject, first);
        QCOMPARE(a, b);
        QCOMPARE(made, 1);
        QWidget* other = w.openChild(SecondChild::staticMetaObject, [] { return new SecondChild; });
        QVERIFY(other != a);
        QCOMPARE(w.mdiArea()->subWindowList().size(), 2);

        auto* sub = qobject_cast<QMdiSubWindow*>(a->parentWidget());
        w.mdiArea()->setActiveSubWindow(sub); // a person minimizes the window in front
        sub->showMinimized();
        QVERIFY(sub->isMinimized());
        QCOMPARE(w.openChild(FirstChild::staticMetaObject, first), a);
        QVERIFY(!sub->isMinimized());
        QCOMPARE(w.mdiArea()->activeSubWindow(), sub);

        sub->close();
        QTRY_COMPARE(w.mdiArea()->subWindowList().size(), 1);
        QWidget* fresh = w.openChild(FirstChild::staticMetaObject, first);
        QCOMPARE(made, 2);
        QCOMPARE(fresh->objectName(), QStringLiteral("state2"));

        for (QMdiSubWindow* s : w.mdiArea()->subWindowList())
            s->close();
        QTRY_VERIFY(!cascade->isEnabled());
    }

    // The window menu ends with the open child windows, numbered for the keyboard; Alt and a
    // menu's letter open the menus, whose captions stay as they are.
    void windowMenuListsOpenWindowsAndAltOpensMenus() {
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        TJmain_frm w(jdm, prompt, platform);
        jdm.context().signedIn = true;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.openChild(FirstChild::staticMetaObject, [] {
            auto* c = new FirstChild;
            c->setWindowTitle("账户设置");
            return c;
        });
        w.openChild(SecondChild::staticMetaObject, [] {
            auto* c = new SecondChild;
            c->setWindowTitle("客户档案");
            return c;
        });
        const QList<QAction*> menus = w.menuBar()->actions();
        QMenu* windows = menus[1]->menu();
        QTest::keyClick(&w, Qt::Key_W, Qt::AltModifier);
        QTRY_VERIFY(windows->isVisible());
        QStringList texts;
        for (QAction* a : windows->actions())
            texts << (a->isSeparator() ? "|" : a->text() + (a->isChecked() ? "*" : ""));
        QCOMPARE(texts, (QStringList{"层叠窗口", "|", "横排窗口", "竖排窗口", "|", "最小化窗口", "|",
                                     "&1 账户设置", "&2 客户档案*"}));
        windows->actions()[7]->trigger();
        QCOMPARE(w.mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("账户设置"));
        windows->close();
        QTRY_VERIFY(!windows->isVisible());

        for (const auto& [key, menu] : {std::pair{Qt::Key_S, 0}, std::pair{Qt::Key_H, 2}}) {
            QTest::keyClick(&w, key, Qt::AltModifier);
            QTRY_VERIFY(menus[menu]->menu()->isVisible());
            menus[menu]->menu()->close();
            QTRY_VERIFY(!menus[menu]->menu()->isVisible());
        }
        QCOMPARE(menus[0]->text(), QStringLiteral("系统"));
        QCOMPARE(menus[1]->text(), QStringLiteral("窗口"));
        QCOMPARE(menus[2]->text(), QStringLiteral("帮助"));
    }

    void linksGoToTheDesktop() {
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        TJmain_frm w(jdm, prompt, platform);
        auto* bar = w.findChild<QToolBar*>(QStringLiteral("toolbar"));
        for (QAction* a : bar->actions())
            if (QStringList{"主页", "邮件", "QQ咨询"}.contains(a->text()))
                a->trigger();
        QCOMPARE(platform.opened.size(), 3);
        QCOMPARE(platform.opened[1].scheme(), QStringLiteral("mailto"));
        QVERIFY(prompt.said.isEmpty());
    }

    void linkWithoutAProgramSaysWhereToGo_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("said");
        QTest::newRow("主页") << "主页"
                              << "系统提示：没有找到浏览器，请手动访问 https://tesvor.example/ ！";
        QTest::newRow("邮件") << "邮件"
                              << "系统提示：没有找到邮件程序，请发送邮件到 support@tesvor.example ！";
        QTest::newRow("QQ咨询")
            << "QQ咨询"
            << "系统提示：没有找到浏览器，请手动打开QQ咨询 https://tesvor.example/chat ！";
    }
    void linkWithoutAProgramSaysWhereToGo() {
        QFETCH(QString, button);
        QFETCH(QString, said);
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        platform.linksOpen = false;
        TJmain_frm w(jdm, prompt, platform);
        for (QAction* a : w.findChild<QToolBar*>(QStringLiteral("toolbar"))->actions())
            if (a->text() == button)
                a->trigger();
        QCOMPARE(platform.opened.size(), 1);
        QCOMPARE(prompt.said, QStringList{said});
    }

    // A click on an item always answers: its window, or why there is none yet.
    void itemWithoutWindowSaysSo_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("hasAction");
        QTest::addColumn<QString>("said");
        QTest::newRow("fund report, not there yet")
            << "accbalitem" << false << "系统提示：“资金报表”功能尚在开发中，暂不能使用！";
        QTest::newRow("bank forms, not there yet")
            << "banbillitem" << false << "系统提示：“银行单据”功能尚在开发中，暂不能使用！";
        QTest::newRow("receipts, wired") << "recbillitem" << true << "";
    }
    void itemWithoutWindowSaysSo() {
        QFETCH(QString, item);
        QFETCH(bool, hasAction);
        QFETCH(QString, said);
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        TJmain_frm w(jdm, prompt, platform);
        int ran = 0;
        if (hasAction)
            w.setItemAction(item, [&ran] { ++ran; });
        w.navigation()->item(item)->click();
        QCOMPARE(ran, hasAction ? 1 : 0);
        QCOMPARE(prompt.said, said.isEmpty() ? QStringList() : QStringList{said});
    }

    // An action for a name the navigation lacks would never run; it is refused with the name.
    void misspelledItemCannotBeWired() {
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        TJmain_frm w(jdm, prompt, platform);
        try {
            w.setItemAction("recbilitem", [] {});
            QFAIL("a misspelled item was wired");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("导航中没有 recbilitem"));
        }
    }

    void hintsNeverCoverTheStatusPanels() {
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        TJmain_frm w(jdm, prompt, platform);
        w.resize(1200, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QAction* cascade = nullptr;
        for (QAction* a : w.menuBar()->actions()[1]->menu()->actions())
            if (a->text() == QStringLiteral("层叠窗口"))
                cascade = a;
        cascade->showStatusText(&w); // what hovering over the menu item does
        auto* hint = w.findChild<QLabel*>(QStringLiteral("sbhint"));
        QCOMPARE(hint->text(), QStringLiteral("Cascade"));
        int left = -1;
        for (int i = 0; i < TJmain_frm::StatusPanels; ++i) {
            auto* panel = w.findChild<QLabel*>(QStringLiteral("sbpanel%1").arg(i));
            QVERIFY2(panel->isVisible(), qPrintable(panel->objectName()));
            QVERIFY2(panel->x() > left, "the panels keep their order from the left");
            left = panel->x();
        }
        QVERIFY(hint->x() > left);
        QCOMPARE(w.statusText(0), QStringLiteral("Version: " TESVOR_EXPECTED_VERSION));
        QCOMPARE(w.statusText(5), QStringLiteral("使用单位"));
    }

    void everyNavigationItemHasItsOwnIcon() {
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        TJmain_frm w(jdm, prompt, platform);
        const QList<QToolButton*> items =
            w.navigation()->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("item$")));
        QCOMPARE(items.size(), 26);
        QHash<QString, QString> seen; // the picture's bytes, and the item that showed it first
        for (QToolButton* item : items) {
            const QImage picture = item->icon().pixmap(32, 32).toImage();
            const QString key = QString::fromLatin1(
                QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes())
                    .toBase64());
            QVERIFY2(!seen.contains(key), qPrintable(item->text() + u'/' + seen.value(key)));
            seen.insert(key, item->text());
        }
    }
};

TESVOR_TEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
