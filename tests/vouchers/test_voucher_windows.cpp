// The hand-over windows: the vouchers of the month shown before anything is written, a hand-over
// that keeps a copy of the book first and writes its file, its withdrawal, the problems listed
// instead of a file, the current voucher on the 记账凭证 form; the chart of subjects refusing to
// delete a subject in use.
#include "VoucherBook.h"
#include "data/Dataset.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "support/Toolbar.h"
#include "vouchers/ui/Jsubject.h"
#include "vouchers/ui/Jvoucher.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// Looks a toolbar button up by object name; a missing name gives a null pointer.
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// Reads the text of column c in every row, expecting each cell to hold an item.
QStringList column(QTableWidget* table, int c) {
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
        texts << table->item(r, c)->text();
    return texts;
}
} // namespace

class TestVoucherWindows : public QObject {
    Q_OBJECT
private slots:
    void makeHandOverAndWithdraw() {
        TestApp app;
        VoucherBook::setUp(app.file);
        // The login user becomes the hand-over's user, checked later in Fuser.
        app.jdm.context().loginUser = QStringLiteral("会计");
        // The platform's day sets the month the window opens on.
        app.platform.day = {2024, 3, 28};
        TJvoucher_frm w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("凭证生成"));
        QCOMPARE(toolbarOf(w), (QStringList{"makebtn 生成凭证", "handbtn 交接", "|", "withdrawbtn 撤回",
                                            "takenbtn 会计已接收", "|", "prebtn 预览", "pribtn 打印", "|",
                                            "exitbtn 退出 Esc"}));
        QCOMPARE(w.findChild<QDateEdit*>("monthedit")->date(), QDate(2024, 3, 28));

        // Making only drafts and lists the vouchers: no bill is marked yet.
        button(w, "makebtn")->click();
        auto* vouchers = w.findChild<QTableWidget*>("voucherlist");
        QCOMPARE(column(vouchers, 1), (QStringList{"收-1", "付-1", "付-2"}));
        QCOMPARE(column(vouchers, 3), (QStringList{"120.00", "80.50", "500.00"}));
        QCOMPARE(w.findChild<QListWidget*>("problemlist")->count(), 0);
        QCOMPARE(VoucherBook::marks(app.file).join(u' '),
                 QStringLiteral("F1:-:- F2:-:- S1:手-1:- S2:-:- S3:-:-"));

        QTemporaryDir dir;
        const QString path = dir.filePath("三月.csv");
        // The queued file name answers the save dialog the hand-over asks for.
        app.prompt.fileNames.enqueue(path);
        button(w, "handbtn")->click();
        // A copy of the book is kept, with this reason, before the file is written.
        QCOMPARE(app.backups.reasons, QStringList{"凭证交接前"});
        QCOMPARE(app.prompt.said.last(),
                 QStringLiteral("系统提示：第 1 次交接已生成 3 张凭证，写入 %1").arg(path));
        QVERIFY(QFile::exists(path));
        QCOMPARE(VoucherBook::marks(app.file).join(u' '),
                 QStringLiteral("F1:付-1:1 F2:付-2:1 S1:收-1:1 S2:付-2:1 S3:-:-"));
        // QTRY_COMPARE keeps the event loop running until the batch list shows the new hand-over.
        QTRY_COMPARE(w.records().rowCount(), 1);
        QCOMPARE(w.records().value(0, "Fuser").toString(), QStringLiteral("会计"));
        // The month's list is drafted again and is empty, since every bill is now marked.
        QCOMPARE(vouchers->rowCount(), 0); // nothing left of the month

        w.records().setCurrentRow(0);
        // The queued yes answers the confirmation the withdrawal asks for.
        app.prompt.answers.enqueue(true);
        button(w, "withdrawbtn")->click();
        QCOMPARE(app.prompt.asked.last(),
                 QStringLiteral("撤回第 1 次交接的全部凭证吗？各单据恢复交接前的凭证号。"));
        QCOMPARE(VoucherBook::marks(app.file).join(u' '),
                 QStringLiteral("F1:-:- F2:-:- S1:手-1:- S2:-:- S3:-:-"));
        QTRY_COMPARE(w.records().rowCount(), 0);
        // After the withdrawal the month's three vouchers are drafted again.
        QCOMPARE(vouchers->rowCount(), 3);
    }

    // A bill without a 对方科目 is listed; the hand-over then writes nothing, asks for no file and
    // keeps no copy.
    void problemsStopTheHandOver() {
        TestApp app;
        VoucherBook::setUp(app.file);
        app.file.exec("UPDATE Trecpaybill SET Fdesc = '杂项', Fname = '某人' WHERE Fnumb = 'F1'");
        app.platform.day = {2024, 3, 28};
        TJvoucher_frm w(app.context);
        // The hand-over is started without making first; it drafts on its own and stops at the
        // problem before asking for a file.
        button(w, "handbtn")->click();
        auto* problems = w.findChild<QListWidget*>("problemlist");
        QCOMPARE(problems->count(), 1);
        // The window's list uses a full-width colon between bill and message.
        QCOMPARE(problems->item(0)->text(), QStringLiteral("F1 2024-03-06：没有对方科目"));
        QCOMPARE(app.prompt.said.last(),
                 QStringLiteral("系统提示：有 1 处问题需先处理（见右侧列表），凭证未生成！"));
        QVERIFY(app.prompt.asked.isEmpty());
        QVERIFY(app.backups.reasons.isEmpty());
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tvoucherbatch").toInt(), 0);
    }

    // "预览" shows the current voucher on the shipped form: its word and number, its lines with the
    // other side blank, the total in figures and in capitals, the maker.
    void previewsTheCurrentVoucher() {
        TestApp app;
        VoucherBook::setUp(app.file);
        app.jdm.context().loginUser = QStringLiteral("会计");
        app.platform.day = {2024, 3, 28};
        // The form template is put in place before the window opens; activating the window loads
        // it as the report file.
        QVERIFY(app.shipTemplate("voucher.apt"));
        TJvoucher_frm w(app.context);
        w.show();
        w.activateWindow();
        QTRY_COMPARE(app.rep.fileName(), app.file.folder() + "/report/voucher.apt");
        button(w, "prebtn")->click();
        // Previewing before any voucher is made and selected is refused with a prompt.
        QCOMPARE(app.prompt.said.last(), QStringLiteral("系统提示：请先生成凭证并选中一张！"));
        button(w, "makebtn")->click();
        // Row 2 is 付-2, the transfer of 500.00 with two bills attached.
        w.findChild<QTableWidget*>("voucherlist")->selectRow(2);
        button(w, "prebtn")->click();
        QCOMPARE(app.reportSeams.previews, 1);
        const QStringList texts = app.previewTexts();
        for (const char* expected : {"记 账 凭 证", "2024年3月7日", "付字第 2 号", "附单据 2 张", "存现",
                                     "1002.01", "银行存款-工行 ", "500.00", "合计：伍佰元整", "制单：会计"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        // 500.00 shows four times, on the two lines and in the two totals, and the blank other
        // sides print no 0.00.
        QCOMPARE(texts.count(QStringLiteral("500.00")), 4); // two lines and two totals, no 0.00
    }

    // "导入…" reads the accountant's file, shows what it would do, and stores it on "导入" only.
    void importsTheChartAfterItsPreview() {
        TestApp app;
        VoucherBook::setUp(app.file);
        TJsubject_frm w(app.context);
        QCOMPARE(toolbarOf(w), (QStringList{"addbtn 新增", "modbtn 修改", "delbtn 删除", "|",
                                            "importbtn 导入…", "expbtn 导出", "|", "exitbtn 退出 Esc"}));
        QTemporaryDir dir;
        const QString path = dir.filePath("科目.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The title row comes first, so the header is row 2; 1001 is already in the chart
        // unchanged, 1002.02 is new, and 6603 is refused for its direction 平.
        file.write(QStringLiteral("科目表\n科目代码,科目名称,余额方向,末级\n1001,库存现金,借,是\n"
                                  "1002.02,银行存款-建行,借,是\n6603,财务费用,平,是\n")
                       .toUtf8());
        file.close();
        // The dialog handler is registered before the click so it runs when the preview opens;
        // store picks the import or the cancel button.
        const auto preview = [&](bool store) {
            ModalDriver::whenShown([store](QWidget* d) {
                auto* rows = d->findChild<QTableWidget*>("importlist");
                QCOMPARE(column(rows, 5),
                         (QStringList{"不变", "新增", "拒收：余额方向“平”不对，应为借或贷"}));
                QCOMPARE(d->findChild<QLabel*>("importsummary")->text(),
                         QStringLiteral(
                             "工作表“科目”第 2 行为表头：新增 1 个科目，修改 0 个，不变 1 个，拒收 1 行"));
                d->findChild<QPushButton*>(store ? "importok" : "importcancel")->click();
            });
            app.prompt.fileNames.enqueue(path);
            button(w, "importbtn")->click();
        };
        // Cancelling stores nothing, so the chart keeps its six subjects.
        preview(false);
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tsubject").toInt(), 6);
        preview(true);
        QCOMPARE(app.prompt.said.last(),
                 QStringLiteral("系统提示：已导入会计科目 1 个（新增 1 个，修改 0 个）。"));
        QCOMPARE(app.file.scalar("SELECT Fname FROM Tsubject WHERE Fcode = '1002.02'").toString(),
                 QStringLiteral("银行存款-建行"));
        QTRY_COMPARE(w.records().rowCount(), 7);
        // A file without a chart's header says so and changes nothing.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("a,b\n");
        file.close();
        app.prompt.fileNames.enqueue(path);
        button(w, "importbtn")->click();
        QVERIFY(app.prompt.said.last().startsWith(QStringLiteral("文件里找不到科目表的表头")));
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tsubject").toInt(), 7);
    }

    void aSubjectInUseIsKept() {
        TestApp app;
        VoucherBook::setUp(app.file);
        TJsubject_frm w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("会计科目"));
        QCOMPARE(w.records().rowCount(), 6);
        // The subject 1122 is in use in the book, so its deletion is refused after the
        // confirmation and the chart keeps six subjects.
        QVERIFY(w.records().locate("Fcode", "1122"));
        app.prompt.answers.enqueue(true);
        button(w, "delbtn")->click();
        QCOMPARE(app.prompt.said.last(), QStringLiteral("系统提示：科目“1122”已被引用，不能删除！"));
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tsubject").toInt(), 6);
    }
};

TESVOR_TEST_MAIN(TestVoucherWindows)
#include "test_voucher_windows.moc"
