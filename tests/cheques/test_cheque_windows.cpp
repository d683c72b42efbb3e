// The register's windows: the toolbar and filter, a step through its dialog, a step the state
// refuses, buying a book, and the payment dialog offering the next cheque and asking about the
// cheque when its payment is deleted.
#include "ChequeBook.h"
#include "bills/ui/BillEntryDialog.h"
#include "bills/ui/BillListWindow.h"
#include "cheques/ChequePaymentLink.h"
#include "cheques/ui/Jcheque.h"
#include "data/Dataset.h"
#include "support/FakeLookups.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "support/Toolbar.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// Finds a tool button by its object name anywhere under w; findChild returns null when no child
// carries that name.
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// findText matches exactly and returns -1 for an absent entry, and setCurrentIndex(-1) leaves the
// box with no selection, so a misspelt entry empties the box instead of failing here.
void pick(QComboBox* box, const QString& text) {
    box->setCurrentIndex(box->findText(text));
}

// The register's link, installed while a test runs, as the program installs it at start.
struct InstalledLink {
    // The first callback always yields the same user name; the second asks app.platform for the
    // day on every call, so a day set on the platform later is still what the link sees.
    explicit InstalledLink(TestApp& app)
        : link([] { return QStringLiteral("出纳"); }, [&app] { return app.platform.today(); }) {
        SettlementLink::install(&link);
    }
    // Uninstalling in the destructor body runs before the link member is destroyed, so the global
    // slot never points at a dead object between tests.
    ~InstalledLink() { SettlementLink::install(nullptr); }
    ChequePaymentLink link;
};
} // namespace

class TestChequeWindows : public QObject {
    Q_OBJECT
private slots:
    void registerToolbarFilterAndReminders() {
        TestApp app;
        ChequeBook::setUp(app.file);
        // The reminder checks below read their blank counts relative to this day.
        app.platform.day = {2024, 5, 20};
        TJcheque_frm w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("支票登记簿"));
        QCOMPARE(toolbarOf(w),
                 (QStringList{"bookbtn 支票购置", "|", "claimbtn 领用", "issuebtn 签发", "settlebtn 报销",
                              "voidbtn 作废", "lostbtn 挂失", "|", "quebtn 查询 F12", "expbtn 导出", "|",
                              "prebtn 预览", "pribtn 打印", "|", "exitbtn 退出 Esc"}));
        // Set-up gives one book of 25 transfer cheques, all blank, and the default filter shows
        // every one.
        QCOMPARE(w.records().rowCount(), 25);
        QCOMPARE(w.reminders(), QStringLiteral("账户1002 转账支票 剩余空白25张"));
        // With serials 10203301 to 10203325, the serials above 10203304 are the 21 from 10203305
        // on, leaving 4 blank: hence 21 rows under the voided filter and the low-stock warning
        // below.
        app.file.exec("UPDATE Tcheque SET Fstate = '作废' WHERE Fserial > '10203304'");
        pick(w.findChild<QComboBox*>("chqstate"), "作废");
        QCOMPARE(w.records().rowCount(), 21);
        // Four blank cheques is under the threshold of five, so the reminder adds the prompt to
        // buy more.
        QCOMPARE(w.reminders(), QStringLiteral("账户1002 转账支票 剩余空白4张，不足5张，请及时购置"));
        pick(w.findChild<QComboBox*>("chqkind"), "现金支票");
        // Set-up holds no cash cheques, so this filter shows nothing.
        QCOMPARE(w.records().rowCount(), 0);
        // Greater than zero, not merely non-negative: the account must sit after the box's first
        // entry.
        QVERIFY(w.findChild<QComboBox*>("chqaccount")->findText("1002 工行") > 0);
    }

    // Activating the register loads cheque.apt; "预览" prints the rows the filter shows.
    void previewsWithTheShippedTemplate() {
        TestApp app;
        ChequeBook::setUp(app.file);
        app.file.exec("UPDATE Tcheque SET Fstate = '已签发', Fissuedate = '2024-05-09', Fpayee = '华信公司', "
                      "Famount = 150000 WHERE Fserial = '10203302'");
        QVERIFY(app.shipTemplate("cheque.apt"));
        TJcheque_frm w(app.context);
        w.show();
        w.activateWindow();
        // QTRY_COMPARE polls, since the template is loaded on window activation rather than at
        // construction.
        QTRY_COMPARE(app.rep.fileName(), app.file.folder() + "/report/cheque.apt");
        pick(w.findChild<QComboBox*>("chqstate"), "已签发");
        button(w, "prebtn")->click();
        QCOMPARE(app.reportSeams.previews, 1);
        const QStringList texts = app.previewTexts();
        // Amounts are stored in hundredths: 150000 prints as 1,500.00.
        for (const char* expected :
             {"支票登记簿", "10203302", "已签发", "2024-05-09", "华信公司", "1,500.00", "共 1 张"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        // 10203301 is still blank, so the issued filter keeps it out of the preview.
        QVERIFY(!texts.contains("10203301"));
    }

    // 领用 opens its dialog on the current cheque; a refusal keeps the dialog, a save writes the
    // step; a step its state does not allow is refused before any dialog.
    void stepThroughItsDialog() {
        TestApp app;
        ChequeBook::setUp(app.file);
        app.jdm.context().loginUser = "出纳";
        app.platform.day = {2024, 5, 6};
        TJcheque_frm w(app.context);
        w.records().setCurrentRow(0);
        QStringList seen;
        // The handler runs while the modal step dialog is open; the first save, with no claimer,
        // must be refused without closing the dialog.
        ModalDriver::whenShown([&](QWidget* d) {
            seen << d->windowTitle();
            d->findChild<QPushButton*>("savbtn")->click(); // no claimer yet
            // value(0) yields an empty string if nothing was said, so a missing prompt fails the
            // comparison instead of aborting on an out-of-range index.
            seen << app.prompt.said.value(0) << d->focusWidget()->objectName();
            d->findChild<QLineEdit*>("stepclaimer")->setText("王芳");
            d->findChild<QLineEdit*>("steplimit")->setText("3000");
            d->findChild<QPushButton*>("savbtn")->click();
        });
        button(w, "claimbtn")->click();
        QCOMPARE(seen, (QStringList{"支票领用", "系统提示：领用人不能为空！", "stepclaimer"}));
        QCOMPARE(ChequeBook::state(app.file, "10203301"), QStringLiteral("已领用"));
        // The concatenation traces the saved fields: claimer 王芳, limit 3000 typed and stored as
        // 300000 hundredths, the platform's day, and the login user 出纳.
        QCOMPARE(app.file
                     .scalar("SELECT Fclaimer || Flimit || Fclaimdate || Fuser FROM Tcheque WHERE Fserial = "
                             "'10203301'")
                     .toString(),
                 QStringLiteral("王芳3000002024-05-06出纳"));
        // QTRY_COMPARE waits for the register to refresh after the dialog's save.
        QTRY_COMPARE(w.records().value(0, "Fstate").toString(), QStringLiteral("已领用"));
        QTRY_COMPARE(w.reminders(), QStringLiteral("账户1002 转账支票 剩余空白24张"));

        w.records().setCurrentRow(0);
        // Settling a claimed cheque is refused by its state, so only a prompt appears and no
        // dialog opens.
        button(w, "settlebtn")->click();
        QCOMPARE(app.prompt.said.last(), QStringLiteral("系统提示：支票10203301已领用，不能报销！"));
    }

    // 支票购置: the last number follows the first as a book of 25; the book's cheques show at once.
    void buyABook() {
        TestApp app;
        ChequeBook::setUp(app.file);
        TJcheque_frm w(app.context);
        QString last;
        ModalDriver::whenShown([&](QWidget* d) {
            QCOMPARE(d->findChild<QComboBox*>("bookaccount")->currentText(), QStringLiteral("1002 工行"));
            pick(d->findChild<QComboBox*>("bookkind"), "现金支票");
            auto* first = d->findChild<QLineEdit*>("bookfirst");
            first->setFocus();
            // Typing key by key fires the per-keystroke handling that fills the last number:
            // 00000101 plus 24 gives 00000125, keeping the eight-digit zero padding.
            QTest::keyClicks(first, "00000101");
            last = d->findChild<QLineEdit*>("booklast")->text();
            d->findChild<QPushButton*>("savbtn")->click();
        });
        button(w, "bookbtn")->click();
        QCOMPARE(last, QStringLiteral("00000125"));
        // 25 cheques from set-up plus the 25 just bought.
        QTRY_COMPARE(w.records().rowCount(), 50);
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tcheque WHERE Fkind = '现金支票'").toInt(), 25);
    }

    // The payment dialog offers the account's next free cheque when a cheque type is chosen; a
    // number the cashier typed stays.
    void paymentDialogOffersTheNextCheque() {
        TestApp app;
        ChequeBook::setUp(app.file);
        InstalledLink installed(app);
        auto bills = app.jdm.makeDataset("Tpaybill");
        bills->open();
        // An added payment on account 1002, whose transfer cheques are the ones set-up created.
        BillEntryDialog dialog(BillKind::Payment, app.context, *bills, EntryMode::Add, nullptr, "1002",
                               "工行", nullptr);
        auto* settlement = dialog.findChild<QComboBox*>("psettle");
        auto* number = dialog.findChild<QLineEdit*>("psettleno");
        pick(settlement, "转账支票");
        // Choosing a cheque type fills in the account's first blank cheque of that type.
        QCOMPARE(number->text(), QStringLiteral("10203301"));
        pick(settlement, "现金支票");
        QCOMPARE(number->text(), QString()); // no book of that type
        number->setText("10203310");
        pick(settlement, "转账支票");
        // A number already typed is not overwritten when the type changes back.
        QCOMPARE(number->text(), QStringLiteral("10203310"));
    }

    // Deleting a payment that holds a cheque asks whether the cheque was voided.
    void deletingAPaymentAsksAboutItsCheque_data() {
        QTest::addColumn<bool>("voided");
        QTest::addColumn<QString>("state");
        // A yes answer voids the cheque; a no returns it to blank.
        QTest::newRow("voided") << true << "作废";
        QTest::newRow("not handed out") << false << "空白";
    }
    void deletingAPaymentAsksAboutItsCheque() {
        QFETCH(bool, voided);
        QFETCH(QString, state);
        TestApp app;
        ChequeBook::setUp(app.file);
        app.platform.day = {2024, 5, 8};
        InstalledLink installed(app);
        FakeLookups lookups;
        BillListWindow w(BillKind::Payment, app.context, lookups, nullptr);
        // The account is chosen before the query button is clicked, so the list opens on account
        // 1002.
        lookups.picked = BookedAccount{"1002", "工行"};
        button(w, "quebtn")->click();
        ModalDriver::whenShown([](QWidget* d) {
            d->findChild<QLineEdit*>("pdesc")->setText("付货款");
            d->findChild<QLineEdit*>("pamou")->setText("800");
            d->findChild<QLineEdit*>("pvenname")->setText("华信公司");
            pick(d->findChild<QComboBox*>("psettle"), "转账支票");
            d->findChild<QPushButton*>("savbtn")->click();
            d->findChild<QPushButton*>("cxButton4")->click();
        });
        button(w, "addbtn")->click();
        // Saving the payment with a transfer cheque marks the offered cheque as issued.
        QCOMPARE(ChequeBook::state(app.file, "10203301"), QStringLiteral("已签发"));
        // Answers are taken in the order asked: the first confirms the deletion, the second
        // answers whether the cheque was voided.
        app.prompt.answers.enqueue(true);
        app.prompt.answers.enqueue(voided);
        button(w, "delbtn")->click();
        QCOMPARE(
            app.prompt.asked.last(),
            QStringLiteral("系统提示：这张付款单开出的支票10203301是否已作废？\n选“是”作废这张支票；选“否”"
                           "退回登记簿，可再使用。"));
        // The payment is deleted whichever way the cheque question is answered.
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Trecpaybill").toInt(), 0);
        QCOMPARE(ChequeBook::state(app.file, "10203301"), state);
    }
};

TESVOR_TEST_MAIN(TestChequeWindows)
#include "test_cheque_windows.moc"
