// Common descriptions: the save rule with its ASCII messages, the code kept after an add, and the
// list in code order.
#include "data/Dataset.h"
#include "masterdata/DescRules.h"
#include "masterdata/ui/Jdesc.h"
#include "records/RecordSave.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
QString rows(const TempDatabase& t) {
    return t
        .scalar("SELECT group_concat(Fnumb || '|' || Fname, ';') FROM (SELECT * FROM Tdesc ORDER BY Fkey)")
        .toString();
}
} // namespace

class TestDescriptions : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the entry mode, the typed code and text, the expected message and focused box
    // (both empty when the save succeeds) and the whole table afterwards, so a refused save must
    // leave the table exactly as seeded.
    void saveRule_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("after");
        const int add = int(EntryMode::Add);
        const int revise = int(EntryMode::Revise);
        const QString before = "01|收到货款;02|支付房租";
        // With both boxes empty only the code message appears, so the empty code is checked before
        // the empty text.
        QTest::newRow("code first") << add << ""
                                    << ""
                                    << "系统提示:编码不能为空!"
                                    << "numb" << before;
        QTest::newRow("then the text") << add << "03"
                                       << ""
                                       << "系统提示:名称不能为空!"
                                       << "name" << before;
        // "02" collides with the second seeded row.
        QTest::newRow("duplicate code") << add << "02"
                                        << "报销差旅费"
                                        << "系统提示:编码不能重复!"
                                        << "numb" << before;
        // Fifteen characters is still accepted, and the code is stored in lower case as typed.
        QTest::newRow("code of 15 characters, lower case kept")
            << add << "abcdefghijklmno"
            << "报销差旅费"
            << ""
            << "" << before + ";abcdefghijklmno|报销差旅费";
        QTest::newRow("a 16th character") << add << "abcdefghijklmnop"
                                          << "报销差旅费"
                                          << "系统提示：编码不能超过15个字符！"
                                          << "numb" << before;
        // In revise mode the typed "99" is ignored: the current row keeps its code 02 and only its
        // text changes.
        QTest::newRow("revise keeps the code") << revise << "99"
                                               << "支付水电费"
                                               << ""
                                               << ""
                                               << "01|收到货款;02|支付水电费";
    }
    void saveRule() {
        QFETCH(int, mode);
        QFETCH(QString, code);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, after);
        TempDatabase t;
        // Two rows are seeded so that the duplicate case has a code to collide with.
        t.exec("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '收到货款'), ('02', '支付房租')");
        auto db = t.open();
        Dataset descriptions(*db, DatasetCatalog::get("Tdesc"));
        descriptions.open();
        // Row 1 is the row with code 02, which the revise case edits.
        descriptions.setCurrentRow(1);
        // An empty verdict means the row was saved; otherwise it carries the message shown and the
        // box to focus.
        const Verdict v = RecordSave::save(descriptions, EntryMode(mode), DescRules::form(),
                                           {{"numb", code}, {"name", text}});
        QCOMPARE(v ? v->message : QString(), message);
        QCOMPARE(v ? v->focus : QString(), focus);
        QCOMPARE(rows(t), after);
    }

    // The list shows the rows by code, then text, with the row indicator; after an add the code
    // stays for the next entry, so saving again at once is refused as a duplicate.
    void listAndDialogWiring() {
        TestApp app;
        // The rows are inserted out of code order so that the check below proves the list sorts
        // them by code.
        app.file.exec("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('02', '支付房租'), ('01', '收到货款'), "
                      "('01A', '收到利息')");
        TJdesc_frm w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("常用摘要"));
        auto* grid = w.findChild<DataGrid*>("cxGrid1");
        QVERIFY(grid->isRowIndicatorVisible());
        QCOMPARE(grid->columnWidth("Fname"), 280);
        QStringList codes;
        for (int r = 0; r < w.records().rowCount(); ++r)
            codes << w.records().value(r, "Fnumb").toString();
        // The codes compare as text, so 01A falls between 01 and 02.
        QCOMPARE(codes, (QStringList{"01", "01A", "02"}));
        // The list window has no expbtn, prebtn or pribtn buttons.
        for (const char* absent : {"expbtn", "prebtn", "pribtn"})
            QVERIFY2(!w.findChild<QToolButton*>(absent), absent);

        // The callback must be registered before addbtn is clicked, because the click opens the
        // modal dialog and does not return until the dialog closes.
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("常用摘要"));
            auto* code = d->findChild<QLineEdit*>("numb");
            auto* text = d->findChild<QLineEdit*>("name");
            QCOMPARE(d->focusWidget(), code);
            QTest::keyClicks(code, "05a");
            QCOMPARE(code->text(), QStringLiteral("05a")); // no change of letter case
            // Enter moves the focus from numb to name, then to subject, then to savbtn.
            QTest::keyClick(code, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), text);
            text->setText("支付工资");
            QTest::keyClick(text, Qt::Key_Return);
            auto* subject = d->findChild<QLineEdit*>("subject");
            QCOMPARE(d->focusWidget(), subject);
            subject->setText("2211");
            QTest::keyClick(subject, Qt::Key_Return);
            auto* save = d->findChild<QPushButton*>("savbtn");
            QCOMPARE(d->focusWidget(), save);
            // After this save the code stays, the text is cleared and the focus returns to the
            // code box, so saving again with "05a" is refused as a duplicate.
            QTest::keyClick(save, Qt::Key_Return);
            QCOMPARE(code->text(), QStringLiteral("05a"));
            QVERIFY(text->text().isEmpty());
            QCOMPARE(d->focusWidget(), code);
            text->setText("支付奖金");
            save->click();
            // Cancel closes the dialog and lets the addbtn click return.
            d->findChild<QPushButton*>("cancelbtn")->click();
        });
        w.findChild<QToolButton*>("addbtn")->click();
        // Only the refused second save produced a message.
        QCOMPARE(app.prompt.said, QStringList{"系统提示:编码不能重复!"});
        // Only the first save was stored, with its subject.
        QCOMPARE(app.file.scalar("SELECT Fname || ' ' || Fsubject FROM Tdesc WHERE Fnumb = '05a'").toString(),
                 QStringLiteral("支付工资 2211"));
        // The three seeded rows plus the added one show that the list was refreshed.
        QCOMPARE(w.records().rowCount(), 4);
    }

    // With no rows, modbtn and delbtn neither ask a question nor open a dialog.
    void emptyListDoesNothing() {
        TestApp app;
        TJdesc_frm w(app.context);
        w.findChild<QToolButton*>("modbtn")->click();
        w.findChild<QToolButton*>("delbtn")->click();
        QVERIFY(app.prompt.asked.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }
};

TESVOR_TEST_MAIN(TestDescriptions)
#include "test_descriptions.moc"
