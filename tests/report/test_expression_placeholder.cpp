#include "report/ExpressionPlaceholder.h"
#include "support/TestMain.h"

class TestExpressionPlaceholder : public QObject {
    Q_OBJECT

    // Captions known for two fields of "付款单"; everything else has none.
    static QString caption(const QString& dataset, const QString& field) {
        if (dataset != "付款单")
            return {};
        if (field == "Fcred")
            return "金额";
        if (field == "Fname")
            return "收款人";
        return {};
    }

private slots:
    void placeholders_data() {
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("literal text stays") << "出票日期（大写）"
                                            << "出票日期（大写）";
        QTest::newRow("doubled brackets print single") << "[[备注] {{x}}"
                                                       << "[备注] {x}";
        QTest::newRow("a field by its caption") << "[付款单.Fname]"
                                                << "「收款人」";
        QTest::newRow("a field without caption by its name") << "[付款单.Fdate]"
                                                             << "「Fdate」";
        QTest::newRow("a dataset not registered") << "[单位信息.Fname]"
                                                  << "「Fname」";
        QTest::newRow("literal around a call") << "人民币{CapitalAmount([付款单.Fcred])}"
                                               << "人民币「CapitalAmount(金额)」";
        QTest::newRow("call with literals") << "{OneOfAmount('¥', [付款单.Fcred], 5)}"
                                            << "「OneOfAmount(¥,金额,5)」";
        QTest::newRow("call without arguments") << "第 {Page()} 页 共 {Pages()} 页"
                                                << "第 「Page」 页 共 「Pages」 页";
        QTest::newRow("nested calls") << "{FormatDate(Today(), 'yyyy-MM-dd')}"
                                      << "「FormatDate(Today,yyyy-MM-dd)」";
        QTest::newRow("amount literal") << "{FormatMoney(1234.5)}"
                                        << "「FormatMoney(1,234.50)」";
        QTest::newRow("sum and difference") << "{[付款单.Fname] + '/' + [付款单.Fcred] - 1}"
                                            << "「收款人+/+金额-1」";
        QTest::newRow("a sum subtracted keeps its parentheses") << "{10 - (2 + 3)}"
                                                                << "「10-(2+3)」";
        QTest::newRow("a negated sum keeps its parentheses") << "{-(2 - 3)}"
                                                             << "「-(2-3)」";
        QTest::newRow("two fields in one text") << "[付款单.Fname]：[付款单.Fcred]"
                                                << "「收款人」：「金额」";
    }
    void placeholders() {
        QFETCH(QString, itemText);
        QFETCH(QString, shown);
        QCOMPARE(ExpressionPlaceholder::ofText(itemText, &caption), shown);
    }

    // Without a caption source every field shows its own name.
    void withoutCaptions() {
        QCOMPARE(ExpressionPlaceholder::ofText("[付款单.Fcred]", nullptr), "「Fcred」");
    }

    void textThatDoesNotParseThrows() {
        QVERIFY_THROWS_EXCEPTION(ExpressionError,
                                 ExpressionPlaceholder::ofText("{CapitalAmount(}", &caption));
    }
};

TESVOR_TEST_MAIN(TestExpressionPlaceholder)
#include "test_expression_placeholder.moc"
