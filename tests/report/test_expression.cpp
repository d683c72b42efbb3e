#include "report/Evaluator.h"
#include "report/MemoryDataSource.h"
#include "support/TestMain.h"

namespace {

QVariant m(const char* text) {
    return QVariant::fromValue(*Money::parse(QString::fromLatin1(text)));
}

FieldDef field(const char* name, FieldKind kind, const char* caption = "") {
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.kind = kind;
    return f;
}

} // namespace

class TestExpression : public QObject {
    Q_OBJECT

    MemoryDataSource m_bills{{field("Fnumb", FieldKind::Text), field("Fcred", FieldKind::Money),
                              field("Fdate", FieldKind::Date), field("Fyea", FieldKind::Integer)}};
    MemoryDataSource m_corp{{field("Fname", FieldKind::Text)}};
    DataSources m_sources;
    FunctionTable m_functions;
    QList<int> m_allRows{0, 1, 2};

    EvalScope scope() const {
        EvalScope s;
        s.detailDataset = QStringLiteral("付款单");
        s.aggregateRows = &m_allRows;
        s.context = {2, 5, QDate(2026, 12, 12)};
        return s;
    }

    QString show(const QString& text, EvalScope s) {
        const TextTemplate t = Expression::parseText(text);
        Evaluator evaluator(m_functions, m_sources);
        evaluator.check(t);
        return evaluator.text(t, s);
    }

private slots:
    void initTestCase() {
        m_bills.addRow({"P1001", m("1234.50"), QDate(2026, 5, 7), qint64(2026)});
        m_bills.addRow({"P1002", m("0.05"), QDate(2026, 5, 8), qint64(2026)});
        m_bills.addRow({"P1003", QVariant(), QVariant(), qint64(2025)});
        m_bills.setCurrentRow(1);
        m_corp.addRow({"某某有限公司"});
        m_corp.setCurrentRow(0);
        m_sources.insert("付款单", &m_bills);
        m_sources.insert("单位信息", &m_corp);
    }

    void evaluate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("detailRow");
        QTest::addColumn<QString>("shown");
        QTest::newRow("literal text") << "编  码" << -1 << "编  码";
        QTest::newRow("field reads the current row outside the detail") << "[付款单.Fnumb]" << -1 << "P1002";
        QTest::newRow("field reads the detail row") << "[付款单.Fnumb]" << 0 << "P1001";
        QTest::newRow("other dataset reads its current row")
            << "[单位信息.Fname]收款明细" << 0 << "某某有限公司收款明细";
        QTest::newRow("field name case") << "[付款单.FNUMB]" << 0 << "P1001";
        QTest::newRow("money in display format") << "[付款单.Fcred]" << 0 << "1,234.50";
        QTest::newRow("null is empty") << "<[付款单.Fcred]>" << 2 << "<>";
        QTest::newRow("date") << "[付款单.Fdate]" << 0 << "2026-05-07";
        QTest::newRow("joining texts") << "{'No.' + [付款单.Fnumb] + \"!\"}" << 0 << "No.P1001!";
        QTest::newRow("quote inside a text") << "{'it''s'}" << -1 << "it's";
        QTest::newRow("adding amounts") << "{[付款单.Fcred] + 1.5 - 1}" << 0 << "1,235.00";
        QTest::newRow("null counts as zero in a sum") << "{[付款单.Fcred] + 2.00}" << 2 << "2.00";
        QTest::newRow("integers") << "{[付款单.Fyea] - 1 + -1}" << 0 << "2024";
        QTest::newRow("page numbers") << "第 {Page()} 页 共 {Pages()} 页" << -1 << "第 2 页 共 5 页";
        QTest::newRow("today") << "{FormatDate(Today(), 'yyyy年M月d日')}" << -1 << "2026年12月12日";
        QTest::newRow("sum over the rows") << "{Sum([付款单.Fcred])}" << -1 << "1,234.55";
        QTest::newRow("count rows") << "{Count()}/{Count([付款单.Fcred])}" << -1 << "3/2";
        QTest::newRow("average rounds to the cent") << "{Avg([付款单.Fcred])}" << -1 << "617.28";
        QTest::newRow("sum of integers") << "{Sum([付款单.Fyea])}" << -1 << "6077";
        QTest::newRow("money format") << "{FormatMoney([付款单.Fcred])}" << 0 << "1,234.50";
        QTest::newRow("number format")
            << "{FormatNumber([付款单.Fcred], 1)}|{FormatNumber(2.5, 0)}|{FormatNumber(-2.5, 0)}" << 0
            << "1234.5|3|-3";
        QTest::newRow("capitals") << "{CapitalAmount([付款单.Fcred])}" << 0 << "壹仟贰佰叁拾肆元伍角";
        QTest::newRow("capitals of a text amount")
            << "{CapitalAmount('16,409.02')}" << -1 << "壹万陆仟肆佰零玖元零贰分";
        QTest::newRow("escaped brackets") << "[[{{x}}]" << -1 << "[{x}]";
        QTest::newRow("nested parentheses") << "{('a' + ('b' + 'c'))}" << -1 << "abc";
        QTest::newRow("many minus signs") << "{" + QString(150, u'-') + "1}" << -1 << "1";
        QTest::newRow("many parentheses")
            << "{" + QString(150, u'(') + "1" + QString(150, u')') + "}" << -1 << "1";
        QTest::newRow("largest integers")
            << "{0 - 9223372036854775807 - 1 + 9223372036854775807}" << -1 << "-1";
        QTest::newRow("sum of large integers") << "{Sum(3000000000000000000)}" << -1 << "9000000000000000000";
    }
    void evaluate() {
        QFETCH(QString, text);
        QFETCH(int, detailRow);
        QFETCH(QString, shown);
        EvalScope s = scope();
        s.detailRow = detailRow;
        QCOMPARE(show(text, s), shown);
    }

    // Every fault gets a message that says what is wrong; nothing crashes.
    void errors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unclosed field") << "[付款单.Fnumb"
                                        << "第 1 个字符处“[”没有对应的“]”";
        QTest::newRow("field without dot") << "[付款单]"
                                           << "应写成 [数据集.字段]";
        QTest::newRow("unclosed brace") << "{1 + 2"
                                        << "缺少“}”";
        QTest::newRow("stray closing brace") << "a}"
                                             << "第 2 个字符处的“}”没有对应的“{”";
        QTest::newRow("unclosed quote") << "{'abc}"
                                        << "文字没有结束引号";
        QTest::newRow("missing operand") << "{1 +}"
                                         << "不能识别的字符“}”";
        QTest::newRow("three decimals") << "{1.005}"
                                        << "最多两位小数";
        QTest::newRow("unknown function") << "{Foo(1)}"
                                          << "没有名为“Foo”的函数";
        QTest::newRow("function names are exact") << "{capitalamount(1)}"
                                                  << "没有名为“capitalamount”的函数";
        QTest::newRow("wrong argument count") << "{CapitalAmount(1, 2)}"
                                              << "函数“CapitalAmount”需要 1 个参数，这里有 2 个";
        QTest::newRow("unknown dataset") << "[收款单.Fnumb]"
                                         << "没有名为“收款单”的数据集";
        QTest::newRow("unknown field") << "[付款单.Fxyz]"
                                       << "数据集“付款单”没有字段“Fxyz”";
        QTest::newRow("nested aggregate") << "{Sum(Count())}"
                                          << "不能套在另一个统计函数里";
        QTest::newRow("empty expression") << "{}"
                                          << "不能识别的字符“}”";
        QTest::newRow("call without parenthesis") << "{Page}"
                                                  << "函数“Page”后缺少“(”";
        // Deep nesting must end in a message, not in a stack overflow.
        const QString tooDeep = QStringLiteral("表达式嵌套太深");
        QTest::newRow("long run of minus signs") << "{" + QString(60000, u'-') + "1}" << tooDeep;
        QTest::newRow("deeply nested parentheses")
            << "{" + QString(60000, u'(') + "1" + QString(60000, u')') + "}" << tooDeep;
        QTest::newRow("deeply nested calls")
            << "{" + QStringLiteral("FormatMoney(").repeated(60000) + "1" + QString(60000, u')') + "}"
            << tooDeep;
        QTest::newRow("long chain of additions")
            << "{1" + QStringLiteral("+1").repeated(60000) + "}" << tooDeep;
        QTest::newRow("just beyond the limit")
            << "{" + QString(Expression::MaxDepth, u'(') + "1" + QString(Expression::MaxDepth, u')') + "}"
            << tooDeep;
    }
    void errors() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            show(text, scope());
            QFAIL("no error");
        } catch (const ExpressionError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    void evaluationErrors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("capitals of a text") << "{CapitalAmount([付款单.Fnumb])}"
                                            << "函数“CapitalAmount”：参数“金额”不是金额：P1001";
        QTest::newRow("subtracting a text") << "{'a' - 1}"
                                            << "只能对数值做减法";
        QTest::newRow("negating a text") << "{-'a'}"
                                         << "不是数值";
        QTest::newRow("decimals out of range") << "{FormatNumber(1, 3)}"
                                               << "小数位数只能是 0、1 或 2";
        QTest::newRow("overflow") << "{9999999999999999.99 + 1}"
                                  << "金额超出范围";
        const QString outOfRange = QStringLiteral("金额超出范围");
        QTest::newRow("integer sum overflows") << "{9223372036854775807 + 1}" << outOfRange;
        QTest::newRow("integer difference overflows") << "{0 - 9223372036854775807 - 2}" << outOfRange;
        QTest::newRow("negating the smallest integer") << "{-(0 - 9223372036854775807 - 1)}" << outOfRange;
        QTest::newRow("whole number beyond amounts") << "{1.00 + 10000000000000000}" << outOfRange;
        QTest::newRow("Sum of integers overflows") << "{Sum(4000000000000000000)}" << outOfRange;
        QTest::newRow("Avg beyond amounts") << "{Avg(9000000000000000000)}" << outOfRange;
    }
    void evaluationErrors() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        EvalScope s = scope();
        s.detailRow = 0;
        try {
            show(text, s);
            QFAIL("no error");
        } catch (const ExpressionError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    void currentRowMinusOneIsEmpty() {
        MemoryDataSource none({field("Fname", FieldKind::Text)});
        none.addRow({"x"});
        m_sources.insert("空", &none);
        QCOMPARE(show("<[空.Fname]>", scope()), "<>");
        m_sources.remove("空");
    }
};

TESVOR_TEST_MAIN(TestExpression)
#include "test_expression.moc"
