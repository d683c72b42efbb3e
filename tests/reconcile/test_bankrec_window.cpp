// The bank reconciliation window on a month of one account: the statement imported from the file
// the cashier picks, the automatic passes told pass by pass, a match by hand that is only offered
// when the sums agree to the cent, a suggestion accepted with Enter, a match undone whole from a
// ticked row, the 调节表 on its page, previewed through the shipped template and exported, and a
// file of an unknown layout sent to the mapping dialog first.
#include "ReconcileMonth.h"
#include "reconcile/ui/Jbankrec.h"
#include "reconcile/ui/ReconcileItemTable.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DateBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

ReconcileItemTable* list(QWidget& w, const char* name) {
    return w.findChild<ReconcileItemTable*>(QString::fromLatin1(name));
}

// The numbers a list shows, ticked ones marked: "SK01✔ FK02".
QString shown(ReconcileItemTable* table) {
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 2)->text() + table->item(r, 0)->text();
    return rows.join(u' ');
}

// Selects the rows of these numbers, the first current, as a cashier's Ctrl+clicks do.
void select(ReconcileItemTable* table, const QStringList& numbers) {
    table->setFocus();
    table->clearSelection();
    for (int r = 0; r < table->rowCount(); ++r)
        if (numbers.contains(table->item(r, 2)->text()))
            table->selectionModel()->select(table->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 2)->text() == numbers.first())
            table->selectionModel()->setCurrentIndex(table->model()->index(r, 0),
                                                     QItemSelectionModel::NoUpdate);
}

struct Window {
    TestApp app;
    QTemporaryDir dir;
    std::unique_ptr<TJbankrec_frm> w;

    Window() {
        ReconcileMonth::addBook(app.file);
        app.platform.day = {2024, 5, 31};
        app.jdm.context().loginUser = QStringLiteral("SA");
        w = std::make_unique<TJbankrec_frm>(app.context);
    }
    void import() {
        const QString path = dir.filePath(QStringLiteral("五月.csv"));
        ReconcileMonth::writeStatement(path);
        app.prompt.fileNames.enqueue(path);
        button(*w, "impbtn")->click();
    }
};
} // namespace

class TestBankrecWindow : public QObject {
    Q_OBJECT
private slots:
    void aMonthIsReconciledFromImportToUndo() {
        Window t;
        TJbankrec_frm& w = *t.w;
        auto* account = w.findChild<QComboBox*>("accountbox");
        QCOMPARE(account->count(), 1); // the cash box has no statement
        QCOMPARE(account->currentData().toString(), QStringLiteral("1002"));
        QCOMPARE(w.findChild<DateBox*>("cutoffedit")->value(), QDate(2024, 5, 31));
        ReconcileItemTable* bills = list(w, "billtable");
        ReconcileItemTable* lines = list(w, "linetable");
        QCOMPARE(shown(bills), QStringLiteral("SK01 FK01 FK02 FK03 SK02"));
        QCOMPARE(lines->rowCount(), 0);

        t.import();
        QCOMPARE(t.app.prompt.said.takeLast(),
                 QStringLiteral("对账单格式：建设银行\n读取 5 行，新增 5 行，已有而跳过 0 行，拒收 0 行。"));
        QCOMPARE(t.app.backups.reasons, QStringList{"导入对账单前"});
        QCOMPARE(shown(lines), QStringLiteral("1-01 1-02 1-03 1-04 1-05"));

        button(w, "autobtn")->click();
        QCOMPARE(t.app.prompt.said.takeLast(),
                 QStringLiteral("自动对账完成，共勾对 2 笔：\n按结算号勾对 1 笔；\n"
                                "按金额和日期勾对 1 笔。\n还有 1 条建议待确认。"));
        QCOMPARE(shown(bills), QStringLiteral("FK02 FK03 SK02"));
        QCOMPARE(shown(lines), QStringLiteral("1-03 1-04 1-05"));

        // One transfer against two bills: offered only once both bills are selected.
        QToolButton* match = button(w, "matchbtn");
        auto* sums = w.findChild<QLabel*>("sumlabel");
        select(lines, {"1-03"});
        select(bills, {"FK02"});
        QVERIFY(!match->isEnabled());
        QCOMPARE(sums->text(),
                 QStringLiteral("所选单据 1 笔，合计 -30.00　　所选对账单 1 笔，合计 -100.00　　差额 70.00"));
        select(bills, {"FK02", "FK03"});
        QVERIFY(match->isEnabled());
        QVERIFY(sums->text().endsWith(QStringLiteral("差额 0.00")));
        match->click();
        QCOMPARE(shown(bills), QStringLiteral("SK02"));
        QCOMPARE(shown(lines), QStringLiteral("1-04 1-05"));

        // The suggestion eight days apart, accepted from the keyboard.
        auto* suggestions = w.findChild<QTableWidget*>("suggesttable");
        QCOMPARE(suggestions->rowCount(), 1);
        QVERIFY(suggestions->item(0, 1)->text().contains(QStringLiteral("1-04")));
        QVERIFY(suggestions->item(0, 3)->text().contains(QStringLiteral("SK02")));
        suggestions->setFocus();
        QTest::keyClick(suggestions, Qt::Key_Return);
        QCOMPARE(shown(bills), QString());
        QCOMPARE(shown(lines), QStringLiteral("1-05"));
        QCOMPARE(suggestions->rowCount(), 0);
        QCOMPARE(t.app.file.scalar("SELECT count(DISTINCT Fgroup) FROM Tstatmatch").toInt(), 4);

        // The matched rows ticked; undoing from one bill opens the whole match again.
        w.findChild<QCheckBox*>("showmatched")->setChecked(true);
        QCOMPARE(shown(bills), QStringLiteral("SK01✔ FK01✔ FK02✔ FK03✔ SK02✔"));
        select(bills, {"FK03"});
        button(w, "unmatchbtn")->click();
        QCOMPARE(shown(bills), QStringLiteral("SK01✔ FK01✔ FK02 FK03 SK02✔"));
        QCOMPARE(shown(lines), QStringLiteral("1-01✔ 1-02✔ 1-03 1-04✔ 1-05"));
        QVERIFY(t.app.prompt.said.isEmpty());

        // An open row has no match to undo.
        select(lines, {"1-05"});
        button(w, "unmatchbtn")->click();
        QCOMPARE(t.app.prompt.said.takeLast(),
                 QStringLiteral("系统提示：请选中一笔已勾对的单据或对账单行（勾选“显示已勾对”）！"));
    }

    // A file whose header no layout knows opens the mapping dialog first; cancelled, nothing is
    // imported and no copy is kept.
    void anUnknownLayoutIsMappedByHandFirst() {
        Window t;
        const QString path = t.dir.filePath(QStringLiteral("未知.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("甲,乙,丙\n2024-05-02,1.00,利息\n").toUtf8());
        f.close();
        t.app.prompt.fileNames.enqueue(path);
        QString title;
        ModalDriver::whenShown([&title](QWidget* d) {
            title = d->windowTitle();
            d->close();
        });
        button(*t.w, "impbtn")->click();
        QCOMPARE(title, QStringLiteral("指定对账单各列"));
        QCOMPARE(list(*t.w, "linetable")->rowCount(), 0);
        QVERIFY(t.app.backups.reasons.isEmpty());
        QVERIFY(t.app.prompt.said.isEmpty());
    }

    void aRefusedSuggestionLeavesTheListWithDelete() {
        Window t;
        t.import();
        button(*t.w, "autobtn")->click();
        auto* suggestions = t.w->findChild<QTableWidget*>("suggesttable");
        QCOMPARE(suggestions->rowCount(), 1);
        suggestions->setFocus();
        QTest::keyClick(suggestions, Qt::Key_Delete);
        QCOMPARE(suggestions->rowCount(), 0);
        QCOMPARE(shown(list(*t.w, "billtable")), QStringLiteral("FK02 FK03 SK02"));
    }

    // The 调节表 page and its template: the two sides, the agreement marked, the printed pages.
    void theTablePrintsAndExports() {
        Window t;
        QVERIFY(t.app.shipTemplate("bankrec.apt"));
        TJbankrec_frm& w = *t.w;
        // Before a statement there is no bank balance to reconcile with.
        button(w, "prebtn")->click();
        QCOMPARE(t.app.prompt.said.takeLast(),
                 QStringLiteral("账户“1002”的对账单在 2024-05-31 及以前没有余额，请先导入对账单。"));
        QCOMPARE(t.app.reportSeams.previews, 0);

        t.import();
        button(w, "autobtn")->click();
        auto* table = w.findChild<QTableWidget*>("rectable");
        QCOMPARE(table->item(0, 0)->text() + table->item(0, 1)->text(),
                 QStringLiteral("企业银行存款日记账余额320.00"));
        QCOMPARE(table->item(0, 2)->text() + table->item(0, 3)->text(),
                 QStringLiteral("银行对账单余额315.00"));
        QCOMPARE(w.findChild<QLabel*>("agreelabel")->text(), QStringLiteral("✔ 两方调节后余额相等。"));

        button(w, "prebtn")->click();
        QCOMPARE(t.app.reportSeams.previews, 1);
        const QStringList texts = t.app.previewTexts();
        for (const char* expected :
             {"银行存款余额调节表", "截止日期：2024年5月31日", "企业银行存款日记账余额", "调节后余额",
              "　　2024-05-31 1-05 手续费", "结论：两方调节后余额相等。"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), qPrintable(texts.join(u'|')));

        const QString sheet = t.dir.filePath(QStringLiteral("调节表.xlsx"));
        t.app.prompt.fileNames.enqueue(sheet);
        button(w, "expbtn")->click();
        QCOMPARE(t.app.prompt.said.takeLast(), QStringLiteral("系统提示：数据导出成功！"));
        QVERIFY(QFile::exists(sheet));

        const QString pdf = t.dir.filePath(QStringLiteral("调节表.pdf"));
        t.app.prompt.fileNames.enqueue(pdf);
        button(w, "pdfbtn")->click();
        QCOMPARE(t.app.prompt.said.takeLast(), QStringLiteral("系统提示：余额调节表已写入 %1").arg(pdf));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

TESVOR_TEST_MAIN(TestBankrecWindow)
#include "test_bankrec_window.moc"
