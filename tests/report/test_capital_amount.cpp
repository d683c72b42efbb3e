#include "report/CapitalAmount.h"
#include "support/TestMain.h"

class TestCapitalAmount : public QObject {
    Q_OBJECT
private slots:
    void capitals_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("capitals");
        QTest::newRow("zero inside the yuan") << "1409.50"
                                              << "壹仟肆佰零玖元伍角";
        QTest::newRow("two zeros written once") << "6007.14"
                                                << "陆仟零柒元壹角肆分";
        QTest::newRow("yuan end in zero before jiao") << "1680.32"
                                                      << "壹仟陆佰捌拾元零叁角贰分";
        QTest::newRow("wan section ends in zeros") << "107000.53"
                                                   << "壹拾万柒仟元零伍角叁分";
        QTest::newRow("no jiao before fen") << "16409.02"
                                            << "壹万陆仟肆佰零玖元零贰分";
        QTest::newRow("hundreds and fen") << "325.04"
                                          << "叁佰贰拾伍元零肆分";
        QTest::newRow("whole amount") << "325.00"
                                      << "叁佰贰拾伍元整";
        QTest::newRow("zero") << "0"
                              << "零元整";
        QTest::newRow("cents only") << "0.05"
                                    << "伍分";
        QTest::newRow("jiao and fen only") << "0.53"
                                           << "伍角叁分";
        QTest::newRow("negative") << "-325.04"
                                  << "负叁佰贰拾伍元零肆分";
        QTest::newRow("ten starts with one") << "10"
                                             << "壹拾元整";
        QTest::newRow("round ten thousand") << "10000"
                                            << "壹万元整";
        QTest::newRow("zero thousands after wan") << "100500"
                                                  << "壹拾万零伍佰元整";
        QTest::newRow("empty wan section") << "100000001"
                                           << "壹亿零壹元整";
        QTest::newRow("yi and wan") << "105000000"
                                    << "壹亿零伍佰万元整";
        QTest::newRow("wan yi") << "1000000000000"
                                << "壹万亿元整";
        QTest::newRow("largest")
            << "9999999999999999.99"
            << "玖仟玖佰玖拾玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分";
    }
    void capitals() {
        QFETCH(QString, amount);
        QFETCH(QString, capitals);
        QCOMPARE(capitalAmount(*Money::parse(amount)), capitals);
    }
};

TESVOR_TEST_MAIN(TestCapitalAmount)
#include "test_capital_amount.moc"
