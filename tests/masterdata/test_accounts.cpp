/*
 * Tests the account master data: the checks and storage rules that RecordSave applies through
 * AccountRules::form(), the deletion check against journal and bill rows, and the list window
 * TJaccount_frm with its entry dialog TJaccountar_frm. Each test builds a fresh TempDatabase and
 * seeds it with addAccounts. It then either calls the rules directly on a Dataset opened over
 * Taccount, or drives the windows through TestApp, whose FakePrompt records what was asked and
 * said, while ModalDriver runs a lambda inside a dialog once it is shown. A Verdict that holds a
 * value is a refusal carrying the message and the object name of the box to focus; an empty
 * Verdict means the record was written. The dialog tests press Enter from box to box and check
 * where focus lands, which depends on the account type.
 */
#include "data/Dataset.h"
#include "masterdata/AccountRules.h"
#include "masterdata/ui/Jaccount.h"
#include "masterdata/ui/Jaccountar.h"
#include "records/RecordSave.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// The accounts of the fixture: a cash box and one bank account.
void addAccounts(const TempDatabase& t) {
    // Inserted in this order, 101 is row 0 and 102 is row 1 when a Dataset opens, which the revise
    // and cursor tests rely on; the cash row leaves Fbank, Facco and Flimit null.
    t.exec(QStringLiteral("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('101', '现金', '现金')"));
    t.exec(QStringLiteral("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) "
                          "VALUES ('102', '工行', '工商银行', '6222', '银行存款')"));
}

// Only the column name is pasted into the SQL text, so it must be a column literal from the test;
// the number is bound as a parameter, so a number holding a quote, as in the "quote in texts" row,
// is matched as it stands.
QVariant accountValue(const TempDatabase& t, const QString& number, const QString& column) {
    return t.scalar(QStringLiteral("SELECT %1 FROM Taccount WHERE Fnumb = ?").arg(column), {number});
}

// The boxes of the account dialog: type, number, name, bank, account, and the cash limit when given.
FormValues boxes(const QStringList& texts) {
    // texts needs at least five entries; texts.value(5) yields an empty string when the sixth, the
    // cash limit, is left off, so most data rows list only five.
    return {{"atype", texts[0]}, {"anumb", texts[1]}, {"aname", texts[2]},
            {"abank", texts[3]}, {"aacco", texts[4]}, {"alimit", texts.value(5)}};
}

// mode arrives as the int stored in the data table and is cast back to EntryMode; in Revise mode
// the save works on the Dataset's current row.
Verdict saveAccount(Dataset& accounts, int mode, const QStringList& texts) {
    return RecordSave::save(accounts, EntryMode(mode), AccountRules::form(), boxes(texts));
}
} // namespace

class TestAccounts : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the mode, the dialog texts, the expected refusal message and the box that
    // should get focus. The first row shows which check wins when several fail: with number and
    // name both empty, the number is reported.
    void saveChecks_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("form"); // type, number, name, bank, account
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const int add = int(EntryMode::Add);
        const int revise = int(EntryMode::Revise);
        QTest::newRow("number empty")
            << add << QStringList{"现金", "", "", "", ""} << "系统提示：编码不能为空！"
            << "anumb";
        QTest::newRow("name empty") << add << QStringList{"现金", "9", "", "", ""}
                                    << "系统提示：名称不能为空！"
                                    << "aname";
        // The bank and account boxes are only required for the bank type, so each of these two
        // rows fills the other box to isolate one check.
        QTest::newRow("bank empty") << add << QStringList{"银行存款", "9", "n", "", "1"}
                                    << "系统提示：开户行不能为空！"
                                    << "abank";
        QTest::newRow("account empty")
            << add << QStringList{"银行存款", "9", "n", "b", ""} << "系统提示：账号不能为空！"
            << "aacco";
        // 102 already exists from addAccounts, so adding it again is refused even though every
        // other box is valid.
        QTest::newRow("duplicate number")
            << add << QStringList{"现金", "102", "n", "", ""} << "系统提示：编码不能重复！"
            << "anumb";
        // The Dataset opens on row 0, the cash box 101; switching it to the bank type in a revise
        // brings in the bank check.
        QTest::newRow("revise to bank demands the bank")
            << revise << QStringList{"银行存款", "101", "n", "", ""} << "系统提示：开户行不能为空！"
            << "abank";
        // Revising does not relax the number check, although revise keeps the stored number.
        QTest::newRow("revise keeps number required")
            << revise << QStringList{"现金", "", "n", "", ""} << "系统提示：编码不能为空！"
            << "anumb";
        // Three decimals are refused, and the message quotes the text exactly as it was typed.
        QTest::newRow("cash limit mistyped") << add << QStringList{"现金", "9", "n", "", "", "1.234"}
                                             << "系统提示：库存现金限额“1.234”不对：金额最多两位小数"
                                             << "alimit";
        // -0.01 is the smallest negative amount with two decimals, so it shows that any negative
        // limit is refused rather than rounded to zero.
        QTest::newRow("negative cash limit")
            << add << QStringList{"现金", "9", "n", "", "", "-0.01"} << "系统提示：库存现金限额不能为负数！"
            << "alimit";
    }
    // After every refusal the table still has two rows and 101 keeps its name, so nothing is
    // written, including in revise mode.
    void saveChecks() {
        QFETCH(int, mode);
        QFETCH(QStringList, form);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TempDatabase t;
        addAccounts(t);
        auto db = t.open();
        Dataset accounts(*db, DatasetCatalog::get(QStringLiteral("Taccount")));
        accounts.open();
        const Verdict v = saveAccount(accounts, mode, form);
        QVERIFY(v.has_value());
        QCOMPARE(v->message, message);
        QCOMPARE(v->focus, focus);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccount")).toInt(), 2);
        QCOMPARE(accountValue(t, QStringLiteral("101"), QStringLiteral("Fname")).toString(),
                 QStringLiteral("现金"));
        // After a duplicate refusal the Dataset's current row is the existing record with that
        // number, 102.
        if (message == QStringLiteral("系统提示：编码不能重复！"))
            QCOMPARE(accounts.currentValue(QStringLiteral("Fnumb")).toString(), QStringLiteral("102"));
    }

    // storedNumber is the Fnumb to read the saved row back by; an invalid QVariant in bank,
    // account or limit means the column must be NULL.
    void savesWhatTheFormSays_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("form");
        QTest::addColumn<QString>("storedNumber");
        QTest::addColumn<QVariant>("bank");
        QTest::addColumn<QVariant>("account");
        // "5,000" is read with the thousands comma and stored as 500000 cents.
        QTest::addColumn<QVariant>("limit"); // cents
        const int add = int(EntryMode::Add);
        const int revise = int(EntryMode::Revise);
        // Cash stores NULL for bank and account even when text was typed into them.
        QTest::newRow("cash drops typed bank") << add << QStringList{"现金", "103", "零用金", "某行", "1"}
                                               << "103" << QVariant() << QVariant() << QVariant();
        QTest::newRow("bank account") << add << QStringList{"银行存款", "104", "建行", "建设银行", "33"}
                                      << "104" << QVariant("建设银行") << QVariant("33") << QVariant();
        // A single space passes every empty check and is stored unchanged, so the texts are not
        // trimmed.
        QTest::newRow("blanks pass and stay") << add << QStringList{"银行存款", " ", " ", " ", " "} << " "
                                              << QVariant(" ") << QVariant(" ") << QVariant();
        QTest::newRow("quote in texts") << add << QStringList{"银行存款", "O'1", "O'Neil", "B'k", "1'2"}
                                        << "O'1" << QVariant("B'k") << QVariant("1'2") << QVariant();
        // Ten characters is the longest number the dialog box accepts, and it is stored whole.
        QTest::newRow("ten characters") << add << QStringList{"现金", "1234567890", "n", "", ""}
                                        << "1234567890" << QVariant() << QVariant() << QVariant();
        // Revising the bank account (current row 102) to cash clears its bank; its number stays.
        QTest::newRow("revise to cash") << revise << QStringList{"现金", "999", "库存现金", "x", "y"} << "102"
                                        << QVariant() << QVariant() << QVariant();
        // The limit is kept for cash only, and a zero limit is none.
        QTest::newRow("cash with a limit")
            << add << QStringList{"现金", "105", "备用金", "", "", "5,000"} << "105" << QVariant()
            << QVariant() << QVariant(qlonglong(500000));
        // "0.00" stores NULL, the same as no limit.
        QTest::newRow("cash with a zero limit") << add << QStringList{"现金", "106", "备用金", "", "", "0.00"}
                                                << "106" << QVariant() << QVariant() << QVariant();
        // A bank account stores no limit even when one was typed.
        QTest::newRow("bank drops a typed limit")
            << add << QStringList{"银行存款", "107", "建行", "建设银行", "33", "100"} << "107"
            << QVariant("建设银行") << QVariant("33") << QVariant();
    }
    // The checks read the row back from the table, not from the Dataset, so they see what was
    // actually stored.
    void savesWhatTheFormSays() {
        QFETCH(int, mode);
        QFETCH(QStringList, form);
        QFETCH(QString, storedNumber);
        QFETCH(QVariant, bank);
        QFETCH(QVariant, account);
        QFETCH(QVariant, limit);
        TempDatabase t;
        addAccounts(t);
        auto db = t.open();
        Dataset accounts(*db, DatasetCatalog::get(QStringLiteral("Taccount")));
        accounts.open();
        // Row 1 is 102, so the revise row changes the bank account into cash.
        accounts.setCurrentRow(1);
        // An empty Verdict means the save went through.
        QVERIFY(!saveAccount(accounts, mode, form));
        // form[2] is the name and form[0] the type in the boxes order.
        QCOMPARE(accountValue(t, storedNumber, QStringLiteral("Fname")).toString(), form[2]);
        QCOMPARE(accountValue(t, storedNumber, QStringLiteral("Ftype")).toString(), form[0]);
        QCOMPARE(accountValue(t, storedNumber, QStringLiteral("Fbank")), bank);
        QCOMPARE(accountValue(t, storedNumber, QStringLiteral("Facco")), account);
        QCOMPARE(accountValue(t, storedNumber, QStringLiteral("Flimit")), limit);
        // The "999" typed in the revise row never reaches the table, because a revise keeps the
        // row's number.
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccount WHERE Fnumb = '999'")).toInt(), 0);
    }

    // inLedger adds a Taccdet row for 101 and inBills a Trecpaybill row; with both present the
    // journal message is the one reported.
    void deletionRefusedWhileReferenced_data() {
        QTest::addColumn<bool>("inLedger");
        QTest::addColumn<bool>("inBills");
        QTest::addColumn<QString>("message");
        QTest::newRow("ledger and bills") << true << true << "系统提示:在日记账中已引用账户不能删除!";
        QTest::newRow("bills only") << false << true << "系统提示:在收付款明细中已引用账户不能删除!";
        QTest::newRow("free") << false << false << "";
    }
    void deletionRefusedWhileReferenced() {
        QFETCH(bool, inLedger);
        QFETCH(bool, inBills);
        QFETCH(QString, message);
        TempDatabase t;
        addAccounts(t);
        if (inLedger)
            t.exec(QStringLiteral("INSERT INTO Taccdet (Faccnumb, Fdesc) VALUES ('101', '期初余额')"));
        if (inBills)
            t.exec(QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Ftype) VALUES ('101', '收款')"));
        // Another account's rows never count.
        t.exec(QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Ftype) VALUES ('102', '付款')"));
        const Verdict v = AccountRules::checkDeletion(*t.open(), QStringLiteral("101"));
        // An empty Verdict maps to an empty string, which matches the "free" row.
        QCOMPARE(v ? v->message : QString(), message);
    }

    // With no answer queued, FakePrompt answers No, so the first click leaves both rows.
    void listWindowDeletesAfterConfirmation() {
        TestApp app;
        const TempDatabase& t = app.file;
        addAccounts(t);
        FakePrompt& prompt = app.prompt;
        TJaccount_frm window(app.context);
        QCOMPARE(window.windowTitle(), QStringLiteral("账户设置"));
        auto* grid = window.findChild<DataGrid*>(QStringLiteral("cxGrid1"));
        QVERIFY(grid);
        // The grid starts on source row 0, so the first confirmed delete removes 101.
        QCOMPARE(grid->currentSourceRow(), 0);
        auto* remove = window.findChild<QToolButton*>(QStringLiteral("delbtn"));
        remove->click(); // answered No
        QCOMPARE(prompt.asked, QStringList{QStringLiteral("系统提示：真的要删除吗？")});
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccount")).toInt(), 2);
        prompt.answers.enqueue(true);
        remove->click();
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccount")).toInt(), 1);
        // The window's records drop the deleted row without reopening.
        QCOMPARE(window.records().rowCount(), 1);

        // The remaining row, 102, is now referenced by a bill, so the third delete is refused and
        // told through prompt.said.
        t.exec(QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Ftype) VALUES ('102', '收款')"));
        remove->click();
        QCOMPARE(prompt.said, QStringList{QStringLiteral("系统提示:在收付款明细中已引用账户不能删除!")});
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccount")).toInt(), 1);
    }

    // Flimit holds cents, so 500000 is the stored form of the limit 5,000.00.
    void listShowsTheCashLimit() {
        TestApp app;
        const TempDatabase& t = app.file;
        addAccounts(t);
        t.exec(QStringLiteral("UPDATE Taccount SET Flimit = 500000 WHERE Fnumb = '101'"));
        TJaccount_frm window(app.context);
        auto* grid = window.findChild<DataGrid*>(QStringLiteral("cxGrid1"));
        QVERIFY(grid);
        QStringList captions;
        for (const DataGrid::ShownColumn& c : grid->visibleColumns())
            captions << c.column.caption;
        // The captions are compared in display order, with the limit column between the type and
        // the subject code.
        QCOMPARE(captions,
                 (QStringList{"编码", "名称", "开户行", "账号", "类型", "库存现金限额", "科目代码"}));
        QCOMPARE(grid->columnWidth("Flimit"), 110);
    }

    // No accounts are added, so the list is empty.
    void emptyListDoesNothingButAdd() {
        TestApp app;
        const TempDatabase& t = app.file;
        FakePrompt& prompt = app.prompt;
        TJaccount_frm window(app.context);
        window.findChild<QToolButton*>(QStringLiteral("modbtn"))->click();
        window.findChild<QToolButton*>(QStringLiteral("delbtn"))->click();
        // Modify and delete on an empty list neither ask nor open a dialog.
        QVERIFY(prompt.asked.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());

        // "新增" opens the dialog, which stays open for the next account and keeps the type.
        ModalDriver::whenShown([](QWidget* d) {
            // This lambda runs inside the dialog that the add click opens, before that click
            // returns.
            QCOMPARE(d->windowTitle(), QStringLiteral("账户"));
            auto* type = d->findChild<QComboBox*>(QStringLiteral("atype"));
            auto* number = d->findChild<QLineEdit*>(QStringLiteral("anumb"));
            QCOMPARE(d->focusWidget(), type);
            // A maximum length of 10 matches the ten-character number stored in
            // savesWhatTheFormSays.
            QCOMPARE(number->maxLength(), 10);
            QTest::keyClick(type, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), number);
            // Eleven digits are typed and the eleventh is dropped by the box.
            QTest::keyClicks(number, QStringLiteral("12345678901"));
            QCOMPARE(number->text(), QStringLiteral("1234567890")); // no 11th character
            QTest::keyClick(number, Qt::Key_Return);
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("aname"));
            name->setText(QStringLiteral("现金"));
            // For a cash account, Enter in the name skips the disabled bank and account boxes.
            QTest::keyClick(name, Qt::Key_Return); // cash: past the bank boxes to its limit
            auto* limit = d->findChild<QLineEdit*>(QStringLiteral("alimit"));
            QCOMPARE(d->focusWidget(), limit);
            QTest::keyClick(limit, Qt::Key_Return);
            auto* subject = d->findChild<QLineEdit*>(QStringLiteral("asubject"));
            QCOMPARE(d->focusWidget(), subject); // then the account's subject, for the vouchers
            subject->setText(QStringLiteral("1001"));
            QTest::keyClick(subject, Qt::Key_Return);
            auto* save = d->findChild<QPushButton*>(QStringLiteral("savbtn"));
            QCOMPARE(d->focusWidget(), save);
            // Enter on the save button saves the first account, clears number and name, keeps the
            // type and returns focus to the type box.
            QTest::keyClick(save, Qt::Key_Return);
            QVERIFY(number->text().isEmpty());
            QVERIFY(name->text().isEmpty());
            QCOMPARE(d->focusWidget(), type);

            // The second account is a bank account, so Enter from the name goes on to the bank
            // box.
            type->setCurrentText(QStringLiteral("银行存款"));
            number->setText(QStringLiteral("2"));
            name->setText(QStringLiteral("建行"));
            QTest::keyClick(name, Qt::Key_Return); // a bank account goes on to the bank box
            auto* bank = d->findChild<QLineEdit*>(QStringLiteral("abank"));
            auto* account = d->findChild<QLineEdit*>(QStringLiteral("aacco"));
            QCOMPARE(d->focusWidget(), bank);
            bank->setText(QStringLiteral("建设银行"));
            QTest::keyClick(bank, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), account);
            account->setText(QStringLiteral("33"));
            QTest::keyClick(account, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), subject);
            QTest::keyClick(subject, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), save);
            // A number that exists is refused, and the box is focused for a correction.
            number->setText(QStringLiteral("1234567890"));
            // 1234567890 was just saved, so this save is refused and focus goes back to the number
            // while the other texts stay.
            save->click();
            QCOMPARE(d->focusWidget(), number);
            QCOMPARE(name->text(), QStringLiteral("建行"));
            // Cancel closes the dialog, so the second account is never stored.
            d->findChild<QPushButton*>(QStringLiteral("cancelbtn"))->click();
        });
        window.findChild<QToolButton*>(QStringLiteral("addbtn"))->click();
        // The duplicate refusal reached the person through prompt.said.
        QCOMPARE(prompt.said, QStringList{QStringLiteral("系统提示：编码不能重复！")});
        // Only the first account from the dialog is in the list.
        QCOMPARE(window.records().rowCount(), 1);
        QCOMPARE(window.findChild<DataGrid*>(QStringLiteral("cxGrid1"))->currentSourceRow(), 0);
        QCOMPARE(accountValue(t, QStringLiteral("1234567890"), QStringLiteral("Fname")).toString(),
                 QStringLiteral("现金"));
        // The cash account from the dialog stores a NULL bank.
        QVERIFY(accountValue(t, QStringLiteral("1234567890"), QStringLiteral("Fbank")).isNull());
    }

    void reviseFillsFromCurrentRowAndKeepsNumber() {
        TestApp app;
        const TempDatabase& t = app.file;
        addAccounts(t);
        FakePrompt& prompt = app.prompt;
        TJaccount_frm window(app.context);
        auto* grid = window.findChild<DataGrid*>(QStringLiteral("cxGrid1"));
        QCOMPARE(grid->currentSourceRow(), 0);
        // A Down key in the grid view moves the Dataset's current row as well.
        QTest::keyClick(grid->view(), Qt::Key_Down); // the person moves the cursor to the bank account
        QCOMPARE(window.records().currentRow(), 1);
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->findChild<QComboBox*>(QStringLiteral("atype"))->currentText(),
                     QStringLiteral("银行存款"));
            QCOMPARE(d->findChild<QLineEdit*>(QStringLiteral("abank"))->text(), QStringLiteral("工商银行"));
            auto* number = d->findChild<QLineEdit*>(QStringLiteral("anumb"));
            // setText below still changes a read-only box from code, which shows that the
            // typed-over number is not stored.
            QVERIFY(number->isReadOnly()); // shown, never typed over
            number->setText(QStringLiteral("777"));
            d->findChild<QLineEdit*>(QStringLiteral("aname"))->setText(QStringLiteral("工行基本户"));
            d->findChild<QPushButton*>(QStringLiteral("savbtn"))->click();
        });
        window.findChild<QToolButton*>(QStringLiteral("modbtn"))->click();
        // The new name is written to row 102 and shown by the window's records.
        QCOMPARE(accountValue(t, QStringLiteral("102"), QStringLiteral("Fname")).toString(),
                 QStringLiteral("工行基本户"));
        QCOMPARE(window.records().currentValue(QStringLiteral("Fname")).toString(),
                 QStringLiteral("工行基本户"));
        // The save went through with no message.
        QVERIFY(prompt.said.isEmpty());
    }

    // A cash account has no bank: its bank boxes and their labels are disabled, in a revised
    // account as in a new one, and the type "银行存款" brings them back with what they held.
    void bankBoxesApplyOnlyToABankAccount_data() {
        // Row 0 is the cash box, so both modes open with the cash type: Add by default, Revise
        // from the stored row.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::newRow("new account") << int(EntryMode::Add) << 0;
        QTest::newRow("revising the cash box") << int(EntryMode::Revise) << 0;
    }
    void bankBoxesApplyOnlyToABankAccount() {
        QFETCH(int, mode);
        QFETCH(int, row);
        TestApp app;
        addAccounts(app.file);
        TJaccount_frm window(app.context);
        window.records().setCurrentRow(row);
        // The dialog is built directly instead of through the window buttons, so its boxes can be
        // checked without a modal loop.
        TJaccountar_frm dialog(window.records(), EntryMode(mode), app.prompt, &window);
        auto* type = dialog.findChild<QComboBox*>(QStringLiteral("atype"));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("aname"));
        auto* bank = dialog.findChild<QLineEdit*>(QStringLiteral("abank"));
        auto* account = dialog.findChild<QLineEdit*>(QStringLiteral("aacco"));
        QCOMPARE(type->currentText(), QStringLiteral("现金"));
        QVERIFY(!bank->isEnabled());
        QVERIFY(!account->isEnabled());
        QStringList disabledLabels;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->isEnabled())
                disabledLabels << label->text();
        }
        // Only the two bank labels are disabled, with their exact texts including the double
        // space.
        QCOMPARE(disabledLabels, (QStringList{"开户行", "账  号"}));
        type->setCurrentText(QStringLiteral("银行存款"));
        QVERIFY(bank->isEnabled());
        QVERIFY(account->isEnabled());
        bank->setText(QStringLiteral("中国工商银行股份有限公司北京海淀区中关村支行"));
        type->setCurrentText(QStringLiteral("现金"));
        QVERIFY(!bank->isEnabled());
        // Disabling a box keeps its text, so switching back to the bank type restores what was
        // typed.
        QCOMPARE(bank->text(), QStringLiteral("中国工商银行股份有限公司北京海淀区中关村支行"));
        auto* limit = dialog.findChild<QLineEdit*>(QStringLiteral("alimit"));
        // The limit box is enabled only for cash, the reverse of the bank boxes.
        QVERIFY(limit->isEnabled());
        type->setCurrentText(QStringLiteral("银行存款"));
        QVERIFY(!limit->isEnabled());
        type->setCurrentText(QStringLiteral("现金"));
        // Enter in the name of a cash account goes to its limit, its subject, then to the save button.
        dialog.show();
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), limit);
        QTest::keyClick(limit, Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QLineEdit*>(QStringLiteral("asubject")));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("savbtn")));
    }

    // The dialog opens wide enough for a bank's full name, and a long name shows its start.
    void longBankNameShowsFromItsStart() {
        TestApp app;
        // No other accounts are inserted, so this row is row 0, the one a Revise dialog fills
        // from.
        const QString longBank = QStringLiteral("中国工商银行股份有限公司北京海淀区中关村支行营业部");
        app.file.exec(QStringLiteral("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) "
                                     "VALUES ('102', '工行', ?, '6222', '银行存款')"),
                      {longBank});
        TJaccount_frm window(app.context);
        TJaccountar_frm dialog(window.records(), EntryMode::Revise, app.prompt, &window);
        dialog.show();
        auto* bank = dialog.findChild<QLineEdit*>(QStringLiteral("abank"));
        QCOMPARE(bank->text(), longBank);
        // Cursor position 0 keeps the start of the long name in view.
        QCOMPARE(bank->cursorPosition(), 0);
        // The box is at least as wide as the first 20 characters of the name in its own font.
        QVERIFY(bank->width() >= bank->fontMetrics().horizontalAdvance(longBank.left(20)));
        // Entered with Enter, the box selects its text for typing over, and still shows its start.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("aname"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(dialog.focusWidget(), bank);
        // QTRY_COMPARE retries until the cursor is back at 0, letting it settle after focus
        // arrives.
        QTRY_COMPARE(bank->cursorPosition(), 0);
        // The whole text is selected, so typing replaces it.
        QCOMPARE(bank->selectedText(), longBank);
    }
};

TESVOR_TEST_MAIN(TestAccounts)
#include "test_accounts.moc"
