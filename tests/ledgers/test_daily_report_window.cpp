// The daily fund report window and the cash count: the report of the day in the date box, the
// tick box that hides idle accounts, the marked cash balance, a count typed into its dialog and
// saved, a saved count printed through the shipped template, and the denominations kept from the
// saved counts.
#include "data/Dataset.h"
#include "ledgers/CashCount.h"
#include "ledgers/ui/Jcashcountlist.h"
#include "ledgers/ui/Jcashdenom.h"
#include "ledgers/ui/Jdaybal.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"
#include "widgets/DateBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace {
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// Books started in May 2024: cash 1001 opens at 借 1,000.00 with a limit of 2,500.00, bank 1002 at
// 贷 500.00, bank 1003 has nothing. The signed-in period is May, today is 2 May.
void makeBook(TestApp& app) {
    // The fixture writes into app.file. Cash 1001 opens at 1,000.00 and takes 2,000.50 on 2 May,
    // so the 2 May report closes it at 3,000.50. That is over its 2,500.00 limit, which is why the
    // first test expects the warning. The 300.00 payment on 31 May falls after every day the tests
    // report on.
    BookFixture book(app.file);
    book.addAccount("1001", "现金", "现金");
    book.addAccount("1002", "工商银行", "银行存款");
    book.addAccount("1003", "建设银行", "银行存款");
    // Flimit is in cents: 250000 is the 2,500.00 printed in the over-limit warning.
    book.db().execute(QStringLiteral("UPDATE Taccount SET Flimit = 250000 WHERE Fnumb = '1001'"));
    book.addOpening("1001", "借", "1000");
    book.addOpening("1002", "贷", "500");
    // StartBooks::start must return something false for the setup to pass. QVERIFY only returns
    // from this void helper on failure, so a failed start skips the rest of makeBook while the
    // calling test goes on.
    QVERIFY(!StartBooks::start(book.db(), {2024, 5}));
    book.receipt("1001", {2024, 5, 2}, "2,000.50");
    book.payment("1001", {2024, 5, 31}, "300");
    // The bank receipt on 10 May is the one movement the second report of the first test picks up.
    book.receipt("1002", {2024, 5, 10}, "500");
    // The period and the day are set last, but still before any window is built. The date box
    // shows 2 May straight after construction, so these values have to be in place by then.
    app.jdm.context().accYear = 2024;
    app.jdm.context().accMonth = 5;
    app.platform.day = {2024, 5, 2};
}

// "name opening receipts payments closing" per row as the grid shows it.
QStringList shownRows(TJdaybal_frm& w) {
    QStringList rows;
    for (int r = 0; r < w.records().rowCount(); ++r) {
        QStringList cells;
        // The fields are read in column order: name, opening, receipts, payments, closing.
        for (const char* field : {"Faccname", "Fbegamou", "Frecamou", "Fpayamou", "Fteramou"}) {
            // DisplayRole gives the formatted text, such as "1,000.00" or "-500.00" for a credit
            // balance, rather than the stored number.
            const QString text =
                w.records()
                    .data(w.records().index(r, w.records().fieldIndex(field)), Qt::DisplayRole)
                    .toString();
            // Empty cells become "-" so each joined row keeps five space-separated parts. Amounts
            // the grid leaves blank, including zero, read as "-".
            cells << (text.isEmpty() ? QStringLiteral("-") : text);
        }
        rows << cells.join(u' ');
    }
    return rows;
}

int rowOf(TJdaybal_frm& w, const QString& name) {
    // Returns the first row whose account name matches, or -1 when no row has it.
    for (int r = 0; r < w.records().rowCount(); ++r)
        if (w.records().value(r, QStringLiteral("Faccname")).toString() == name)
            return r;
    return -1;
}
} // namespace

class TestDailyReportWindow : public QObject {
    Q_OBJECT
private slots:
    void showsTheDayInTheBoxAndHidesIdleAccounts() {
        TestApp app;
        makeBook(app);
        TJdaybal_frm w(app.context);
        QCOMPARE(w.findChild<DateBox*>("dayedit")->value(), QDate(2024, 5, 2));
        // Credit balances show as negatives and totals add the signed values. The grand total
        // opening is 1,000.00 + (-500.00) = 500.00, and its closing is 3,000.50 + (-500.00) =
        // 2,500.50. With the box unticked, 1003 stays in the list with every cell blank.
        QCOMPARE(
            shownRows(w),
            (QStringList{"现金 1,000.00 2,000.50 - 3,000.50", "现金小计 1,000.00 2,000.50 - 3,000.50",
                         "工商银行 -500.00 - - -500.00", "建设银行 - - - -",
                         "银行存款小计 -500.00 - - -500.00", "货币资金合计 500.00 2,000.50 - 2,500.50"}));
        // Over its limit: marked, with the reason in the row.
        QCOMPARE(w.records().value(0, QStringLiteral("Fwarn")).toString(),
                 QStringLiteral("库存现金 3,000.50 超过限额 2,500.00"));
        // On 10 May, cash has no movement and 1003 has none at all, so ticking the box hides both
        // rows while the subtotal rows stay. Bank 1002 goes from -500.00 + 500.00 to 0, shown as
        // "-". The grand total becomes 2,500.50 + 500.00 = 3,000.50.
        w.findChild<DateBox*>("dayedit")->setValue({2024, 5, 10});
        w.findChild<QCheckBox*>("hideidle")->setChecked(true);
        QCOMPARE(shownRows(w),
                 (QStringList{"现金小计 3,000.50 - - 3,000.50", "工商银行 -500.00 500.00 - -",
                              "银行存款小计 -500.00 500.00 - -", "货币资金合计 2,500.50 500.00 - 3,000.50"}));
    }

    // No dialog handler is armed: on a bank row the button only prompts and must not open the
    // count dialog.
    void theCountNeedsACashAccount() {
        TestApp app;
        makeBook(app);
        TJdaybal_frm w(app.context);
        w.records().setCurrentRow(rowOf(w, "工商银行"));
        button(w, "countbtn")->click();
        QCOMPARE(app.prompt.said, QStringList{"系统提示：请先选中一个现金账户！"});
    }

    void aCountIsTypedAndSaved() {
        TestApp app;
        makeBook(app);
        TJdaybal_frm w(app.context);
        w.records().setCurrentRow(rowOf(w, "现金"));
        QStringList seen;
        // The handler has to be armed before the click that opens the modal dialog. It runs while
        // that dialog is shown, and the click returns only after the dialog closes.
        ModalDriver::whenShown([&seen](QWidget* d) {
            auto* lines = d->findChild<QTableWidget*>("lines");
            const auto counted = [d] { return d->findChild<QLineEdit*>("counted")->text(); };
            const auto difference = [d] { return d->findChild<QLineEdit*>("difference")->text(); };
            // Before anything is typed: book 3,000.50, counted 0.00, so the whole book amount is
            // short.
            seen << d->findChild<QLineEdit*>("book")->text() << counted() << difference();
            // Thirty of row 0 make 3,000.00 and one of row 9 makes 0.50, so counted is 3,000.50
            // and the difference is 0.00, a match.
            lines->item(0, 2)->setText("30"); // 100元纸币
            lines->item(9, 2)->setText("1");  // 5角硬币
            seen << lines->item(0, 3)->text() << counted() << difference();
            // With 29 notes the count is 2,900.50. With 50.00 paid but not yet booked, the
            // expected cash is 3,000.50 - 50.00 = 2,950.50, which leaves a 50.00 shortage.
            lines->item(0, 2)->setText("29");
            d->findChild<QLineEdit*>("paid")->setText("50");
            seen << counted() << difference();
            // A save with a non-zero difference and no reason is refused with a prompt and the
            // dialog stays open, so the second click can still save.
            d->findChild<QPushButton*>("savbtn")->click(); // no reason yet
            d->findChild<QLineEdit*>("reason")->setText("找零差错");
            d->findChild<QLineEdit*>("cashier")->setText("王芳");
            d->findChild<QPushButton*>("savbtn")->click();
        });
        button(w, "countbtn")->click();
        QCOMPARE(seen, (QStringList{"3,000.50", "0.00", "3,000.50（盘亏）", "3,000.00", "3,000.50",
                                    "0.00（相符）", "2,900.50", "50.00（盘亏）"}));
        QCOMPARE(app.prompt.said,
                 (QStringList{"系统提示：盘点有差异，请填写差异原因！", "系统提示：现金盘点已保存！"}));
        // Amounts are stored in cents and the difference is signed, count minus (book minus
        // unbooked payments): 290050 - (300050 - 5000) = -5000.
        QCOMPARE(app.file
                     .scalar("SELECT Fdate || ' ' || Faccnumb || ' ' || Fbook || ' ' || Fpaynot || ' ' || "
                             "Fcount || ' ' || Fdiff || ' ' || Freason || ' ' || Fcashier FROM Tcashcount")
                     .toString(),
                 QStringLiteral("2024-05-02 1001 300050 5000 290050 -5000 找零差错 王芳"));
        // Eleven lines are stored although only two have quantities, so every denomination row of
        // the dialog is saved.
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tcashcountline").toInt(), 11);
    }

    void aSavedCountPrintsWithItsLines() {
        TestApp app;
        makeBook(app);
        app.file.exec(
            "INSERT INTO Tcashcount (Fdate, Faccnumb, Faccname, Fbook, Frecnot, Fpaynot, Fcount, Fdiff, "
            "Fcashier) VALUES ('2024-05-02', '1001', '现金', 300050, 0, 0, 300000, -50, '王芳')");
        // The lines point at Fcountid 1, the id the single count row is expected to get in this
        // fresh file.
        app.file.exec("INSERT INTO Tcashcountline (Fcountid, Fname, Fvalue, Fqty, Famount) VALUES "
                      "(1, '100元纸币', 10000, 30, 300000), (1, '5角硬币', 50, 0, 0)");
        // The template must be in place before activation, because activating the window is what
        // loads it.
        QVERIFY(app.shipTemplate("cashcount.apt"));
        TJcashcountlist_frm w(app.context);
        w.show();
        w.activateWindow();
        // QTRY_COMPARE polls because the load happens through the event loop after activateWindow.
        QTRY_COMPARE(app.rep.fileName(), app.file.folder() + "/report/cashcount.apt");
        button(w, "prebtn")->click();
        QCOMPARE(app.reportSeams.previews, 1);
        const QStringList texts = app.previewTexts();
        // "3,000.00" is the 100元纸币 line, 30 at 100.00 each (Famount 300000 cents).
        for (const char* expected : {"现金盘点表", "100元纸币", "5角硬币", "3,000.00", "出纳：王芳"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(u'|')));
    }

    // "面值设置" opens the denominations; one added through its dialog is offered by the next count.
    void denominationsAreKeptFromTheSavedCounts() {
        TestApp app;
        makeBook(app);
        TJcashcountlist_frm counts(app.context);
        // The denominations window comes up as a top-level window of its own, so it is found by
        // scanning the top-level widgets. If several match, the last one found is kept.
        button(counts, "denombtn")->click();
        TJcashdenom_frm* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<TJcashdenom_frm*>(top))
                w = found;
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("现金面值设置"));
        // Eleven denominations exist before any is added, with 100元纸币 first, matching the eleven
        // count lines saved above.
        QCOMPARE(w->records().rowCount(), 11);
        QCOMPARE(w->records().value(0, QStringLiteral("Fname")).toString(), QStringLiteral("100元纸币"));
        ModalDriver::whenShown([](QWidget* d) {
            auto* name = d->findChild<QLineEdit*>("dname");
            // The dialog opens with focus on the name box, and Enter moves focus on to the value
            // box.
            QCOMPARE(d->focusWidget(), name);
            name->insert(QStringLiteral("2元纸币"));
            QTest::keyClick(name, Qt::Key_Return);
            auto* value = d->findChild<QLineEdit*>("dvalue");
            QCOMPARE(d->focusWidget(), value);
            // The value box is filled before typing, so it is selected first and the typed "2"
            // replaces its contents.
            value->selectAll();
            QTest::keyClicks(value, "2");
            QTest::keyClick(value, Qt::Key_Return);
            // Enter on whatever has focus after the value box adds the denomination. Cancel then
            // closes the dialog without a second add, which is why the count checked below is 12
            // and not 13.
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            d->findChild<QPushButton*>("cancelbtn")->click();
        });
        button(*w, "addbtn")->click();
        QCOMPARE(w->records().rowCount(), 12);
        QCOMPARE(w->records().value(11, QStringLiteral("Fname")).toString(), QStringLiteral("2元纸币"));
        // A fresh count for cash on 2 May ends with the new 2.00 denomination, so counts take
        // their lines from the denominations table.
        const CashCount count = CashCounts::start(app.jdm.db(), "1001", {2024, 5, 2}, {2024, 5});
        QCOMPARE(count.lines.last().value.toPlainString(), QStringLiteral("2.00"));
        // The test deletes the window it found so it does not outlive the TestApp.
        delete w;
    }
};

TESVOR_TEST_MAIN(TestDailyReportWindow)
#include "test_daily_report_window.moc"
