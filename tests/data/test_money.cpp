#include "data/Money.h"
#include "support/TestMain.h"

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("integer") << "1234" << true << qint64(123400);
        QTest::newRow("one decimal") << "12.5" << true << qint64(1250);
        QTest::newRow("two decimals") << "0.07" << true << qint64(7);
        QTest::newRow("grouped") << "1,234,567.89" << true << qint64(123456789);
        QTest::newRow("negative") << "-0.01" << true << qint64(-1);
        QTest::newRow("leading point") << ".5" << true << qint64(50);
        QTest::newRow("largest") << "9999999999999999.99" << true << qint64(999999999999999999);
        QTest::newRow("one cent too many") << "10000000000000000.00" << false << qint64(0);
        QTest::newRow("three decimals") << "1.005" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
        QTest::newRow("full-width digit") << "１２" << false << qint64(0);
        QTest::newRow("huge") << "99999999999999999999999" << false << qint64(0);
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, cents);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), ok);
        if (ok)
            QCOMPARE(m->cents(), cents);
    }

    void format_data() {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("display");
        QTest::newRow("zero") << qint64(0) << "0.00"
                              << "0.00";
        QTest::newRow("cents") << qint64(5) << "0.05"
                               << "0.05";
        QTest::newRow("thousand") << qint64(100000) << "1000.00"
                                  << "1,000.00";
        QTest::newRow("negative") << qint64(-123456789) << "-1234567.89"
                                  << "-1,234,567.89";
        QTest::newRow("largest") << qint64(999999999999999999) << "9999999999999999.99"
                                 << "9,999,999,999,999,999.99";
    }
    void format() {
        QFETCH(qint64, cents);
        QFETCH(QString, plain);
        QFETCH(QString, display);
        QCOMPARE(Money::fromCents(cents).toPlainString(), plain);
        QCOMPARE(Money::fromCents(cents).toDisplayString(), display);
    }

    void sumsThatCancelAreExactlyZero() {
        Money b;
        for (int i = 0; i < 10; ++i)
            b += *Money::parse("0.10");
        b -= *Money::parse("1.00");
        QVERIFY(b.isZero());
    }

    void overflowIsRefused() {
        const Money top = Money::fromCents(Money::MaxCents);
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, top + Money::fromCents(1));
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, (-top) - Money::fromCents(1));
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::fromCents(Money::MaxCents + 1));
        QCOMPARE((top - top).cents(), 0);
    }

    void travelsInVariantAndCompares() {
        const QVariant a = QVariant::fromValue(Money::fromCents(100));
        const QVariant b = QVariant::fromValue(Money::fromCents(-5));
        QCOMPARE(QVariant::compare(a, b), QPartialOrdering::Greater);
        QCOMPARE(a.value<Money>().cents(), 100);
    }
};

TESVOR_TEST_MAIN(TestMoney)
#include "test_money.moc"
