/*
 * Checks Money, an amount held as a whole number of cents, at the edges of its range. parse turns
 * typed text into cents or refuses it, and parseRefusal gives the reason for a refusal or an empty
 * string for text that parse accepts. The parse tests call both functions, so the two must agree
 * on every accepted text. fromCents, the plain and display string forms and the arithmetic are
 * checked to be exact in cents, and to throw MoneyOverflow rather than go past ±999999999999999999
 * cents.
 */
#include "data/Money.h"
#include "support/TestMain.h"

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    // Accepted text has an optional sign, optional comma grouping in threes, at most two decimals
    // and blanks only at the ends. The cents are units × 100 plus the decimals: "12,345,678.9"
    // gives 12345678 × 100 + 90 = 1234567890.
    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("integer") << "1234" << qint64(123400);
        QTest::newRow("one decimal") << "1234.5" << qint64(123450);
        QTest::newRow("two decimals") << "0.07" << qint64(7);
        QTest::newRow("grouped") << "1,234.50" << qint64(123450);
        QTest::newRow("grouped thrice") << "12,345,678.9" << qint64(1234567890);
        QTest::newRow("grouped, no decimals") << "999,999" << qint64(99999900);
        QTest::newRow("negative") << "-50" << qint64(-5000);
        QTest::newRow("negative grouped") << "-1,234.56" << qint64(-123456);
        QTest::newRow("plus sign") << "+0.01" << qint64(1);
        // A point may lead or trail: ".5" is 50 cents and "7." is 700.
        QTest::newRow("leading point") << ".5" << qint64(50);
        QTest::newRow("trailing point") << "7." << qint64(700);
        QTest::newRow("blanks around") << "  12.30 " << qint64(1230);
        QTest::newRow("leading zeros") << "007" << qint64(700);
        // 9999999999999999.99 is the largest amount, 999999999999999999 cents, and one more cent
        // is refused.
        QTest::newRow("largest") << "9999999999999999.99" << qint64(999999999999999999);
        QTest::newRow("largest grouped") << "9,999,999,999,999,999.99" << qint64(999999999999999999);
        QTest::newRow("most negative") << "-9999999999999999.99" << qint64(-999999999999999999);
    }
    // For accepted text, parseRefusal must return an empty string, so the two functions never
    // disagree.
    void parse() {
        QFETCH(QString, text);
        QFETCH(qint64, cents);
        const auto m = Money::parse(text);
        QVERIFY(m.has_value());
        QCOMPARE(m->cents(), cents);
        QCOMPARE(Money::parseRefusal(text), QString());
    }

    // A refused text gets no value and a reason that tells the user what to fix.
    void refusal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        // Reasons are matched by contains, so each row lists only a key phrase. The grouping
        // reason covers every misplaced comma, including "12,50" read as a decimal comma and
        // "0,500" with a zero first group.
        const QString grouping = QStringLiteral("千位分隔符位置不对");
        QTest::newRow("decimal comma") << "12,50" << grouping;
        QTest::newRow("short last group") << "1,234,5" << grouping;
        QTest::newRow("leading comma") << ",123" << grouping;
        QTest::newRow("double comma") << "1,,234" << grouping;
        QTest::newRow("long first group") << "1234,567" << grouping;
        QTest::newRow("long later group") << "1,2345" << grouping;
        QTest::newRow("trailing comma") << "1,234," << grouping;
        QTest::newRow("comma before point") << "1,.5" << grouping;
        QTest::newRow("zero first group") << "0,500" << grouping;
        QTest::newRow("comma in decimals") << "1.2,3" << grouping;
        QTest::newRow("three decimals") << "1.005"
                                        << "最多两位小数";
        // Three decimals are refused even when they are all zero, so "1,234.000" is not taken as
        // 1,234.00.
        QTest::newRow("three zero decimals") << "1,234.000"
                                             << "最多两位小数";
        QTest::newRow("blank inside") << "1 234"
                                      << "不能有空格";
        QTest::newRow("tab inside") << "12\t3"
                                    << "不能有空格";
        // The ideographic space counts as a blank too.
        QTest::newRow("ideographic space") << "1\u30002"
                                           << "不能有空格";
        QTest::newRow("letters") << "12a"
                                 << "只能由数字";
        QTest::newRow("currency sign") << "¥12"
                                       << "只能由数字";
        // Full-width digits, commas and points get their own reason rather than the digits-only
        // one.
        QTest::newRow("full-width digits") << "１２"
                                           << "全角";
        QTest::newRow("full-width comma") << "1，234"
                                          << "全角";
        QTest::newRow("full-width point") << "12．5"
                                          << "全角";
        QTest::newRow("empty") << ""
                               << "请输入金额";
        // Blanks alone trim to nothing and get the same reason as empty text.
        QTest::newRow("only blanks") << "   "
                                     << "请输入金额";
        QTest::newRow("sign only") << "-"
                                   << "格式不对";
        QTest::newRow("point only") << "."
                                    << "格式不对";
        QTest::newRow("two points") << "1.2.3"
                                    << "格式不对";
        QTest::newRow("sign inside") << "12-3"
                                     << "格式不对";
        QTest::newRow("two signs") << "--5"
                                   << "格式不对";
        // Each of these limit rows is one cent past the range: 10^18 cents above it and −10^18
        // cents below it.
        QTest::newRow("one cent too many") << "10000000000000000.00"
                                           << "超出范围";
        QTest::newRow("one cent too few") << "-10000000000000000"
                                          << "超出范围";
        // Texts far beyond the range of qint64 still get the range reason, not a format reason.
        QTest::newRow("huge") << "99999999999999999999999"
                              << "超出范围";
        QTest::newRow("huge grouped") << "99,999,999,999,999,999,999"
                                      << "超出范围";
    }
    void refusal() {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        // A refused text yields no value, and its reason must contain the row's phrase. The full
        // reason is printed on failure.
        QVERIFY(!Money::parse(text).has_value());
        const QString refusal = Money::parseRefusal(text);
        QVERIFY2(refusal.contains(reason), qPrintable(refusal));
    }

    // The plain form is the sign, the units, a point and exactly two decimals. The display form
    // adds a comma every three digits of the units, so −123456789 cents gives -1234567.89 and
    // -1,234,567.89.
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

    // Ten times 10 cents minus 100 cents is exactly 0, because the arithmetic is on integers. This
    // test relies on a default Money starting at zero.
    void sumsThatCancelAreExactlyZero() {
        Money b;
        for (int i = 0; i < 10; ++i)
            b += *Money::parse("0.10");
        b -= *Money::parse("1.00");
        QVERIFY(b.isZero());
    }

    // Overflow is refused at both ends of the range and by fromCents itself, while top − top stays
    // a plain 0.
    void overflowIsRefused() {
        const Money top = Money::fromCents(Money::MaxCents);
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, top + Money::fromCents(1));
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, (-top) - Money::fromCents(1));
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::fromCents(Money::MaxCents + 1));
        QCOMPARE((top - top).cents(), 0);
    }

    void timesIsExactAndRefusesOverflow() {
        // 50 cents × 37 = 1850 cents.
        QCOMPARE(Money::parse("0.50")->times(37).cents(), 1850);
        QCOMPARE(Money::parse("100.00")->times(0).cents(), 0);
        // Beyond the range of an amount, and beyond the range of the integer itself.
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::fromCents(Money::MaxCents).times(2));
        // 10000 × (INT64_MAX / 2) exceeds qint64 itself, so a test made only on a wrapped product
        // would miss it. This row makes sure that case throws too.
        QVERIFY_THROWS_EXCEPTION(MoneyOverflow, Money::fromCents(10000).times(INT64_MAX / 2));
    }

    // Money travels inside QVariant and compares through QVariant::compare: 100 cents against −5
    // gives Greater, and value<Money> gives back the stored amount.
    void travelsInVariantAndCompares() {
        const QVariant a = QVariant::fromValue(Money::fromCents(100));
        const QVariant b = QVariant::fromValue(Money::fromCents(-5));
        QCOMPARE(QVariant::compare(a, b), QPartialOrdering::Greater);
        QCOMPARE(a.value<Money>().cents(), 100);
    }
};

TESVOR_TEST_MAIN(TestMoney)
#include "test_money.moc"
