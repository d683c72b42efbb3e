// The mapping dialog's wiring: a known header row mapped at once, an unknown one mapped by hand
// with the preview following each choice, and "保存" keeping the mapping only when it can be used.
#include "reconcile/StatementProfile.h"
#include "reconcile/ui/StatementMappingDialog.h"
#include "support/TestApp.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {
// Foreign holds two preamble rows, the header at index 2 and two data lines whose dates put the
// day first and whose Dr/Cr column carries the bank's own words. The dialog leaves these header
// names unmapped, as the second test checks, so every field is picked by hand.
const QList<QStringList> Foreign{{"Hang Seng Bank", "Statement"},
                                 {"Account", "012-345678-001"},
                                 {"Value Date", "Particulars", "Dr/Cr", "Amount", "Balance"},
                                 {"03/05/2024", "货款", "CR", "1,234.56", "11,234.56"},
                                 {"04/05/2024", "手续费", "DR", "2.00", "11,232.56"}};

// Looks a widget up by its object name anywhere among the dialog's children. qFatal ends the whole
// run instead of returning null, so a renamed widget shows up as a named stop rather than a later
// dereference of nullptr.
template <typename T> T* child(QWidget& dialog, const char* name) {
    T* found = dialog.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Collects the preview list's texts in display order, so a whole preview compares against one
// QStringList. An empty preview gives an empty list.
QStringList previewOf(QWidget& dialog) {
    QStringList lines;
    auto* preview = child<QListWidget>(dialog, "preview");
    for (int i = 0; i < preview->count(); ++i)
        lines << preview->item(i)->text();
    return lines;
}

// Selects a combo entry by its visible text, as a user would. When the text is missing, QVERIFY2
// records the failure with that text but returns only from this helper, so the calling test goes
// on.
void pick(QWidget& dialog, const char* box, const QString& text) {
    auto* combo = child<QComboBox>(dialog, box);
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
}
} // namespace

class TestStatementMappingDialog : public QObject {
    Q_OBJECT
private slots:
    // A recognised header in the second of three rows is mapped with no user action. The spin box
    // shows 2 because it counts rows from 1, the flag column sets the amount style, and the
    // preview already reads the one data row, numbered 3.
    void aKnownHeaderIsMappedAtOnce() {
        TestApp app;
        const QList<QStringList> rows{{"交通银行 对公账户明细"},
                                      {"交易时间", "摘要", "发生额", "借贷标志", "余额"},
                                      {"2024-05-03 10:00:00", "货款", "500.00", "贷", "1,500.00"}};
        StatementMappingDialog dialog(app.context, rows, nullptr);
        QCOMPARE(child<QSpinBox>(dialog, "headrow")->value(), 2);
        QCOMPARE(child<QComboBox>(dialog, "field1")->currentText(), QStringLiteral("日期"));
        QCOMPARE(child<QComboBox>(dialog, "field3")->currentText(), QStringLiteral("金额"));
        QCOMPARE(child<QComboBox>(dialog, "amountstyle")->currentText(), QStringLiteral("金额加借贷标志"));
        QCOMPARE(previewOf(dialog),
                 QStringList{"第 3 行：2024-05-03 10:00:00 收入 500.00 余额 1,500.00 货款"});
        // The grid lists every file row, the title and the header included, not only the data
        // lines.
        QCOMPARE(child<QTableWidget>(dialog, "rowsgrid")->rowCount(), 3);
    }

    void anUnknownHeaderIsMappedByHandAndSaved() {
        TestApp app;
        StatementMappingDialog dialog(app.context, Foreign, nullptr);
        // Choosing a grid row makes it the header, so row index 2 shows as 3 in the spin box. With
        // no column mapped yet, the preview holds only the first missing field.
        child<QTableWidget>(dialog, "rowsgrid")->setCurrentCell(2, 0);
        QCOMPARE(child<QSpinBox>(dialog, "headrow")->value(), 3);
        QCOMPARE(previewOf(dialog), QStringList{"请指定“日期”所在的列。"});
        // field1 to field5 stand for the file's columns in order, counted from 1. Here column 3
        // becomes the flag and column 4 the amount, matching the Dr/Cr and Amount cells.
        pick(dialog, "field1", "日期");
        pick(dialog, "field2", "摘要");
        pick(dialog, "field3", "借贷标志");
        pick(dialog, "field4", "金额");
        pick(dialog, "field5", "余额");
        pick(dialog, "amountstyle", "金额加借贷标志");
        // The flag words can be typed only under the flagged amount style; the third test sees
        // them disabled for signed amounts.
        QVERIFY(child<QLineEdit>(dialog, "outword")->isEnabled());
        child<QLineEdit>(dialog, "outword")->setText("DR");
        child<QLineEdit>(dialog, "inword")->setText("CR");
        // The default date reading refuses day-first dates, so the first data line, file row 4, is
        // refused until a format is typed. value(0) checks only that first preview line.
        QCOMPARE(previewOf(dialog).value(0), QStringLiteral("第 4 行不能读取：日期“03/05/2024”无法识别"));
        child<QLineEdit>(dialog, "datefmt")->setText("dd/MM/yyyy");
        QCOMPARE(previewOf(dialog), (QStringList{"第 4 行：2024-05-03 收入 1,234.56 余额 11,234.56 货款",
                                                 "第 5 行：2024-05-04 支出 2.00 余额 11,232.56 手续费"}));
        // No name yet: said, and nothing saved.
        child<QPushButton>(dialog, "savbtn")->click();
        // A save without a name reports through the prompt instead of closing, so result() stays
        // Rejected.
        QCOMPARE(app.prompt.said, QStringList{"请给这种对账单格式起个名字。"});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        child<QLineEdit>(dialog, "profname")->setText("恒生港币户");
        child<QPushButton>(dialog, "savbtn")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.savedName(), QStringLiteral("恒生港币户"));
        // The stored header row counts from 0, where the spin box showed 3. The header cell text
        // is kept for each role, which the import uses to find the header again when rows above it
        // change.
        const std::optional<StatementProfile> saved = StatementProfiles::load(app.jdm.db(), "恒生港币户");
        QVERIFY(saved);
        QCOMPARE(saved->headerRow, 2);
        QCOMPARE(saved->headerTexts.value(StatementRole::Date), QStringLiteral("Value Date"));
        QCOMPARE(saved->outWord + u'/' + saved->inWord, QStringLiteral("DR/CR"));
    }

    // Two refusals follow each other. First, a field picked for two columns is reported and
    // nothing is saved. Once that is corrected, a profile already stored under the same name makes
    // the dialog ask before replacing it.
    void aFieldTwiceOrAReplacementRefusedSavesNothing() {
        TestApp app;
        StatementProfile existing;
        existing.name = "恒生港币户";
        existing.columns = {{StatementRole::Date, 0}, {StatementRole::Amount, 3}};
        existing.style = AmountStyle::Signed;
        StatementProfiles::save(app.jdm.db(), existing);
        StatementMappingDialog dialog(app.context, Foreign, nullptr);
        // Setting the spin box directly has the same effect as selecting the grid row in the test
        // above.
        child<QSpinBox>(dialog, "headrow")->setValue(3);
        pick(dialog, "field1", "日期");
        pick(dialog, "field4", "金额");
        pick(dialog, "field5", "日期");
        pick(dialog, "amountstyle", "正负金额（负数为支出）");
        // Signed amounts use no flag words, so their input is disabled.
        QVERIFY(!child<QLineEdit>(dialog, "outword")->isEnabled());
        child<QLineEdit>(dialog, "datefmt")->setText("dd/MM/yyyy");
        child<QLineEdit>(dialog, "profname")->setText("恒生港币户");
        // field1 and field5 are both the date. The message counts the two columns from 1, and the
        // same text is what the save button reports.
        const QString twice = "“日期”只能指定一列，现在第 1 列和第 5 列都是。";
        QCOMPARE(previewOf(dialog), QStringList{twice});
        child<QPushButton>(dialog, "savbtn")->click();
        QCOMPARE(app.prompt.said, QStringList{twice});
        pick(dialog, "field5", "余额");
        child<QPushButton>(dialog, "savbtn")->click(); // the replacement is declined
        // Here the question is recorded in prompt.asked, the dialog stays Rejected, and the stored
        // profile still compares equal to the one saved before the dialog opened.
        QCOMPARE(app.prompt.asked, QStringList{"已有名为“恒生港币户”的对账单格式，要替换它吗？"});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(StatementProfiles::load(app.jdm.db(), "恒生港币户"), existing);
    }
};

TESVOR_TEST_MAIN(TestStatementMappingDialog)
#include "test_statement_mapping_dialog.moc"
