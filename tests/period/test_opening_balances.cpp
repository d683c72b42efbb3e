// The opening-balance window and its entry dialog: the toolbar and grid, the account lookup of
// the number box, the Enter chain, the messages with their focus, revising, and "启用" with each
// of its ways out (refused, pick cancelled, bills kept, started with a copy kept first and the
// program ended).
#include "data/Dataset.h"
#include "period/StartBooks.h"
#include "period/ui/Jsysini.h"
#include "support/BookFixture.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "support/Toolbar.h"
#include "widgets/AmountEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/LookupEdit.h"
#include "widgets/grid/GridColumn.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Three accounts with no opening balances, written through a BookFixture over the app's own
// database file.
void addAccounts(TestApp& app) {
    BookFixture book(app.file);
    book.addAccount("1001", "现金");
    book.addAccount("1002", "工商银行");
    book.addAccount("1003", "建设银行");
}

// Finds a toolbar button by object name. It returns null when none matches, so a renamed button
// fails at the click.
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// Stops the whole run through qFatal when the named child is missing, instead of letting a null
// pointer reach a later call.
template <typename Box> Box* box(QWidget* d, const char* name) {
    Box* found = d->findChild<Box*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no box %s", name);
    return found;
}

QPushButton* save(QWidget* d) {
    return box<QPushButton>(d, "savbtn");
}

// Picks the account in row `row` of the account list the number box's F12 shows.
void pickFromList(QWidget* d, int row) {
    // The handler must be registered before the F12, because the key click opens the pick list as
    // a modal and only returns once it closes. The list starts on its first row, so row 1 takes
    // one Down and picks the second account.
    ModalDriver::whenShown([row](QWidget* pick) {
        QCOMPARE(pick->windowTitle(), QStringLiteral("账户选择"));
        for (int i = 0; i < row; ++i)
            QTest::keyClick(pick->focusWidget(), Qt::Key_Down);
        QTest::keyClick(pick->focusWidget(), Qt::Key_Return);
    });
    QTest::keyClick(box<LookupEdit>(d, "accnumb"), Qt::Key_F12);
    // Back in the dialog, where leaving a box is what looks its name up.
    d->activateWindow();
    QTRY_VERIFY(d->isActiveWindow());
}

// Enters a number, a direction and a balance, and saves.
void enter(QWidget* d, const QString& number, const QString& direction, const QString& balance) {
    // Return is pressed after setText so the number box looks up the name and moves on. The
    // direction and the balance are then set directly, without their own Enter.
    auto* accnumb = box<LookupEdit>(d, "accnumb");
    accnumb->setFocus();
    accnumb->setText(number);
    QTest::keyClick(accnumb, Qt::Key_Return);
    box<QComboBox>(d, "dc")->setCurrentText(direction);
    box<AmountEdit>(d, "bala")->setText(balance);
    save(d)->click();
}
} // namespace

class TestOpeningBalances : public QObject {
    Q_OBJECT
private slots:
    void windowShowsTheEnteredBalances() {
        TestApp app;
        BookFixture book(app.file);
        book.addAccount("1001", "现金");
        // The balance is typed with a thousands separator, and the grid shows it back in the same
        // form.
        book.addOpening("1001", "借", "12,345.60");
        TJsysini_frm w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("期初余额"));
        QCOMPARE(toolbarOf(w), (QStringList{"addbtn 新增", "modbtn 修改", "delbtn 删除", "|", "startbtn 启用",
                                            "|", "exitbtn 退出 Esc"}));
        auto* grid = w.findChild<DataGrid*>("recdetgrid");
        QVERIFY(grid);
        QStringList columns;
        QString balance;
        for (const DataGrid::ShownColumn& c : grid->visibleColumns()) {
            columns << QStringLiteral("%1 %2 %3").arg(c.column.field, c.column.caption).arg(c.width);
            if (c.column.field == "Fbala")
                balance = cellText(*grid->model(), 0, c.column);
        }
        // The given widths, but "方向" reads whole: 30 px would cut its caption.
        QCOMPARE(columns.mid(1),
                 (QStringList{"Faccname 名称 150", "Fdesc 摘要 180", "Fdebicred 方向 40", "Fbala 余额 90"}));
        // Only the number column's caption is checked; its width is not pinned here.
        QVERIFY(columns.first().startsWith("Faccnumb 编码 "));
        QCOMPARE(balance, QStringLiteral("12,345.60"));
        // No column can be sorted. Among the columns checked, filtering is allowed on the number
        // and refused on description, direction and balance; the name column's filtering is not
        // checked.
        for (const char* field : {"Faccnumb", "Faccname", "Fdesc", "Fdebicred", "Fbala"})
            QVERIFY2(!grid->isAllowed(field, GridFeature::Sorting), field);
        QVERIFY(grid->isAllowed("Faccnumb", GridFeature::Filtering));
        for (const char* field : {"Fdesc", "Fdebicred", "Fbala"})
            QVERIFY2(!grid->isAllowed(field, GridFeature::Filtering), field);
    }

    // F12 lists the accounts and the name follows the number picked; the Enter chain runs on to
    // "保存"; each save clears the boxes for the next account, the direction keeps its choice.
    void entryAddsOneAccountAfterAnother() {
        TestApp app;
        addAccounts(app);
        TJsysini_frm w(app.context);
        // The addbtn click opens the entry dialog as a modal, so every check on the dialog runs
        // inside this handler, registered before that click.
        ModalDriver::whenShown([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("期初余额"));
            QCOMPARE(d->findChild<QTabWidget*>()->tabText(0), QStringLiteral("期初余额"));
            auto* accnumb = box<LookupEdit>(d, "accnumb");
            auto* accname = box<QLineEdit>(d, "accname");
            auto* dc = box<QComboBox>(d, "dc");
            auto* bala = box<AmountEdit>(d, "bala");
            QCOMPARE(d->focusWidget(), accnumb);
            QVERIFY(accname->isReadOnly());
            QVERIFY(!dc->isEditable());
            QCOMPARE(dc->count(), 2);
            QCOMPARE(dc->itemText(0), QStringLiteral("借"));
            QCOMPARE(dc->itemText(1), QStringLiteral("贷"));
            QCOMPARE(dc->currentText(), QStringLiteral("借"));
            QCOMPARE(bala->text(), QStringLiteral("0.00"));

            // Row 1 of the pick list is 1002 工商银行, since the list follows the order the accounts
            // were added.
            pickFromList(d, 1);
            QCOMPARE(accnumb->text(), QStringLiteral("1002"));
            QCOMPARE(accname->text(), QStringLiteral("工商银行"));
            QTest::keyClick(accnumb, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), accname);
            QTest::keyClick(accname, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), dc);
            dc->setCurrentIndex(1);
            QTest::keyClick(dc, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), bala);
            bala->selectAll();
            // A negative balance is accepted as typed and later saved as 贷 -1234.50, not turned
            // into the other direction.
            QTest::keyClicks(bala, "-1234.5");
            QTest::keyClick(bala, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), save(d));
            QTest::keyClick(save(d), Qt::Key_Return);
            QVERIFY(d->isVisible());
            QVERIFY(accnumb->text().isEmpty());
            QVERIFY(accname->text().isEmpty());
            QCOMPARE(bala->text(), QStringLiteral("0.00"));
            QCOMPARE(dc->currentText(), QStringLiteral("贷"));
            QCOMPARE(d->focusWidget(), accnumb);

            // A number typed by hand: leaving the box shows the name.
            enter(d, "1001", "借", "5,000");
            // Clicked once the entries are done, to leave the dialog so that addbtn's click
            // returns.
            box<QPushButton>(d, "cxButton4")->click();
        });
        button(w, "addbtn")->click();
        QVERIFY(app.prompt.said.isEmpty());
        // Before the books start, opening rows have no period, shown as "- -". The ledger lists
        // them by account number, while the window's list below keeps the order they were saved
        // in.
        QCOMPARE(BookFixture(app.file).ledger(),
                 (QStringList{"1001 - - 期初余额 - - 借 5000.00", "1002 - - 期初余额 - - 贷 -1234.50"}));
        // The list shows each saved row at once, in the order saved.
        QStringList listed;
        for (int r = 0; r < w.records().rowCount(); ++r)
            listed << w.records().value(r, "Faccnumb").toString() + u' ' +
                          w.records().value(r, "Faccname").toString();
        QCOMPARE(listed, (QStringList{"1002 工商银行", "1001 现金"}));
    }

    // A number picked with the mouse while another box has the focus: the name is the picked
    // account's at once, not the one the box showed before.
    void aNumberPickedWithTheMouseBringsItsName() {
        TestApp app;
        addAccounts(app);
        TJsysini_frm w(app.context);
        ModalDriver::whenShown([&](QWidget* d) {
            auto* accnumb = box<LookupEdit>(d, "accnumb");
            accnumb->setText("1001");
            QTest::keyClick(accnumb, Qt::Key_Return);
            QCOMPARE(box<QLineEdit>(d, "accname")->text(), QStringLiteral("现金"));
            auto* bala = box<AmountEdit>(d, "bala");
            bala->setFocus();
            bala->setText("88");
            ModalDriver::whenShown([](QWidget* pick) {
                QTest::keyClick(pick->focusWidget(), Qt::Key_Down);
                QTest::keyClick(pick->focusWidget(), Qt::Key_Down);
                QTest::keyClick(pick->focusWidget(), Qt::Key_Return);
            });
            // The box's first action is its ellipsis button. Triggering it opens the pick list
            // while the balance box has the focus, and two Downs pick the third account, 1003.
            accnumb->actions().first()->trigger(); // the ellipsis button
            d->activateWindow();
            QTRY_VERIFY(d->isActiveWindow());
            QCOMPARE(accnumb->text(), QStringLiteral("1003"));
            QCOMPARE(box<QLineEdit>(d, "accname")->text(), QStringLiteral("建设银行"));
            save(d)->click();
            box<QPushButton>(d, "cxButton4")->click();
        });
        button(w, "addbtn")->click();
        // Only one save is made in this test, so Taccdet holds a single row, and it carries the
        // picked account's name.
        QCOMPARE(app.file.scalar("SELECT Faccnumb || ' ' || Faccname FROM Taccdet").toString(),
                 QStringLiteral("1003 建设银行"));
    }

    // Each row gives the refusal message and the object name of the box that gets the focus
    // afterwards. The "account entered already" row refuses 1001 because the test adds an opening
    // for it before opening the window.
    void entryRefusesWithItsMessage_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no number") << ""
                                   << "10"
                                   << "系统提示：账户编码不能为空！"
                                   << "accnumb";
        QTest::newRow("no account has the number") << "9999"
                                                   << "10"
                                                   << "系统提示：账户名称不能为空！"
                                                   << "accname";
        QTest::newRow("zero") << "1002"
                              << "0"
                              << "系统提示：账户余额不能为零！"
                              << "bala";
        QTest::newRow("account entered already") << "1001"
                                                 << "10"
                                                 << "系统提示：期初余额账户不能重复！"
                                                 << "accnumb";
    }
    void entryRefusesWithItsMessage() {
        QFETCH(QString, number);
        QFETCH(QString, balance);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestApp app;
        addAccounts(app);
        BookFixture(app.file).addOpening("1001", "借", "100");
        TJsysini_frm w(app.context);
        QString focused;
        ModalDriver::whenShown([&](QWidget* d) {
            // The box held a name before: a number no account has empties it.
            enter(d, "1003", "借", "0");
            QCOMPARE(box<QLineEdit>(d, "accname")->text(), QStringLiteral("建设银行"));
            app.prompt.said.clear();
            enter(d, number, "借", balance);
            focused = d->focusWidget()->objectName();
            QVERIFY(d->isVisible());
            box<QPushButton>(d, "cxButton4")->click();
        });
        button(w, "addbtn")->click();
        QCOMPARE(app.prompt.said, QStringList{message});
        QCOMPARE(focused, focus);
        // Every case is refused, so the only opening row is the 1001 row written by the fixture.
        QCOMPARE(BookFixture(app.file).ledger(), QStringList{"1001 - - 期初余额 - - 借 100.00"});
    }

    // "修改" fills the boxes from the current row and writes only the direction and the balance.
    void revisingChangesDirectionAndBalance() {
        TestApp app;
        addAccounts(app);
        BookFixture book(app.file);
        book.addOpening("1001", "借", "100");
        book.addOpening("1002", "借", "2,500.75");
        TJsysini_frm w(app.context);
        // Row 1 is 1002, because the rows are listed in the order they were added; 修改 fills the
        // dialog from that current row.
        w.records().setCurrentRow(1);
        int result = -1;
        ModalDriver::whenShown([&](QWidget* d) {
            QCOMPARE(box<LookupEdit>(d, "accnumb")->text(), QStringLiteral("1002"));
            QCOMPARE(box<QLineEdit>(d, "accname")->text(), QStringLiteral("工商银行"));
            QCOMPARE(box<QComboBox>(d, "dc")->currentText(), QStringLiteral("借"));
            QCOMPARE(box<AmountEdit>(d, "bala")->text(), QStringLiteral("2,500.75"));
            // The account of a balance never changes: shown, with nothing to pick.
            auto* accnumb = box<LookupEdit>(d, "accnumb");
            // The number box is read-only and its ellipsis action is hidden. F12 opens no pick
            // list either, since the dialog is still the active modal afterwards.
            QVERIFY(accnumb->isReadOnly());
            QVERIFY(!accnumb->actions().first()->isVisible());
            QTest::keyClick(accnumb, Qt::Key_F12);
            QCOMPARE(QApplication::activeModalWidget(), d);
            // setText still changes a read-only box in code, yet the row written is 1002's, with 贷
            // 300, so a revision writes only the direction and the balance. The dialog closes
            // after this save, which result records as 1.
            enter(d, "1003", "贷", "300");
            result = d->isVisible() ? 0 : 1;
        });
        button(w, "modbtn")->click();
        QCOMPARE(result, 1);
        QVERIFY(app.prompt.said.isEmpty());
        QCOMPARE(BookFixture(app.file).ledger(),
                 (QStringList{"1001 - - 期初余额 - - 借 100.00", "1002 - - 期初余额 - - 贷 300.00"}));
        // The name in the list stays the one the row had.
        QCOMPARE(w.records().value(1, "Faccname").toString(), QStringLiteral("工商银行"));
    }

    // With an empty list, 修改 and 删除 neither ask a question nor open a dialog.
    void rowActionsOnAnEmptyListDoNothingAndDeletionAsks() {
        TestApp app;
        addAccounts(app);
        {
            TJsysini_frm w(app.context);
            button(w, "modbtn")->click();
            button(w, "delbtn")->click();
            QVERIFY(app.prompt.asked.isEmpty());
            QVERIFY(!QApplication::activeModalWidget());
        }
        BookFixture(app.file).addOpening("1001", "借", "100");
        TJsysini_frm w(app.context);
        // Nothing is queued in prompt.answers, so this question is answered No and the row stays.
        button(w, "delbtn")->click(); // No
        QCOMPARE(app.prompt.asked, QStringList{"系统提示：真的要删除吗？"});
        QCOMPARE(w.records().rowCount(), 1);
        // A Yes is queued for the second 删除, which removes the row from both the table and the
        // list.
        app.prompt.answers.enqueue(true);
        button(w, "delbtn")->click();
        QCOMPARE(BookFixture(app.file).count("Taccdet"), 0);
        QVERIFY(w.records().isEmpty());
    }

    // "启用": refused once started; the period pick may be cancelled; bills are deleted only
    // after a Yes; a start tells the user to start again and ends the program.
    void startingTheBooks_data() {
        QTest::addColumn<bool>("started");
        QTest::addColumn<int>("bills");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<bool>("deleteBills");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QString>("system");
        const QString untouched = "none";
        const QString march = "2024-3 2024-03-01 2024-03-31 1 2024-03-01";
        // The question text as built for two bills, the count in the bill-bearing rows.
        const QString question = StartBooks::deleteBillsQuestion(2);
        // The books were started at 2023-5 first, so 启用 is refused with AlreadyStarted, shows no
        // pick, and leaves that period in place.
        QTest::newRow("started already")
            << true << 0 << false << false << QStringList() << QStringList{StartBooks::AlreadyStarted}
            << "2023-5 2023-05-01 2023-05-31 1 2023-05-01";
        QTest::newRow("pick cancelled")
            << false << 2 << false << false << QStringList() << QStringList() << untouched;
        QTest::newRow("bills kept") << false << 2 << true << false << QStringList{question} << QStringList()
                                    << untouched;
        QTest::newRow("bills deleted")
            << false << 2 << true << true << QStringList{question} << QStringList{StartBooks::Done} << march;
        QTest::newRow("no bills, no question")
            << false << 0 << true << false << QStringList() << QStringList{StartBooks::Done} << march;
    }
    void startingTheBooks() {
        QFETCH(bool, started);
        QFETCH(int, bills);
        QFETCH(bool, pick);
        QFETCH(bool, deleteBills);
        QFETCH(QStringList, asked);
        QFETCH(QStringList, said);
        QFETCH(QString, system);
        TestApp app;
        BookFixture book(app.file);
        book.addAccount("1001", "现金");
        // Starting at 2023-5 happens before the opening is added, so the opening row stays without
        // a period.
        if (started)
            QVERIFY(!StartBooks::start(book.db(), {2023, 5}));
        book.addOpening("1001", "借", "100");
        for (int i = 0; i < bills; ++i)
            book.receipt("1001", {2024, 2, 10 + i}, "5");
        const QStringList ledger = book.ledger();
        TJsysini_frm w(app.context);
        bool pickShown = false;
        if (!started) {
            ModalDriver::whenShown([&](QWidget* d) {
                pickShown = true;
                QCOMPARE(d->windowTitle(), QStringLiteral("期间选择"));
                if (!pick) {
                    // Closing the pick window cancels: no question is asked, nothing is said, and
                    // the system row stays "none".
                    d->close();
                    return;
                }
                box<QSpinBox>(d, "yea")->setValue(2024);
                box<QSpinBox>(d, "mon")->setValue(3);
                box<QPushButton>(d, "conbtn")->click();
            });
        }
        // The answer to the delete-bills question is queued for every case; when no question is
        // asked, it is never used.
        app.prompt.answers.enqueue(deleteBills);
        button(w, "startbtn")->click();
        QCOMPARE(pickShown, !started);
        QCOMPARE(app.prompt.asked, asked);
        QCOMPARE(app.prompt.said, said);
        QCOMPARE(book.system(), system);
        // Only a completed start says Done. In that case the program is ended once, the 启用前 copy
        // is kept, the bills are deleted, and the opening moves to 2024-2, the month before the
        // picked March. In every other case the bills and the ledger stay as they were.
        const bool done = said == QStringList{StartBooks::Done};
        QCOMPARE(app.platform.terminated, done ? 1 : 0);
        // The copy is kept once the questions are answered, before the start.
        QCOMPARE(app.backups.reasons, done ? QStringList{"启用前"} : QStringList());
        QCOMPARE(book.count("Trecpaybill"), done ? 0 : bills);
        QCOMPARE(book.ledger(), done ? QStringList{"1001 2024-2 - 期初余额 - - 借 100.00 期初"} : ledger);
    }
};

TESVOR_TEST_MAIN(TestOpeningBalances)
#include "test_opening_balances.moc"
