// Child windows in the main window's area: a size fit to work in when cascaded, the last size the
// person gave a window back when it opens again, and the open windows listed in a menu.
#include "support/TestMain.h"
#include "widgets/ListWindow.h"
#include "widgets/MdiChildren.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTreeView>

namespace {
class JournalWindow : public ListWindow {
    Q_OBJECT
public:
    JournalWindow()
        : ListWindow(QStringLiteral("日记账")) {
        for (const char* name : {"查询", "导出", "预览", "打印"})
            addButton(QString::fromUtf8(name), QString::fromUtf8(name), IconKind::Text);
        addExitButton();
        setView(new QTreeView(this));
    }
};

class FundWindow : public ListWindow {
    Q_OBJECT
public:
    FundWindow()
        : ListWindow(QStringLiteral("资金报表")) {
        setView(new QTreeView(this));
    }
};

struct Area {
    Area() {
        area.resize(1300, 850);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
    }
    template <typename Window> QMdiSubWindow* open() {
        QWidget* window = MdiChildren::open(area, Window::staticMetaObject, [] { return new Window; });
        return qobject_cast<QMdiSubWindow*>(window->parentWidget());
    }
    QMdiArea area;
};
} // namespace

class ListWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cascadedWindowsStayLargeEnoughToWorkIn() {
        Area a;
        QMdiSubWindow* journal = a.open<JournalWindow>();
        QVERIFY(journal->isMaximized());
        QMdiSubWindow* fund = a.open<FundWindow>();
        a.area.cascadeSubWindows();
        for (QMdiSubWindow* sub : {journal, fund}) {
            const QWidget* window = sub->widget();
            QVERIFY2(window->width() >= 480 && window->height() >= 320,
                     qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
        }
        // The whole toolbar shows: every button of the journal is inside the window.
        const auto* exit = journal->widget()->findChild<QWidget*>("exitbtn");
        QVERIFY(exit->mapTo(journal->widget(), QPoint(exit->width(), 0)).x() <= journal->widget()->width());
    }

    void lastSizeComesBackWhenTheWindowOpensAgain() {
        {
            Area a;
            QMdiSubWindow* sub = a.open<JournalWindow>();
            sub->showNormal();
            sub->resize(760, 520);
            QTRY_COMPARE(sub->size(), QSize(760, 520));
            sub->showMaximized(); // closed while maximized: the normal size is what counts
            sub->close();
        }
        Area a;
        QMdiSubWindow* again = a.open<JournalWindow>();
        QVERIFY(again->isMaximized()); // child windows open maximized, as always
        again->showNormal();
        QCOMPARE(again->size(), QSize(760, 520));
        // Another window keeps its own size.
        QMdiSubWindow* fund = a.open<FundWindow>();
        fund->showNormal();
        QVERIFY(fund->size() != QSize(760, 520));
    }

    void menuListsTheOpenWindows() {
        Area a;
        QMdiSubWindow* journal = a.open<JournalWindow>();
        QMdiSubWindow* fund = a.open<FundWindow>();
        QMenu menu;
        menu.addAction("层叠窗口");
        const auto entries = [&] {
            QStringList texts;
            for (QAction* action : menu.actions())
                texts << (action->isSeparator() ? "|" : action->text() + (action->isChecked() ? "*" : ""));
            return texts;
        };
        MdiChildren::listWindows(menu, a.area);
        QCOMPARE(entries(), (QStringList{"层叠窗口", "|", "&1 日记账", "&2 资金报表*"}));

        journal->showMinimized();
        menu.actions()[2]->trigger();
        QCOMPARE(a.area.activeSubWindow(), journal);
        QVERIFY(!journal->isMinimized());

        fund->close();
        QTRY_COMPARE(a.area.subWindowList().size(), 1);
        MdiChildren::listWindows(menu, a.area);
        QCOMPARE(entries(), (QStringList{"层叠窗口", "|", "&1 日记账*"}));
        journal->close();
        QTRY_VERIFY(a.area.subWindowList().isEmpty());
        MdiChildren::listWindows(menu, a.area);
        QCOMPARE(entries(), QStringList{"层叠窗口"});
    }
};

TESVOR_TEST_MAIN(ListWindowTest)
#include "test_widgets_list_window.moc"
