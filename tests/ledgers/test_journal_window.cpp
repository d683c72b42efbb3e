// The journal window and its query dialog: what a fresh run shows, the toolbar and grid, the
// dialog's proposal, Enter chain, account lookup and messages, "查询" building the journal under
// the account's caption, cancelling, and printing and exporting through the window.
#include "data/Dataset.h"
#include "ledgers/Journal.h"
#include "ledgers/ui/Jtempaccdet.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "support/Toolbar.h"
#include "widgets/DataGrid.h"
#include "widgets/LookupEdit.h"
#include "widgets/grid/GridColumn.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Books of 2024 started in January, signed in to March with January and February closed:
// 1001 现金 opens at 借 1,000.00; 1002 工商银行 has one receipt in March.
void makeBook(TestApp& app) {
    // Built on the test app's own file, so the window sees the same books.
    BookFixture book(app.file);
    book.addAccount("1001", "现金");
    book.addAccount("1002", "工商银行");
    // The amount text may carry a thousands separator.
    book.addOpening("1001", "借", "1,000");
    QVERIFY(!StartBooks::start(book.db(), {2024, 1}));
    // 1001 goes 1000 + 200 = 1200 in January, then 1200 - 1500 = -300 (贷 300.00) in February.
    book.receipt("1001", {2024, 1, 5}, "200", "销售收入");
    book.payment("1001", {2024, 2, 8}, "1,500", "购买材料");
    // January and February are closed in order before March's bills are entered, so March stays
    // the unclosed current month.
    QVERIFY(!MonthEndClosing::close(book.db(), {2024, 1}));
    QVERIFY(!MonthEndClosing::close(book.db(), {2024, 2}));
    // The March receipt of 300 brings 1001 back to zero, which shows as 平 with no balance.
    book.receipt("1001", {2024, 3, 2}, "300", "收回欠款");
    book.receipt("1002", {2024, 3, 9}, "80");
    // The signed-in context is March 2024; the query dialog's proposal and the current period both
    // come from it.
    SignInContext& signedIn = app.jdm.context();
    signedIn.accYear = 2024;
    signedIn.accMonth = 3;
    signedIn.accStartDate = QDate(2024, 3, 1);
    signedIn.accEndDate = QDate(2024, 3, 31);
}

QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// Looks up a child by type and object name; a missing box aborts the whole run with its name
// instead of crashing later on a null pointer.
template <typename Box> Box* box(QWidget* d, const char* name) {
    Box* found = d->findChild<Box*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no box %s", name);
    return found;
}

// The window's caption is the title of group box "gb", which holds the grid.
QString caption(QWidget& w) {
    return w.findChild<QGroupBox*>("gb")->title();
}

// The rows as the grid shows them: "month day description debit credit direction balance",
// empty cells left out.
QStringList shownRows(TJtempaccdet_frm& w) {
    // Rows come in the grid's display order, not the model's, so sorting done by the grid would
    // show here.
    DataGrid* grid = w.findChild<DataGrid*>("accdetgrid");
    QStringList rows;
    const QList<DataGrid::ShownColumn> columns = grid->visibleColumns();
    for (int row : grid->sourceRowsInDisplayOrder()) {
        QStringList cells;
        // Only the seven fields from the format above are kept, and empty cells are dropped; the
        // opening row therefore reads "1 期初余额 借 1,000.00".
        for (const DataGrid::ShownColumn& c : columns)
            if (QStringList{"Fmon", "Fday", "Fdesc", "Fdebi", "Fcred", "Fdebicred", "Fbala"}.contains(
                    c.column.field))
                if (const QString text = cellText(*grid->model(), row, c.column); !text.isEmpty())
                    cells << text;
        rows << cells.join(u' ');
    }
    return rows;
}

// Asks for a journal of `number` over months 1 to the current one of the current year.
void queryAccount(TJtempaccdet_frm& w, const QString& number) {
    // The handler must be registered before the click, because the dialog is modal and the click
    // returns only after it closes.
    ModalDriver::whenShown([number](QWidget* d) {
        auto* accnumb = box<LookupEdit>(d, "accnumb");
        // Focus goes to the number box first so that Return resolves the name through the lookup
        // before confirming.
        accnumb->setFocus();
        accnumb->setText(number);
        QTest::keyClick(accnumb, Qt::Key_Return);
        box<QPushButton>(d, "conbtn")->click();
    });
    // The proposed months 1 through 3 are left as they are.
    button(w, "quebtn")->click();
}

// 1001 over January to March: the closed months end with total rows, and March, being current, has
// its bill but no total row.
const QStringList JournalOf1001{"1 期初余额 借 1,000.00",        "1 5 销售收入 200.00 借 1,200.00",
                                "1 本月合计 200.00 借 1,200.00", "2 8 购买材料 1,500.00 贷 300.00",
                                "2 本月合计 1,500.00 贷 300.00", "3 2 收回欠款 300.00 平"};
} // namespace

class TestJournalWindow : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing was built in this run yet, so a journal left in the work table by an
    // earlier run is not shown, and the row actions do nothing.
    void aFreshRunShowsAnEmptyJournal() {
        // A journal is built straight into the work table before the window exists.
        TestApp app;
        makeBook(app);
        Journal::build(app.jdm.db(), {2024, 1, 3, "1001", "现金"}, {2024, 3});
        TJtempaccdet_frm w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("日记账"));
        QCOMPARE(caption(w), QStringLiteral("当前账户"));
        QVERIFY(w.records().isEmpty());
        // Each toolbar entry reads "name caption shortcut", and "|" marks a separator; no button
        // edits rows.
        QCOMPARE(toolbarOf(w), (QStringList{"quebtn 查询 F12", "|", "expbtn 导出", "|", "prebtn 预览",
                                            "pribtn 打印", "|", "exitbtn 退出 Esc"}));
        // With no rows, export, preview and print must neither prompt nor open any report dialog.
        for (const char* name : {"expbtn", "prebtn", "pribtn"})
            button(w, name)->click();
        QVERIFY(app.prompt.asked.isEmpty());
        QCOMPARE(app.reportSeams.previews, 0);
        QCOMPARE(app.reportSeams.printDialogs, 0);
    }

    void gridShowsTheJournalColumns() {
        TestApp app;
        TJtempaccdet_frm w(app.context);
        auto* grid = w.findChild<DataGrid*>("accdetgrid");
        // The grid is a child of the caption's group box.
        QCOMPARE(grid->parentWidget(), w.findChild<QGroupBox*>("gb"));
        QStringList columns;
        for (const DataGrid::ShownColumn& c : grid->visibleColumns()) {
            columns << c.column.field + u' ' + c.column.caption;
            // Every visible column refuses sorting, filtering and grouping.
            for (GridFeature f : {GridFeature::Sorting, GridFeature::Filtering, GridFeature::Grouping})
                QVERIFY2(!grid->isAllowed(c.column.field, f), qPrintable(c.column.field));
        }
        QCOMPARE(columns,
                 (QStringList{"Fyea 年", "Fmon 月", "Fday 日", "Fnumb 单据号", "Fvouc 凭证号", "Fdesc 摘要",
                              "Fdebi 借方", "Fcred 贷方", "Fdebicred 方向", "Fbala 余额", "Fname 对方单位"}));
        // The given widths, but "方向" reads whole: 30 px would cut its caption.
        const QList<std::pair<const char*, int>> widths{{"Fyea", 40},      {"Fmon", 30},  {"Fday", 30},
                                                        {"Fdesc", 100},    {"Fdebi", 91}, {"Fcred", 89},
                                                        {"Fdebicred", 40}, {"Fbala", 99}, {"Fname", 188}};
        for (const auto& [field, width] : widths)
            QCOMPARE(grid->columnWidth(field), width);
    }

    // The proposal for March 2024, the boxes' ranges, the Enter chain with the name shown on
    // leaving the number, and F12 listing the accounts.
    void queryDialogProposesAndChains() {
        // Uses the March book so that the proposal is 2024, months 1 to 3.
        TestApp app;
        makeBook(app);
        TJtempaccdet_frm w(app.context);
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("查询条件"));
            QCOMPARE(d->findChild<QTabWidget*>()->tabText(0), QStringLiteral("查询条件"));
            auto* tyea = box<QSpinBox>(d, "tyea");
            auto* tsmon = box<QSpinBox>(d, "tsmon");
            auto* temon = box<QSpinBox>(d, "temon");
            auto* accnumb = box<LookupEdit>(d, "accnumb");
            auto* accname = box<QLineEdit>(d, "accname");
            auto* conbtn = box<QPushButton>(d, "conbtn");
            QCOMPARE(box<QPushButton>(d, "cxButton2")->text(), QStringLiteral("取消"));
            QCOMPARE(conbtn->text(), QStringLiteral("确定"));
            // The dialog opens with focus on the year.
            QCOMPARE(d->focusWidget(), tyea);
            QCOMPARE(tyea->value(), 2024);
            QCOMPARE(tsmon->value(), 1);
            QCOMPARE(temon->value(), 3);
            // The year box runs from 2000 to 5000; the month boxes run from 1 to 12.
            QCOMPARE(tyea->minimum(), 2000);
            QCOMPARE(tyea->maximum(), 5000);
            QCOMPARE(tsmon->maximum(), 12);
            QCOMPARE(temon->minimum(), 1);
            QVERIFY(accname->isReadOnly());
            QVERIFY(accnumb->text().isEmpty());
            // Return moves focus through year, start month, end month and account number in turn.
            QTest::keyClick(tyea, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), tsmon);
            QTest::keyClick(tsmon, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), temon);
            QTest::keyClick(temon, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), accnumb);
            // The account pick is itself modal, so its handler is registered before F12 opens it;
            // Down then Return picks 1002 here.
            ModalDriver::whenShown([](QWidget* pick) {
                QCOMPARE(pick->windowTitle(), QStringLiteral("账户选择"));
                QTest::keyClick(pick->focusWidget(), Qt::Key_Down);
                QTest::keyClick(pick->focusWidget(), Qt::Key_Return);
            });
            QTest::keyClick(accnumb, Qt::Key_F12);
            // After the pick closes, the query dialog is activated again and the test waits until
            // it is active before typing.
            d->activateWindow();
            QTRY_VERIFY(d->isActiveWindow());
            QCOMPARE(accnumb->text(), QStringLiteral("1002"));
            QCOMPARE(accname->text(), QStringLiteral("工商银行"));
            // Typing 1001 over the picked number and pressing Return both fills in the name and
            // moves focus to it.
            accnumb->setText("1001");
            QTest::keyClick(accnumb, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), accname);
            QCOMPARE(accname->text(), QStringLiteral("现金"));
            QTest::keyClick(accname, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), conbtn);
            // Return on the confirm button accepts the dialog, and the journal is built with the
            // caption updated.
            QTest::keyClick(conbtn, Qt::Key_Return);
        });
        button(w, "quebtn")->click();
        QCOMPARE(caption(w), QStringLiteral("当前账户:1001/现金"));
        QCOMPARE(shownRows(w), JournalOf1001);
    }

    // The same three refusals as the request check, seen through the dialog: a message, a focus
    // and an open dialog.
    void queryRefusesWithItsMessage_data() {
        QTest::addColumn<int>("startMonth");
        QTest::addColumn<int>("endMonth");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("start after end") << 5 << 4 << "1001"
                                         << "系统提示：开始月份不能大于结束月份！"
                                         << "tsmon";
        QTest::newRow("no account number") << 1 << 3 << ""
                                           << "系统提示：账户编码不能为空！"
                                           << "accnumb";
        QTest::newRow("no account has the number") << 1 << 3 << "9999"
                                                   << "系统提示：账户名称不能为空！"
                                                   << "accname";
    }
    void queryRefusesWithItsMessage() {
        QFETCH(int, startMonth);
        QFETCH(int, endMonth);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestApp app;
        makeBook(app);
        TJtempaccdet_frm w(app.context);
        QString focused;
        bool stayedOpen = false;
        // One dialog run covers both the refused attempt and a later accepted one.
        ModalDriver::whenShown([&](QWidget* d) {
            box<QSpinBox>(d, "tsmon")->setValue(startMonth);
            box<QSpinBox>(d, "temon")->setValue(endMonth);
            auto* accnumb = box<LookupEdit>(d, "accnumb");
            accnumb->setFocus();
            accnumb->setText(number);
            QTest::keyClick(accnumb, Qt::Key_Return);
            // A refusal leaves the dialog open, so the focus and visibility read afterwards show
            // where the refusal sent the user.
            box<QPushButton>(d, "conbtn")->click();
            focused = d->focusWidget()->objectName();
            stayedOpen = d->isVisible();
            // Equal months are accepted.
            box<QSpinBox>(d, "tsmon")->setValue(3);
            box<QSpinBox>(d, "temon")->setValue(3);
            accnumb->setFocus();
            accnumb->setText("1001");
            QTest::keyClick(accnumb, Qt::Key_Return);
            box<QPushButton>(d, "conbtn")->click();
        });
        button(w, "quebtn")->click();
        // Exactly one message is shown, for the refused attempt; the accepted one shows nothing.
        QCOMPARE(app.prompt.said, QStringList{message});
        QCOMPARE(focused, focus);
        QVERIFY(stayedOpen);
        QCOMPARE(shownRows(w), (QStringList{"3 上期结转 贷 300.00", "3 2 收回欠款 300.00 平"}));
    }

    // Cancelling or closing the dialog leaves the journal and its caption as they were; a window
    // opened again in the same run shows the last journal built.
    void cancelledQueriesChangeNothing() {
        TestApp app;
        makeBook(app);
        // Held by a pointer so that a second window can replace the first later in the same test.
        auto w = std::make_unique<TJtempaccdet_frm>(app.context);
        queryAccount(*w, "1001");
        QCOMPARE(shownRows(*w), JournalOf1001);
        // Cancel is the button named cxButton2; typing 1002 before cancelling must not change the
        // journal.
        ModalDriver::whenShown([](QWidget* d) {
            box<LookupEdit>(d, "accnumb")->setText("1002");
            box<QPushButton>(d, "cxButton2")->click();
        });
        button(*w, "quebtn")->click();
        // Closing the dialog from its frame is treated like cancelling.
        ModalDriver::whenShown([](QWidget* d) { d->close(); });
        button(*w, "quebtn")->click();
        QCOMPARE(caption(*w), QStringLiteral("当前账户:1001/现金"));
        QCOMPARE(shownRows(*w), JournalOf1001);
        QVERIFY(app.prompt.said.isEmpty());

        // A new window in the same run shows the last journal built, but its caption falls back to
        // the bare "当前账户".
        w = std::make_unique<TJtempaccdet_frm>(app.context);
        QCOMPARE(caption(*w), QStringLiteral("当前账户"));
        QCOMPARE(shownRows(*w), JournalOf1001);
    }

    // The template is loaded whenever the window becomes active and prints the journal as
    // "日记账"; the grid exports.
    void printsAndExportsTheJournal() {
        TestApp app;
        makeBook(app);
        QVERIFY(app.shipTemplate("accdet.apt"));
        TJtempaccdet_frm w(app.context);
        // The file name is set to something else first, so the check below proves that activation
        // reloads the template.
        app.rep.setFileName("elsewhere.apt");
        w.show();
        w.activateWindow();
        // Activation is asynchronous, so QTRY waits for the template path under the book folder's
        // report directory.
        QTRY_COMPARE(app.rep.fileName(), app.file.folder() + "/report/accdet.apt");
        queryAccount(w, "1002");
        bool listed = false;
        // The report must list the window's records under the dataset name "日记账".
        for (const auto& [name, source] : app.rep.datasets())
            listed = listed || (name == "日记账" && source == &w.records());
        QVERIFY(listed);
        button(w, "prebtn")->click();
        QCOMPARE(app.reportSeams.previews, 1);
        QVERIFY(app.rep.pages().pageCount() > 0);
        button(w, "pribtn")->click();
        QCOMPARE(app.reportSeams.printDialogs, 1);

        // The queued file name has no extension; the export adds ".xls" and reports success.
        app.prompt.fileNames.enqueue(app.file.folder() + "/日记账");
        button(w, "expbtn")->click();
        QVERIFY(QFile::exists(app.file.folder() + "/日记账.xls"));
        QCOMPARE(app.prompt.said, QStringList{"系统提示：数据导出成功！"});
    }
};

TESVOR_TEST_MAIN(TestJournalWindow)
#include "test_journal_window.moc"
