// The fund report window: the last report on opening, "查询" through the period pick, the footer
// sums, nothing to export or print while empty, and printing the shipped template.
#include "data/Dataset.h"
#include "ledgers/ui/Jaccbal.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// Books started in May 2024: 1001 现金 opens at 借 1,000.00, 1002 工商银行 at 贷 500.00, 1003 has no
// balance and no bills. May has bills on 1001 and 1002; the signed-in period is May.
void makeBook(TestApp& app) {
    BookFixture book(app.file);
    book.addAccount("1001", "现金");
    book.addAccount("1002", "工商银行");
    book.addAccount("1003", "建设银行");
    book.addOpening("1001", "借", "1000");
    book.addOpening("1002", "贷", "500");
    QVERIFY(!StartBooks::start(book.db(), {2024, 5}));
    book.receipt("1001", {2024, 5, 2}, "2,000.50");
    book.payment("1001", {2024, 5, 31}, "300");
    book.receipt("1002", {2024, 5, 10}, "500");
    book.receipt("1001", {2024, 6, 1}, "7");
    app.jdm.context().accYear = 2024;
    app.jdm.context().accMonth = 5;
}

// Picks the month in the period pick, or cancels it.
void pickMonth(int year, int month) {
    ModalDriver::whenShown([=](QWidget* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("期间选择"));
        if (year == 0) {
            d->findChild<QPushButton*>("cancelbtn")->click();
            return;
        }
        d->findChild<QSpinBox*>("yea")->setValue(year);
        d->findChild<QSpinBox*>("mon")->setValue(month);
        d->findChild<QPushButton*>("conbtn")->click();
    });
}

// "account opening receipts payments closing" per row as the grid shows it.
QStringList shownRows(TJaccbal_frm& w) {
    QStringList rows;
    for (int r = 0; r < w.records().rowCount(); ++r) {
        QStringList cells;
        for (const char* field : {"Faccnumb", "Fbegamou", "Frecamou", "Fpayamou", "Fteramou"}) {
            const QString text =
                w.records()
                    .data(w.records().index(r, w.records().fieldIndex(field)), Qt::DisplayRole)
                    .toString();
            cells << (text.isEmpty() ? QStringLiteral("-") : text);
        }
        rows << cells.join(u' ');
    }
    return rows;
}
} // namespace

class TestFundReportWindow : public QObject {
    Q_OBJECT
private slots:
    // The report is read as built: fixed columns and widths, no sorting or grouping, filters on
    // the account columns alone; the toolbar has nothing that edits.
    void showsTheLastReportAsDescribed() {
        TestApp app;
        app.file.exec("INSERT INTO Taccbal (Fyea, Fmon, Faccnumb, Faccname, Fbegamou, Frecamou, Fpayamou, "
                      "Fteramou) VALUES (2024, 4, '1002', '工商银行', -50000, NULL, NULL, -50000), "
                      "(2024, 4, '1001', '现金', 100000, 50, NULL, 100050)");
        TJaccbal_frm w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("资金报表"));
        auto* grid = w.findChild<DataGrid*>("accbalgrid");
        QVERIFY(grid);
        QCOMPARE(shownRows(w), (QStringList{"1001 1,000.00 0.50 - 1,000.50", "1002 -500.00 - - -500.00"}));
        QStringList shown;
        for (const DataGrid::ShownColumn& c : grid->visibleColumns())
            shown << QStringLiteral("%1:%2:%3")
                         .arg(c.column.caption)
                         .arg(c.width)
                         .arg(grid->isAllowed(c.column.field, GridFeature::Filtering) ? "filter" : "-");
        // The given widths, but "月份" reads whole: 30 px would cut its caption.
        QCOMPARE(shown, (QStringList{"年度:40:-", "月份:40:-", "编码:80:filter", "名称:140:filter",
                                     "期初余额:90:-", "本期收入:90:-", "本期支出:90:-", "期未余额:90:-"}));
        for (const DataGrid::ShownColumn& c : grid->visibleColumns()) {
            QVERIFY(!grid->isAllowed(c.column.field, GridFeature::Sorting));
            QVERIFY(!grid->isAllowed(c.column.field, GridFeature::Grouping));
        }
        // Footer sums without forced decimals; a zero sum shows nothing.
        QCOMPARE(grid->footerText("Fbegamou"), QStringLiteral("500"));
        QCOMPARE(grid->footerText("Frecamou"), QStringLiteral(".5"));
        QCOMPARE(grid->footerText("Fpayamou"), QString());
        QCOMPARE(grid->footerText("Fteramou"), QStringLiteral("500.5"));
        QCOMPARE(button(w, "quebtn")->shortcut(), QKeySequence(Qt::Key_F12));
        QCOMPARE(button(w, "exitbtn")->shortcut(), QKeySequence(Qt::Key_Escape));
        for (const char* name : {"expbtn", "prebtn", "pribtn"})
            QVERIFY2(button(w, name), name);
        for (const char* name : {"addbtn", "modbtn", "delbtn"})
            QVERIFY2(!button(w, name), name);
    }

    // "查询" builds the month picked (the period pick proposes the current one); a cancelled pick
    // keeps the last report, on screen and in the file.
    void queryBuildsThePickedMonth() {
        TestApp app;
        makeBook(app);
        TJaccbal_frm w(app.context);
        QVERIFY(w.records().isEmpty());
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->findChild<QSpinBox*>("yea")->value(), 2024);
            QCOMPARE(d->findChild<QSpinBox*>("mon")->value(), 5);
            d->findChild<QPushButton*>("conbtn")->click();
        });
        button(w, "quebtn")->click();
        const QStringList may{"1001 1,000.00 2,000.50 300.00 2,700.50", "1002 -500.00 500.00 - -",
                              "1003 - - - -"};
        QCOMPARE(shownRows(w), may);
        auto* grid = w.findChild<DataGrid*>("accbalgrid");
        QCOMPARE(grid->footerText("Fbegamou"), QStringLiteral("500"));
        QCOMPARE(grid->footerText("Frecamou"), QStringLiteral("2,500.5"));
        QCOMPARE(grid->footerText("Fteramou"), QStringLiteral("2,700.5"));

        // A later month: May's bills are not closed, yet they carry into June.
        pickMonth(2024, 6);
        button(w, "quebtn")->click();
        QCOMPARE(shownRows(w),
                 (QStringList{"1001 2,700.50 7.00 - 2,707.50", "1002 - - - -", "1003 - - - -"}));

        pickMonth(0, 0);
        button(w, "quebtn")->click();
        QCOMPARE(w.records().rowCount(), 3);
        QCOMPARE(app.file.scalar("SELECT group_concat(Fmon) FROM Taccbal").toString(),
                 QStringLiteral("6,6,6"));
        QCOMPARE(w.records().value(0, "Fmon").toInt(), 6);
    }

    void emptyReportNeitherExportsNorPrints() {
        TestApp app;
        TJaccbal_frm w(app.context);
        for (const char* name : {"expbtn", "prebtn", "pribtn"})
            button(w, name)->click();
        QVERIFY(app.prompt.asked.isEmpty());
        QVERIFY(app.prompt.said.isEmpty());
        QCOMPARE(app.reportSeams.previews, 0);
        QCOMPARE(app.reportSeams.printDialogs, 0);
    }

    // Activating the window loads accbal.apt; the template prints the rows as "资金报表".
    void previewsWithTheShippedTemplate() {
        TestApp app;
        makeBook(app);
        QVERIFY(app.shipTemplate("accbal.apt"));
        TJaccbal_frm w(app.context);
        w.show();
        w.activateWindow();
        QTRY_COMPARE(app.rep.fileName(), app.file.folder() + "/report/accbal.apt");
        pickMonth(2024, 5);
        button(w, "quebtn")->click();
        button(w, "prebtn")->click();
        QCOMPARE(app.reportSeams.previews, 1);
        const QStringList texts = app.previewTexts();
        for (const char* expected : {"工商银行", "建设银行", "2,000.50", "2,700.50", "-500.00"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    }
};

TESVOR_TEST_MAIN(TestFundReportWindow)
#include "test_fund_report_window.moc"
