// The closing and reversal dialogs: their texts and controls, the confirmation, the bar, the
// messages and the end of the program, and the navigation items that open them.
#include "app/Navigation.h"
#include "core/ui/Jmain.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "period/ui/Jcansetacc.h"
#include "period/ui/Jsetacc.h"
#include "support/BookFixture.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/NavigationBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Books started in March 2024 with one receipt, signed in to March.
void startBooks(TestApp& app) {
    // BookFixture opens the same file the app uses, so the dialogs below read a book that was
    // already started; an empty verdict from StartBooks::start means the start went through.
    BookFixture book(app.file);
    book.addAccount("101", "现金");
    QVERIFY(!StartBooks::start(book.db(), {2024, 3}));
    book.receipt("101", {2024, 3, 9}, "10");
    // The context's period is set to March 2024, the month the start recorded, so the dialogs act
    // on the first period. The reversal test relies on this because it has no earlier month to go
    // back to.
    app.jdm.context().accYear = 2024;
    app.jdm.context().accMonth = 3;
}

// Both dialogs are held as PeriodDialog, so each data-driven test runs one body for closing (true)
// and for reversal (false).
std::unique_ptr<PeriodDialog> make(bool closing, TestApp& app) {
    if (closing)
        return std::make_unique<TJsetacc_frm>(app.context);
    return std::make_unique<TJcansetacc_frm>(app.context);
}

// Only labels with text are collected, so empty labels do not break the notice comparison. The
// expected list follows the order that findChildren returns the labels in.
QStringList labels(QWidget& w) {
    QStringList texts;
    for (QLabel* l : w.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            texts << l->text();
    return texts;
}

// Buttons are found by object name, so the tests reach cxButton1 (the action) and cxButton2
// (cancel) whatever their captions read.
QPushButton* button(QWidget& w, const char* name) {
    return w.findChild<QPushButton*>(QString::fromLatin1(name));
}
} // namespace

class TestPeriodDialogs : public QObject {
    Q_OBJECT
private slots:
    void texts_data() {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("notice");
        QTest::addColumn<QString>("action");
        // The caption and action read 月未结账 while the tab reads 月末结账. Each is compared exactly as
        // written.
        QTest::newRow("closing") << true << "月未结账"
                                 << "月末结账"
                                 << QStringList{"系统提示：", "执行完月未结账后将不能再处理当月单据，",
                                                "如结账后仍需处理当月单据，可撤消结账。"}
                                 << "月未结账";
        QTest::newRow("reversal") << false << "撤消结账"
                                  << "撤消结账"
                                  << QStringList{"系统提示：", "执行撤消结账后可处理上一个月单据，",
                                                 "撤消结账后系统将返回上一会计期间。"}
                                  << "撤消结账";
    }
    void texts() {
        QFETCH(bool, closing);
        QFETCH(QString, caption);
        QFETCH(QString, page);
        QFETCH(QStringList, notice);
        QFETCH(QString, action);
        TestApp app;
        const std::unique_ptr<PeriodDialog> d = make(closing, app);
        QCOMPARE(d->windowTitle(), caption);
        QCOMPARE(d->findChild<QTabWidget*>()->tabText(0), page);
        QCOMPARE(labels(*d), notice);
        QCOMPARE(button(*d, "cxButton1")->text(), action);
        QCOMPARE(button(*d, "cxButton2")->text(), QStringLiteral("取消"));
        auto* bar = d->findChild<QProgressBar*>(QStringLiteral("pb"));
        QVERIFY(bar);
        // The bar runs to 10000, so the values checked later (100, 200) are small steps and 10000
        // means done.
        QCOMPARE(bar->maximum(), 10000);
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        // Once the window is active, keyboard focus starts on the cancel button, not on the
        // action.
        QCOMPARE(QApplication::focusWidget(), button(*d, "cxButton2"));
    }

    void answeringNoChangesNothing_data() {
        QTest::addColumn<bool>("closing");
        QTest::addColumn<QString>("question");
        // The closing question is taken from MonthEndClosing::Question. The reversal question is
        // written out in full.
        QTest::newRow("closing") << true << MonthEndClosing::Question;
        QTest::newRow("reversal") << false << "系统提示：真的要撤消结账吗？";
    }
    void answeringNoChangesNothing() {
        QFETCH(bool, closing);
        QFETCH(QString, question);
        TestApp app;
        startBooks(app);
        // The system record is read before the click so the test can show that declining leaves it
        // unchanged.
        const QString system = BookFixture(app.file).system();
        const std::unique_ptr<PeriodDialog> d = make(closing, app);
        d->show();
        // A queued false answers the confirmation with no. asked records questions, said records
        // messages.
        app.prompt.answers.enqueue(false);
        button(*d, "cxButton1")->click();
        QCOMPARE(app.prompt.asked, QStringList{question});
        QVERIFY(app.prompt.said.isEmpty());
        QVERIFY(app.backups.reasons.isEmpty());
        // The bar has already moved to 100 although the user declined, so that step comes before
        // the question.
        QCOMPARE(d->progressBar()->value(), 100);
        QVERIFY(d->isVisible());
        QCOMPARE(BookFixture(app.file).system(), system);
        // terminated counts how many times the program was told to end; declining must not end it.
        QCOMPARE(app.platform.terminated, 0);
    }

    void closingEndsTheProgram() {
        TestApp app;
        startBooks(app);
        TJsetacc_frm d(app.context);
        d.show();
        QList<int> seen;
        // Every value the bar takes is recorded, so the whole sequence of steps can be checked
        // after the click.
        connect(d.progressBar(), &QProgressBar::valueChanged, [&](int v) { seen << v; });
        app.prompt.answers.enqueue(true);
        button(d, "cxButton1")->click();
        QCOMPARE(app.prompt.said, QStringList{"系统提示：结账成功，请重新运行本系统！"});
        // A backup is taken with the reason 结账前 before anything is closed.
        QCOMPARE(app.backups.reasons, QStringList{"结账前"});
        // The bar goes 100 before the question (as the decline test shows), then 200, then
        // straight to the maximum 10000.
        QCOMPARE(seen, (QList<int>{100, 200, 10000}));
        QCOMPARE(app.platform.terminated, 1);
        QVERIFY(!d.isVisible());
        // After closing March the record reads: current period 2024-4, April's first and last
        // days, started flag 1, and the first period's start, which stays 2024-03-01.
        QCOMPARE(BookFixture(app.file).system(), QStringLiteral("2024-4 2024-04-01 2024-04-30 1 2024-03-01"));
    }

    void aRefusedReversalKeepsTheDialogOpen() {
        TestApp app;
        startBooks(app);
        TJcansetacc_frm d(app.context);
        d.show();
        // A yes is queued so the dialog gets past any confirmation and reaches the period check.
        app.prompt.answers.enqueue(true);
        button(d, "cxButton1")->click();
        // March is both the first and the current period, so there is nothing to go back to. The
        // refusal is shown, the program keeps running and the dialog stays open.
        QCOMPARE(app.prompt.said, QStringList{"系统提示：当前已是第一个会计期间，不能撤消结账！"});
        QCOMPARE(app.platform.terminated, 0);
        QVERIFY(d.isVisible());
    }

    void reversalEndsTheProgram() {
        TestApp app;
        startBooks(app);
        // March is closed straight through MonthEndClosing, and the context moves to April, so the
        // reversal steps back from April to March.
        QVERIFY(!MonthEndClosing::close(app.jdm.db(), {2024, 3}));
        app.jdm.context().accMonth = 4;
        TJcansetacc_frm d(app.context);
        d.show();
        app.prompt.answers.enqueue(true);
        button(d, "cxButton1")->click();
        QCOMPARE(app.prompt.said, QStringList{"系统提示：撤消结账成功，请重新开启本系统！"});
        QCOMPARE(app.backups.reasons, QStringList{"撤消结账前"});
        QCOMPARE(d.progressBar()->value(), 10000);
        QCOMPARE(app.platform.terminated, 1);
        // The reversal puts the record back to March with March's first and last days, and the
        // first period is kept.
        QCOMPARE(BookFixture(app.file).system(), QStringLiteral("2024-3 2024-03-01 2024-03-31 1 2024-03-01"));
    }

    void navigationItemsOpenTheDialogs_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("dialogClass");
        QTest::newRow("closing") << "setaccitem"
                                 << "TJsetacc_frm";
        QTest::newRow("reversal") << "cansetaccitem"
                                  << "TJcansetacc_frm";
    }
    void navigationItemsOpenTheDialogs() {
        QFETCH(QString, item);
        QFETCH(QString, dialogClass);
        TestApp app;
        TJmain_frm main(app.jdm, app.prompt, app.platform);
        connectNavigation(main, app.context);
        QString shown;
        // The callback runs when the modal dialog appears. It records the dialog's class name and
        // clicks cancel, so the item's click call returns.
        ModalDriver::whenShown([&](QWidget* d) {
            shown = QString::fromLatin1(d->metaObject()->className());
            button(*d, "cxButton2")->click();
        });
        main.navigation()->item(item)->click();
        QCOMPARE(shown, dialogClass);
        // Cancelling straight away asks no question.
        QVERIFY(app.prompt.asked.isEmpty());
    }
};

TESVOR_TEST_MAIN(TestPeriodDialogs)
#include "test_period_dialogs.moc"
