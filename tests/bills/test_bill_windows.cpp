/*
 * Drives the bill list window and its entry dialog through widgets found by object name. TestApp
 * supplies the database file, the sign-in context whose period periodFrom sets, a settable
 * platform day, and a prompt that records what was said and asked and takes queued answers.
 * FakeLookups stands in for the account, description, subject, vendor and transfer pickers, and
 * records what they were asked. Entry dialogs are modal, so a test registers a
 * ModalDriver::whenShown callback before the click that opens one, and that callback drives and
 * closes it. Checks after the click see the saved rows, list and prompts.
 */
#include "bills/ui/BillEntryDialog.h"
#include "bills/ui/BillListWindow.h"
#include "bills/ui/Jpaybill.h"
#include "bills/ui/Jrecbill.h"
#include "data/Dataset.h"
#include "support/FakeLookups.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/AmountEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/LookupEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {
// Four receipts and two payments. Account 101 has receipts dated 30 April (before a May period), 1
// May and 30 June; SK0004 belongs to account 102. The payments' Fcred amounts are in cents.
void seedBills(const TempDatabase& t) {
    t.exec("INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdate, Fdebi, Ftype) VALUES "
           "('101', '现金', 'SK0001', '2024-04-30', 100, '收款'), "
           "('101', '现金', 'SK0002', '2024-05-01', 250, '收款'), "
           "('101', '现金', 'SK0003', '2024-06-30', 300, '收款'), "
           "('102', '工行', 'SK0004', '2024-05-02', 400, '收款')");
    t.exec("INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdate, Fcred, Ftype, Fname, Fbank, Facco) "
           "VALUES "
           "('101', '现金', 'FK0001', '2024-05-03', 123456, '付款', '远大公司', '建设银行', '33'), "
           "('101', '现金', 'FK0002', '2024-05-01', 100, '付款', '华信公司', NULL, NULL)");
}

// Returns null when the window has no such button. eachKindShowsItsOwnTexts uses this to tell
// which bank-form buttons exist.
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// Makes the period one calendar month: from 1 May, addMonths(1) gives 1 June and one day less
// gives 31 May.
void periodFrom(TestApp& app, QDate start) {
    app.jdm.context().accStartDate = start;
    app.jdm.context().accEndDate = start.addMonths(1).addDays(-1);
}
} // namespace

class TestBillWindows : public QObject {
    Q_OBJECT
private slots:
    void freshListAsksForAnAccountFirst() {
        TestApp app;
        FakeLookups lookups;
        BillListWindow w(BillKind::Receipt, app.context, lookups, nullptr);
        QCOMPARE(w.findChild<QGroupBox*>("gb")->title(), QStringLiteral("当前账户"));
        QVERIFY(w.bills().isEmpty());
        // With no account chosen, adding opens no dialog and only says why.
        button(w, "addbtn")->click();
        QCOMPARE(app.prompt.said, QStringList{"系统提示:请先通过查询选择账户!"});
        QCOMPARE(button(w, "quebtn")->shortcut(), QKeySequence(Qt::Key_F12));
    }

    void queryShowsTheAccountsBillsFromThePeriodOn() {
        TestApp app;
        seedBills(app.file);
        periodFrom(app, QDate(2024, 5, 1));
        FakeLookups lookups;
        BillListWindow w(BillKind::Receipt, app.context, lookups, nullptr);
        // The fake picker answers the query button's account pick with this account.
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        QCOMPARE(w.findChild<QGroupBox*>("gb")->title(), QStringLiteral("当前账户:101/现金"));
        QStringList numbers;
        for (int r = 0; r < w.bills().rowCount(); ++r)
            numbers << w.bills().value(r, "Fnumb").toString();
        // The 30 April receipt is before the period and SK0004 is another account's, so only two
        // rows remain; the June one is kept because the list runs from the period on.
        QCOMPARE(numbers, (QStringList{"SK0002", "SK0003"}));
        // A cancelled pick keeps rows and caption, but the list has no current account of its own.
        lookups.picked.reset();
        button(w, "quebtn")->click();
        QCOMPARE(w.bills().rowCount(), 2);
        QCOMPARE(w.findChild<QGroupBox*>("gb")->title(), QStringLiteral("当前账户:101/现金"));
        // "日收款": today's receipts of the account.
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        app.platform.day = QDate(2024, 6, 30);
        // The day button lists the account's receipts on the platform day, 30 June, which is
        // SK0003 alone.
        button(w, "daybtn")->click();
        QCOMPARE(w.bills().rowCount(), 1);
        QCOMPARE(w.bills().value(0, "Fnumb").toString(), QStringLiteral("SK0003"));
    }

    // The Enter chain, the lookup on leaving the description, two receipts in one opening.
    void receiptEntryAddsOneAfterAnother() {
        TestApp app;
        periodFrom(app, QDate(2024, 5, 1));
        // The new bill's date box starts at this day.
        app.platform.day = QDate(2024, 5, 8);
        FakeLookups lookups;
        BillListWindow w(BillKind::Receipt, app.context, lookups, nullptr);
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        ModalDriver::whenShown([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("收款单"));
            auto* voucher = d->findChild<QLineEdit*>("cvouc");
            auto* desc = d->findChild<LookupEdit*>("cdesc");
            auto* date = d->findChild<QDateEdit*>("cdate");
            auto* amount = d->findChild<AmountEdit*>("camou");
            auto* payee = d->findChild<LookupEdit*>("ccliname");
            auto* save = d->findChild<QPushButton*>("savbtn");
            // Focus opens on the voucher, and each Enter below moves it one box along: voucher,
            // description, date, amount, settlement, settlement number, payee, subject, save.
            QCOMPARE(d->focusWidget(), voucher);
            QCOMPARE(date->date(), QDate(2024, 5, 8));
            QTest::keyClicks(voucher, "ji1");
            // The voucher box turns typed letters into capitals.
            QCOMPARE(voucher->text(), QStringLiteral("JI1"));
            QTest::keyClick(voucher, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), desc);
            QTest::keyClicks(desc, "01");
            QTest::keyClick(desc, Qt::Key_Return); // leaving looks the code up
            // The description text comes from the lookup made as the code 01 is left, not from the
            // keys typed.
            QCOMPARE(desc->text(), QStringLiteral("差旅费"));
            QCOMPARE(d->focusWidget(), date);
            QTest::keyClick(date, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), amount);
            QTest::keyClicks(amount, "1,234.5");
            QTest::keyClick(amount, Qt::Key_Return);
            auto* settle = d->findChild<QComboBox*>("csettle");
            auto* settleNumber = d->findChild<QLineEdit*>("csettleno");
            QCOMPARE(d->focusWidget(), settle);
            QTest::keyClick(settle, Qt::Key_Down);
            QTest::keyClick(settle, Qt::Key_Down);
            // Two Down presses select 转账支票 from the settlement list.
            QCOMPARE(settle->currentText(), QStringLiteral("转账支票"));
            QTest::keyClick(settle, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), settleNumber);
            QTest::keyClicks(settleNumber, " 10203344");
            QTest::keyClick(settleNumber, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), payee);
            payee->setText("华信公司");
            QTest::keyClick(payee, Qt::Key_Return);
            auto* subject = d->findChild<LookupEdit*>("csubject");
            QCOMPARE(d->focusWidget(), subject);
            QTest::keyClick(subject, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), save);
            QTest::keyClick(save, Qt::Key_Return);
            // After a save the dialog stays open for the next bill: the amount, payee and
            // settlement number are reset, while the voucher and settlement way are kept and focus
            // returns to the voucher.
            QCOMPARE(amount->text(), QStringLiteral("0.00"));
            QVERIFY(payee->text().isEmpty());
            QVERIFY(settleNumber->text().isEmpty()); // a cheque's serial is its own
            QCOMPARE(settle->currentText(), QStringLiteral("转账支票"));
            QCOMPARE(voucher->text(), QStringLiteral("JI1"));
            QCOMPARE(d->focusWidget(), voucher);
            // A second bill of -50 is saved by a click, with an empty settlement number, which is
            // stored as NULL (shown as '-').
            amount->setText("-50");
            save->click();
            amount->setText("12,50"); // a decimal comma is refused, not read as 1,250
            save->click();
            QCOMPARE(d->focusWidget(), amount);
            d->findChild<QPushButton*>("cxButton4")->click();
        });
        button(w, "addbtn")->click();
        // The single prompt is the refusal of 12,50; the two good saves said nothing.
        QCOMPARE(app.prompt.said.size(), 1);
        QVERIFY(app.prompt.said[0].contains("12,50"));
        // Amounts are stored in cents: 1,234.5 becomes 123450 and -50 becomes -5000. The padded
        // settlement number is stored trimmed.
        QCOMPARE(
            app.file
                .scalar("SELECT group_concat(Fnumb || ':' || Fdebi || ':' || Fvouc || ':' || Fdesc || ':' || "
                        "coalesce(Fsettle, '-') || ':' || coalesce(Fsettleno, '-')) FROM Trecpaybill")
                .toString(),
            QStringLiteral("SK1001:123450:JI1:差旅费:转账支票:10203344,SK1002:-5000:JI1:差旅费:转账支票:-"));
        QCOMPARE(w.bills().rowCount(), 2);
    }

    // The 对方科目 box: filled from the description, else the counterpart, but never over a code
    // typed by hand; its name from the chart beside it; the pick on F12; the code refused at the
    // save when the chart lacks it; saved and shown again when the bill is revised.
    void subjectBoxFollowsTheChoicesAndIsSaved_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("counterpart");
        QTest::addColumn<QString>("partySubject");
        QTest::newRow("receipt") << int(BillKind::Receipt) << "c"
                                 << "ccliname"
                                 << "1122";
        QTest::newRow("payment") << int(BillKind::Payment) << "p"
                                 << "pvenname"
                                 << "2202";
    }
    void subjectBoxFollowsTheChoicesAndIsSaved() {
        QFETCH(int, kind);
        QFETCH(QString, prefix);
        QFETCH(QString, counterpart);
        QFETCH(QString, partySubject);
        TestApp app;
        // The chart holds 1002 as a non-leaf, so typing it lets the save be refused inside the
        // dialog.
        app.file.exec("INSERT INTO Tsubject (Fcode, Fname, Fdirection, Fleaf) VALUES "
                      "('1002', '银行存款', '借', 0), ('1122', '应收账款', '借', 1), "
                      "('2202', '应付账款', '贷', 1), ('6602', '管理费用', '借', 1)");
        app.file.exec("INSERT INTO Tdesc (Fnumb, Fname, Fsubject) VALUES ('02', '办公用品', '6602'), "
                      "('03', '收货款', NULL)");
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname, Fsubject) VALUES ('C1', '华兴商贸', '1122')");
        app.file.exec("INSERT INTO Tvender (Fnumb, Fname, Fsubject) VALUES ('V1', '华兴商贸', '2202')");
        periodFrom(app, QDate(2024, 5, 1));
        app.platform.day = QDate(2024, 5, 8);
        FakeLookups lookups;
        BillListWindow w(BillKind(kind), app.context, lookups, nullptr);
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        ModalDriver::whenShown([&](QWidget* d) {
            auto* desc = d->findChild<LookupEdit*>(prefix + "desc");
            auto* payee = d->findChild<LookupEdit*>(counterpart);
            auto* subject = d->findChild<LookupEdit*>(prefix + "subject");
            auto* name = d->findChild<QLabel*>(prefix + "subjectname");
            QVERIFY(subject && name);
            QLabel* label = nullptr;
            for (QLabel* l : d->findChildren<QLabel*>())
                if (l->text() == u"对方科目")
                    label = l;
            // The 对方科目 label must be the subject box's buddy.
            QVERIFY(label && label->buddy() == subject);
            desc->setText("收货款");
            // Focus is moved in and out of the description because leaving it is what triggers the
            // lookup.
            desc->setFocus();
            payee->setFocus(); // leaving looks the description up: it has no subject
            QVERIFY(subject->text().isEmpty());
            payee->setText("华兴商贸");
            subject->setFocus(); // the counterpart's 往来科目
            QCOMPARE(subject->text(), partySubject);
            desc->setText("办公用品");
            desc->setFocus();
            payee->setFocus(); // the description's subject comes first
            QCOMPARE(subject->text(), QStringLiteral("6602"));
            QCOMPARE(name->text(), QStringLiteral("管理费用"));
            // Typed by hand: no choice replaces it.
            subject->setFocus();
            subject->clear();
            QTest::keyClicks(subject, "1002");
            desc->setText("收货款");
            desc->setFocus();
            payee->setFocus();
            QCOMPARE(subject->text(), QStringLiteral("1002"));
            QCOMPARE(name->text(), QStringLiteral("银行存款"));
            d->findChild<AmountEdit*>(prefix + "amou")->setText("80.50");
            // 1002 is no leaf, so the save is refused and focus goes back to the subject box.
            d->findChild<QPushButton*>("savbtn")->click(); // not a leaf
            QCOMPARE(d->focusWidget(), subject);
            // F12 picks from the chart.
            lookups.subjectAnswer = QStringLiteral("6602");
            // F12 asks the fake picker, which answers 6602. The asked entry checked after the
            // dialog records the box text at that moment and the button trigger.
            QTest::keyClick(subject, Qt::Key_F12);
            QCOMPARE(subject->text(), QStringLiteral("6602"));
            // This save succeeds: the only prompt checked below is the leaf refusal.
            d->findChild<QPushButton*>("savbtn")->click();
            d->findChild<QPushButton*>("cxButton4")->click();
        });
        button(w, "addbtn")->click();
        QCOMPARE(app.prompt.said, QStringList{"系统提示：对方科目“1002”不是末级科目！"});
        QVERIFY(lookups.asked.contains(QStringLiteral("subject:1002:%1").arg(int(LookupTrigger::Button))));
        // The description typed last and the picked code are what was stored.
        QCOMPARE(app.file.scalar("SELECT Fdesc || ':' || Fsubject FROM Trecpaybill").toString(),
                 QStringLiteral("收货款:6602"));
        // Revised, the bill shows its subject; a subject the description would not give stays chosen.
        bool shown = false;
        ModalDriver::whenShown([&](QWidget* d) {
            auto* subject = d->findChild<LookupEdit*>(prefix + "subject");
            shown = subject->text() == u"6602" &&
                    d->findChild<QLabel*>(prefix + "subjectname")->text() == u"管理费用";
            d->findChild<LookupEdit*>(counterpart)->setFocus();
            d->findChild<LookupEdit*>(prefix + "desc")->setFocus();
            QCOMPARE(subject->text(), QStringLiteral("6602"));
            d->findChild<QPushButton*>("cxButton4")->click();
        });
        // The revise dialog opens on the bill just saved.
        button(w, "modbtn")->click();
        QVERIFY(shown);
    }

    void paymentPayeeFollowsTheCursorAndTheVendorPick() {
        TestApp app;
        seedBills(app.file);
        periodFrom(app, QDate(2024, 5, 1));
        FakeLookups lookups;
        BillListWindow w(BillKind::Payment, app.context, lookups, nullptr);
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        QCOMPARE(w.bills().rowCount(), 2);
        auto* grid = w.findChild<DataGrid*>("cxGrid1");
        // Source row 0 is the 华信公司 payment, which has no bank, so the band's bank label is empty.
        grid->setCurrentSourceRow(0);
        QCOMPARE(w.findChild<QLabel*>("payee_Fname")->text(), QStringLiteral("华信公司"));
        QVERIFY(w.findChild<QLabel*>("payee_Fbank")->text().isEmpty());
        QTest::keyClick(grid->view(), Qt::Key_Down); // the person moves to the next payment
        QCOMPARE(w.findChild<QLabel*>("payee_Fbank")->text(), QStringLiteral("建设银行"));

        // vendorAnswer serves F12 on the payee box; transferAnswer serves cxButton1.
        lookups.vendorAnswer = Payee{"远大公司", "远大", "广东", "深圳", "建设银行", "33"};
        lookups.transferAnswer = Payee{"本公司", "", "广东", "广州", "工商银行", "6222"};
        ModalDriver::whenShown([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("付款单"));
            auto* payee = d->findChild<LookupEdit*>("pvenname");
            QTest::keyClick(payee, Qt::Key_F12);
            QCOMPARE(d->findChild<QLineEdit*>("pacco")->text(), QStringLiteral("33"));
            // The vendor answer carries an account number, so the payee counts as complete and
            // focus jumps straight to save.
            QCOMPARE(d->focusWidget(), d->findChild<QPushButton*>("savbtn")); // a complete payee
            d->findChild<QToolButton*>("cxButton1")->click();
            QCOMPARE(payee->text(), QStringLiteral("本公司"));
            // An empty short name in the answer clears the box rather than leaving the vendor's.
            QVERIFY(d->findChild<QLineEdit*>("pvenshoname")->text().isEmpty());
            QCOMPARE(d->findChild<QLineEdit*>("pbank")->text(), QStringLiteral("工商银行"));
            d->findChild<QPushButton*>("cxButton4")->click();
        });
        button(w, "addbtn")->click();
        // The transfer lookup was asked with the list's account, 101.
        QVERIFY(lookups.asked.contains("transfer:101"));
    }

    // The band shows the payee the bank form is printed with: after "修改" it is the revised one,
    // though the cursor has not moved.
    void payeeBandShowsARevisedPayee() {
        TestApp app;
        seedBills(app.file);
        periodFrom(app, QDate(2024, 5, 1));
        FakeLookups lookups;
        BillListWindow w(BillKind::Payment, app.context, lookups, nullptr);
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        // Row 1 is the 远大公司 payment.
        w.bills().setCurrentRow(1);
        QCOMPARE(w.findChild<QLabel*>("payee_Fname")->text(), QStringLiteral("远大公司"));
        ModalDriver::whenShown([](QWidget* d) {
            d->findChild<QLineEdit*>("pdesc")->setText("货款");
            d->findChild<LookupEdit*>("pvenname")->setText("长江实业有限公司");
            d->findChild<QLineEdit*>("pbank")->setText("交通银行");
            // Clearing the account checks that an empty box reaches the band too.
            d->findChild<QLineEdit*>("pacco")->clear();
            d->findChild<QPushButton*>("savbtn")->click();
        });
        button(w, "modbtn")->click();
        // The revise keeps the same bill current, so the band's new texts come from that row being
        // refreshed, not from the cursor moving.
        QCOMPARE(w.bills().currentRow(), 1);
        QCOMPARE(w.findChild<QLabel*>("payee_Fname")->text(), QStringLiteral("长江实业有限公司"));
        QCOMPARE(w.findChild<QLabel*>("payee_Fbank")->text(), QStringLiteral("交通银行"));
        QVERIFY(w.findChild<QLabel*>("payee_Facco")->text().isEmpty());
    }

    // Before the books are started there is no period: "查询" lists the account's bills of every
    // date, so the bills entered then can still be revised or deleted.
    void beforeTheBooksStartQueryListsEveryDate() {
        TestApp app;
        seedBills(app.file);
        // TestApp starts with no period; periodFrom is not called here.
        QVERIFY(app.jdm.context().accStartDate.isNull());
        FakeLookups lookups;
        BillListWindow w(BillKind::Receipt, app.context, lookups, nullptr);
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        QStringList numbers;
        for (int r = 0; r < w.bills().rowCount(); ++r)
            numbers << w.bills().value(r, "Fnumb").toString();
        // All three dates of account 101 are listed, including 30 April; account 102's receipt is
        // still left out.
        QCOMPARE(numbers, (QStringList{"SK0001", "SK0002", "SK0003"}));
    }

    // Enter on a bill revises it as "修改" does, and long names open at their start in boxes wide
    // enough to show them.
    void enterOnABillRevisesItShowingLongNamesFromTheirStart() {
        TestApp app;
        const QString longPayee = QStringLiteral("苏州恒瑞精密机械制造有限公司第一分公司");
        const QString longBank = QStringLiteral("中国工商银行股份有限公司苏州工业园区支行");
        // The long names are bound to the ? placeholders in order.
        app.file.exec(
            "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdate, Fcred, Ftype, Fname, Fbank, "
            "Facco, Fsettle, Fsettleno) VALUES ('101', '现金', 'FK0001', '2024-05-03', 123456, '付款', ?, ?, "
            "'33', '电汇', 'HD20240503001')",
            {longPayee, longBank});
        periodFrom(app, QDate(2024, 5, 1));
        FakeLookups lookups;
        BillListWindow w(BillKind::Payment, app.context, lookups, nullptr);
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        // The window must be shown and active so that the key press reaches the grid's view.
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QAbstractItemView* view = w.findChild<DataGrid*>("cxGrid1")->view();
        view->setFocus();
        bool revised = false;
        ModalDriver::whenShown([&](QWidget* d) {
            auto* payee = d->findChild<LookupEdit*>("pvenname");
            auto* bank = d->findChild<QLineEdit*>("pbank");
            revised = payee->text() == longPayee;
            QCOMPARE(bank->text(), longBank);
            QCOMPARE(d->findChild<QComboBox*>("psettle")->currentText(), QStringLiteral("电汇"));
            QCOMPARE(d->findChild<QLineEdit*>("psettleno")->text(), QStringLiteral("HD20240503001"));
            // Cursor position 0 shows each long text from its start.
            QCOMPARE(payee->cursorPosition(), 0);
            QCOMPARE(bank->cursorPosition(), 0);
            QVERIFY(payee->width() >= payee->fontMetrics().horizontalAdvance(longPayee));
            QVERIFY(bank->width() >= bank->fontMetrics().horizontalAdvance(longBank));
            d->findChild<QPushButton*>("cxButton4")->click();
        });
        QTest::keyClick(view, Qt::Key_Return);
        // The flag is set inside the callback, so it proves the dialog opened at all.
        QVERIFY(revised);
    }

    // Another program closed May since sign-in: May's bills, in the period's list or today's,
    // are neither revised nor deleted, and nothing is asked first.
    void billsOfAClosedMonthStayAsTheyAre() {
        TestApp app;
        seedBills(app.file);
        periodFrom(app, QDate(2024, 5, 1));
        // The file's record has moved on to June while the sign-in context still says May.
        app.file.exec("INSERT INTO Tsystem (Fkey, Fsysini, Faccyea, Faccmon, Faccsdate, Faccedate, Fbegdate) "
                      "VALUES (1, 1, 2024, 6, '2024-06-01', '2024-06-30', '2024-05-01')");
        FakeLookups lookups;
        BillListWindow w(BillKind::Payment, app.context, lookups, nullptr);
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        app.platform.day = QDate(2024, 5, 1);
        // On 1 May the list holds only FK0002, so the actions below apply to a May bill.
        button(w, "daybtn")->click(); // "日付款": FK0002 of 1 May
        QCOMPARE(w.bills().rowCount(), 1);
        bool opened = false;
        // Closes any modal dialog that appears, so a wrong opening cannot hang the test; opened
        // records that one appeared.
        QTimer::singleShot(200, [&opened] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                opened = true;
                dialog->close();
            }
        });
        button(w, "modbtn")->click();
        // Waits past the timer so that a dialog opened by the click would have been seen.
        QTest::qWait(300);
        QVERIFY(!opened);
        button(w, "delbtn")->click();
        // Nothing is asked before the refusal; the two messages are all that is said.
        QVERIFY(app.prompt.asked.isEmpty());
        QCOMPARE(app.prompt.said,
                 (QStringList{"系统提示：2024年5月已经结账，不能修改该单据；如需修改，请先撤消结账！",
                              "系统提示：2024年5月已经结账，不能删除该单据；如需删除，请先撤消结账！"}));
        // Both payments of May are still there.
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Trecpaybill WHERE Ftype = '付款'").toInt(), 2);
        // June's bills are open as ever.
        app.file.exec(
            "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdate, Fcred, Fdesc, Ftype) VALUES "
            "('101', '现金', 'FK0003', '2024-06-03', 500, '房租', '付款')");
        app.platform.day = QDate(2024, 6, 3);
        button(w, "daybtn")->click();
        // The queued answer confirms the delete that follows.
        app.prompt.answers.enqueue(true);
        button(w, "delbtn")->click();
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Trecpaybill WHERE Fnumb = 'FK0003'").toInt(), 0);
    }

    void deletingAsksFirst() {
        TestApp app;
        seedBills(app.file);
        periodFrom(app, QDate(2024, 5, 1));
        FakeLookups lookups;
        BillListWindow w(BillKind::Receipt, app.context, lookups, nullptr);
        // With no account queried the list is empty, so nothing is asked.
        button(w, "delbtn")->click(); // nothing to delete yet
        QVERIFY(app.prompt.asked.isEmpty());
        lookups.picked = BookedAccount{"101", "现金"};
        button(w, "quebtn")->click();
        // No answer is queued, so this delete is not confirmed and both rows stay.
        button(w, "delbtn")->click();
        QCOMPARE(w.bills().rowCount(), 2);
        app.prompt.answers.enqueue(true);
        button(w, "delbtn")->click();
        QCOMPARE(w.bills().rowCount(), 1);
        // Three of the four seeded receipts remain in the table, counting account 102's.
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Trecpaybill WHERE Ftype = '收款'").toInt(), 3);
    }

    // What each kind's list and entry dialog show: captions, names, columns, sums and labels.
    void eachKindShowsItsOwnTexts_data() {
        QTest::addColumn<bool>("receipt");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("dayButton");
        QTest::addColumn<QString>("groupName");
        QTest::addColumn<QStringList>(
            "columns"); // "field width", or the field alone for the grid's own width
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QStringList>("bankFormButtons");
        QTest::addColumn<bool>("payeeBand");
        QTest::addColumn<QString>("dialogName");
        QTest::addColumn<QString>("dialogTitle");
        QTest::addColumn<QStringList>("rows"); // each label and the name of the box it names
        QTest::addColumn<QStringList>("moreBoxes");
        QTest::newRow("receipts") << true << "Jrecbill_frm"
                                  << "收款单"
                                  << "收款单据"
                                  << "日收款"
                                  << "gb"
                                  << QStringList{"Faccnumb",     "Faccname 150", "Fdate 70", "Fnumb 70",
                                                 "Fvouc",        "Fdesc 120",    "Fdebi 80", "Fsettle 64",
                                                 "Fsettleno 90", "Fname 150"}
                                  << "1234.56" << QStringList{} << false << "Jrecbillar_frm"
                                  << "收款单" << QStringList{"凭 证 号=cvouc",    "摘    要=cdesc",
                                                             "收款日期=cdate",    "金 额=camou",
                                                             "结算方式=csettle",  "结 算 号=csettleno",
                                                             "对方单位=ccliname", "对方科目=csubject"}
                                  << QStringList{};
        QTest::newRow("payments")
            << false << "Jpaybill_frm"
            << "付款单"
            << "付款单据"
            << "日付款"
            << "GB" << QStringList{"Faccnumb 64", "Faccname 180", "Fvouc 80",   "Fdate 70",     "Fnumb 70",
                                   "Fdesc 100",   "Fcred 80",     "Fsettle 64", "Fsettleno 90", "Fname 160"}
            << "1,234.56" << QStringList{"desbtn", "prebtn", "pribtn"} << true << "Jpaybillar_frm"
            << "付款单" << QStringList{"凭 证 号=pvouc",    "摘  要=pdesc",         "付款日期=pdate",
                                       "金  额=pamou",      "结算方式=psettle",     "结 算 号=psettleno",
                                       "收 款 人=pvenname", "简    称=pvenshoname", "省市/县=pprov",
                                       "开 户 行=pbank",    "账    号=pacco",       "对方科目=psubject"}
            << QStringList{"pcity", "cxButton1"};
    }

    void eachKindShowsItsOwnTexts() {
        QFETCH(bool, receipt);
        QFETCH(QString, listName);
        QFETCH(QString, title);
        QFETCH(QString, header);
        QFETCH(QString, dayButton);
        QFETCH(QString, groupName);
        QFETCH(QStringList, columns);
        QFETCH(QString, footer);
        QFETCH(QStringList, bankFormButtons);
        QFETCH(bool, payeeBand);
        QFETCH(QString, dialogName);
        QFETCH(QString, dialogTitle);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, moreBoxes);
        TestApp app;
        app.file.exec(
            "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdate, Fdebi, Fcred, Ftype) VALUES "
            "('101', '现金', 'SK0001', '2024-05-03', 123456, NULL, '收款'), "
            "('101', '现金', 'FK0001', '2024-05-03', NULL, 123456, '付款')");
        periodFrom(app, QDate(2024, 5, 1));
        FakeLookups lookups;
        // The concrete list window of each kind is held through its base class.
        std::unique_ptr<BillListWindow> list;
        if (receipt)
            list = std::make_unique<TJrecbill_frm>(app.context, lookups);
        else
            list = std::make_unique<TJpaybill_frm>(app.context, lookups);
        BillListWindow& w = *list;
        QCOMPARE(w.objectName(), listName);
        QCOMPARE(w.windowTitle(), title);
        QStringList labels;
        for (const QLabel* label : w.findChildren<QLabel*>())
            labels << label->text();
        QVERIFY(labels.contains(header));
        QCOMPARE(button(w, "daybtn")->text(), dayButton);
        QVERIFY(w.findChild<QGroupBox*>(groupName));
        // The other kind's group box name must not be present.
        for (const char* other : {"gb", "GB"})
            if (groupName != QLatin1String(other))
                QVERIFY(!w.findChild<QGroupBox*>(QLatin1String(other)));
        auto* grid = w.findChild<DataGrid*>("cxGrid1");
        QStringList shown;
        for (const DataGrid::ShownColumn& c : grid->visibleColumns()) {
            const QString& field = c.column.field;
            // columns.value returns an empty string past the list's end, so any extra grid column
            // is listed by field alone and makes the comparison fail.
            const bool ownWidth = !columns.value(shown.size()).contains(' ');
            shown << (ownWidth ? field : QStringLiteral("%1 %2").arg(field).arg(grid->columnWidth(field)));
        }
        QCOMPARE(shown, columns);
        QStringList formButtons;
        for (const char* name : {"desbtn", "prebtn", "pribtn"})
            if (button(w, name))
                formButtons << QString::fromLatin1(name);
        QCOMPARE(formButtons, bankFormButtons);
        QCOMPARE(w.findChild<QWidget*>("payeeBand") != nullptr, payeeBand);
        lookups.picked = BookedAccount{"101", "现金"};
        // Of the two bills inserted, only the one of the window's kind is listed.
        button(w, "quebtn")->click();
        QCOMPARE(w.bills().rowCount(), 1);
        const QString amountField = receipt ? QStringLiteral("Fdebi") : QStringLiteral("Fcred");
        QCOMPARE(grid->footerText(amountField), footer);

        // The dialog is built directly in Add mode for account 101 on the list's dataset, without
        // going through the add button.
        BillEntryDialog d(receipt ? BillKind::Receipt : BillKind::Payment, app.context, w.bills(),
                          EntryMode::Add, &lookups, "101", "现金", nullptr);
        QCOMPARE(d.objectName(), dialogName);
        QCOMPARE(d.windowTitle(), dialogTitle);
        QCOMPARE(d.findChild<QTabWidget*>()->tabText(0), dialogTitle);
        QStringList shownRows;
        auto* form = qobject_cast<QFormLayout*>(d.page()->layout());
        for (int i = 0; i < form->rowCount(); ++i) {
            // Every form row is expected to have a label whose buddy is the box it names.
            auto* label = qobject_cast<QLabel*>(form->itemAt(i, QFormLayout::LabelRole)->widget());
            shownRows << label->text() + QLatin1Char('=') + label->buddy()->objectName();
        }
        QCOMPARE(shownRows, rows);
        for (const QString& name : moreBoxes)
            QVERIFY2(d.findChild<QWidget*>(name), qPrintable(name));
    }
};

TESVOR_TEST_MAIN(TestBillWindows)
#include "test_bill_windows.moc"
