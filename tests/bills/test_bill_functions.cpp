/*
 * Checks the bill print functions. They turn a date into Chinese capital numerals, an amount into
 * bare digits, English words or one digit box counted from the right with a currency sign. Data
 * rows give each input with its exact expected text, and most slots call the functions directly.
 * registration and calledThroughTable instead register them in a FunctionTable and reach them by
 * name. Calls through the table must turn arguments that are not dates or amounts into
 * FunctionError.
 */
#include "bills/BillFunctions.h"
#include "bills/BillReportFunctions.h"
#include "report/FunctionTable.h"
#include "support/TestMain.h"

namespace {
// Money::parse's result is dereferenced, so only texts it accepts are passed here.
Money money(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}
} // namespace

class TestBillFunctions : public QObject {
    Q_OBJECT
private slots:
    void dates_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("whole");
        // The year is spelled digit by digit: 2008 gives 贰零零捌. A month below ten gets 零 before its
        // digit, so May gives 零伍.
        QTest::newRow("7 May 2008") << QDate(2008, 5, 7) << "贰零零捌"
                                    << "零伍"
                                    << "零柒"
                                    << "贰零零捌年零伍月零柒日";
        // A day with tens and units is spelled tens, 拾, units: 15 gives 壹拾伍, with no 零 in front.
        QTest::newRow("March keeps its 零") << QDate(2026, 3, 15) << "贰零贰陆"
                                            << "零叁"
                                            << "壹拾伍"
                                            << "贰零贰陆年零叁月壹拾伍日";
        // Tens with no units keep a leading 零: month 10 gives 零壹拾 and day 20 gives 零贰拾.
        QTest::newRow("October, the 20th") << QDate(2010, 10, 20) << "贰零壹零"
                                           << "零壹拾"
                                           << "零贰拾"
                                           << "贰零壹零年零壹拾月零贰拾日";
        // Months 11 and 12 take no 零: 11 gives 壹拾壹. Day 10 still gives 零壹拾.
        QTest::newRow("November, the 10th") << QDate(1999, 11, 10) << "壹玖玖玖"
                                            << "壹拾壹"
                                            << "零壹拾"
                                            << "壹玖玖玖年壹拾壹月零壹拾日";
        QTest::newRow("December, the 31st") << QDate(2000, 12, 31) << "贰零零零"
                                            << "壹拾贰"
                                            << "叁拾壹"
                                            << "贰零零零年壹拾贰月叁拾壹日";
        QTest::newRow("the 30th, the 29th") << QDate(2024, 1, 30) << "贰零贰肆"
                                            << "零壹"
                                            << "零叁拾"
                                            << "贰零贰肆年零壹月零叁拾日";
        QTest::newRow("the 21st") << QDate(2024, 2, 21) << "贰零贰肆"
                                  << "零贰"
                                  << "贰拾壹"
                                  << "贰零贰肆年零贰月贰拾壹日";
        // An invalid QDate gives an empty string from all four functions.
        QTest::newRow("no date") << QDate() << ""
                                 << ""
                                 << ""
                                 << "";
    }
    void dates() {
        QFETCH(QDate, date);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, whole);
        QCOMPARE(yearOfBill(date), year);
        QCOMPARE(monthOfBill(date), month);
        QCOMPARE(dayOfBill(date), day);
        QCOMPARE(dateOfBill(date), whole);
    }

    void everyMonthAndDay() {
        const QStringList months{"零壹", "零贰", "零叁", "零肆",   "零伍",   "零陆",
                                 "零柒", "零捌", "零玖", "零壹拾", "壹拾壹", "壹拾贰"};
        // The list is indexed by m - 1, so month 1 expects 零壹 and month 10 expects 零壹拾.
        for (int m = 1; m <= 12; ++m)
            QCOMPARE(monthOfBill(QDate(2026, m, 1)), months[m - 1]);
        const QStringList units{"", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
        // Builds each expected day from the rule under test. For d = 25 the last branch gives 贰拾伍,
        // for d = 30 the middle branch gives 零叁拾, and for d = 7 the first gives 零柒. units[0] is
        // reached by none of the branches.
        for (int d = 1; d <= 31; ++d) {
            QString expected;
            if (d < 10)
                expected = "零" + units[d];
            else if (d % 10 == 0)
                expected = "零" + units[d / 10] + "拾";
            else
                expected = units[d / 10] + "拾" + units[d % 10];
            QCOMPARE(dayOfBill(QDate(2026, 1, d)), expected);
        }
    }

    void amountOfBill_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("digits");
        // The decimal point is dropped and two decimals kept: 1234.50 gives 123450, 100 gives
        // 10000 and 0.5 gives 050. Zero gives an empty string.
        QTest::newRow("zero is empty") << "0"
                                       << "";
        QTest::newRow("grouped") << "1234.50"
                                 << "123450";
        // 0.07 keeps the zero before the point, giving 007 rather than 07.
        QTest::newRow("zero before the point stays") << "0.07"
                                                     << "007";
        QTest::newRow("whole") << "100"
                               << "10000";
        QTest::newRow("half") << "0.5"
                              << "050";
        // The minus sign stays in front of the digits.
        QTest::newRow("negative") << "-12.30"
                                  << "-1230";
    }
    void amountOfBill() {
        QFETCH(QString, amount);
        QFETCH(QString, digits);
        QCOMPARE(::amountOfBill(*Money::parse(amount)), digits);
    }

    void oneOfAmount_data() {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QString>("amount");
        // Read right to left: the last character is box 1. For 1234.50 the digits 123450 fill
        // boxes 1 to 6, the sign takes box 7 and box 8 is empty.
        QTest::addColumn<QString>("boxes"); // n = 8 down to 1, '_' for an empty box
        QTest::newRow("sign left of the highest digit") << "C"
                                                        << "1234.50"
                                                        << "_C123450";
        QTest::newRow("yuan sign is one box") << "¥"
                                              << "1234.50"
                                              << "_¥123450";
        // A zero amount leaves every box empty, the sign's included.
        QTest::newRow("zero leaves every box blank") << "¥"
                                                     << "0"
                                                     << "________";
        QTest::newRow("small amount") << "¥"
                                      << "0.07"
                                      << "____¥007";
        // A sign made of a surrogate pair still takes one box, because boxes are counted in code
        // points.
        QTest::newRow("sign outside the basic plane")
            << QString::fromUcs4(U"\U0001F4B0") << "5"
            << QString("____") + QString::fromUcs4(U"\U0001F4B0") + "500";
    }
    void oneOfAmount() {
        QFETCH(QString, sign);
        QFETCH(QString, amount);
        QFETCH(QString, boxes);
        // toUcs4 gives one element per code point, so each boxes text has exactly eight.
        const QList<uint> expected = boxes.toUcs4();
        for (int n = 1; n <= 8; ++n) {
            const uint c = expected[expected.size() - n];
            // Builds a one-code-point string from c, and maps '_' to an empty string.
            const QString box =
                c == '_' ? QString() : QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            QCOMPARE(::oneOfAmount(sign, *Money::parse(amount), n), box);
        }
        // Positions outside 1 to 8 give an empty string; 9 and 0 are checked here.
        QCOMPARE(::oneOfAmount(sign, *Money::parse(amount), 9), QString());
        QCOMPARE(::oneOfAmount(sign, *Money::parse(amount), 0), QString());
    }

    void enAmount_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("words");
        // Expected texts are exact, including the leading space on some rows and the "AND CENT"
        // part for cents.
        QTest::newRow("1,234.50") << "1234.50"
                                  << " ONE THOUSAND TWO HUNDRED AND THIRTY-FOUR AND CENT FIFTY ONLY";
        QTest::newRow("1,005") << "1005"
                               << " ONE THOUSAND FIVE ONLY";
        QTest::newRow("5") << "5"
                           << " FIVE ONLY";
        // Below one yuan only the cents part remains; 0 leaves just " ONLY".
        QTest::newRow("0.05") << "0.05"
                              << " AND CENT FIVE ONLY";
        QTest::newRow("0") << "0"
                           << " ONLY";
        QTest::newRow("123,456,789") << "123456789"
                                     << "ONE HUNDRED AND TWENTY-THREE MILLION FOUR HUNDRED AND FIFTY-SIX "
                                        "THOUSAND SEVEN HUNDRED AND EIGHTY-NINE ONLY";
        QTest::newRow("-20") << "-20"
                             << "MINUS TWENTY ONLY";
        // 999,999,999.99 is the largest amount spelled here. From 1,000,000,000 up, and for its
        // negative, the text is THE NUMBER IS TOO BIG!.
        QTest::newRow("999,999,999.99")
            << "999999999.99"
            << "NINE HUNDRED AND NINETY-NINE MILLION NINE HUNDRED AND NINETY-NINE THOUSAND "
               "NINE HUNDRED AND NINETY-NINE AND CENT NINETY-NINE ONLY";
        QTest::newRow("1,000,000,000") << "1000000000"
                                       << "THE NUMBER IS TOO BIG!";
        QTest::newRow("-1,000,000,000") << "-1000000000"
                                        << "THE NUMBER IS TOO BIG!";
        QTest::newRow("20,000,000.08") << "20000000.08"
                                       << " TWENTY MILLION AND CENT EIGHT ONLY";
        QTest::newRow("teens and tens") << "11.10"
                                        << " ELEVEN AND CENT TEN ONLY";
        QTest::newRow("hundred without pair") << "300"
                                              << " THREE HUNDRED ONLY";
        QTest::newRow("million hundred") << "500000000"
                                         << "FIVE HUNDRED MILLION ONLY";
    }
    void enAmount() {
        QFETCH(QString, amount);
        QFETCH(QString, words);
        QCOMPARE(enAmountOfBill(*Money::parse(amount)), words);
    }

    void registration_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("description");
        // Each row gives the registered name, its group, its parameter names joined by commas and
        // its description text.
        QTest::newRow("YearOfbill") << "YearOfbill" << FunctionGroup::Date << "票据日期"
                                    << "取得票据日期中的年（大写）。";
        QTest::newRow("MonthOfbill") << "MonthOfbill" << FunctionGroup::Date << "票据日期"
                                     << "取得票据日期中的月（大写）。";
        QTest::newRow("DayOfbill") << "DayOfbill" << FunctionGroup::Date << "票据日期"
                                   << "取得票据日期中的日（大写）。";
        QTest::newRow("DateOfbill") << "DateOfbill" << FunctionGroup::Date << "票据日期"
                                    << "返回票据日期（大写）。";
        QTest::newRow("AmountOfBill") << "AmountOfBill" << FunctionGroup::Text << "票据金额"
                                      << "显示去掉小数点后的票据金额！";
        QTest::newRow("ENAmountOfBill") << "ENAmountOfBill" << FunctionGroup::Text << "票据金额"
                                        << "显示票据金额的英文金额！";
        QTest::newRow("OneOfAmount") << "OneOfAmount" << FunctionGroup::Text << "货币符号,票据金额,倒数第几位"
                                     << "取票据金额的倒数第几位不包括小数点！";
    }
    void registration() {
        QFETCH(QString, name);
        QFETCH(QString, group);
        QFETCH(QString, parameters);
        QFETCH(QString, description);
        FunctionTable table;
        registerBillFunctions(table);
        const ReportFunction* f = table.find(name);
        QVERIFY(f);
        QCOMPARE(f->group, group);
        QCOMPARE(f->parameters, parameters);
        QCOMPARE(f->description, description);
        // The lookup matches the name's case exactly: each lowercased name is not found.
        QVERIFY(!table.find(name.toLower()));
    }

    // Amounts reach the functions as exact money: a money value, or an exact text.
    void calledThroughTable() {
        FunctionTable table;
        registerBillFunctions(table);
        // A default FunctionContext is enough for these functions.
        const FunctionContext context;
        QCOMPARE(table.find("AmountOfBill")->call({QVariant::fromValue(money("0.29"))}, context).toString(),
                 "029");
        // Position 7 of 1234.50 is the sign box, matching the "_¥123450" row above.
        QCOMPARE(table.find("OneOfAmount")
                     ->call({"¥", QVariant::fromValue(money("1234.50")), 7}, context)
                     .toString(),
                 "¥");
        QCOMPARE(table.find("DateOfbill")->call({QDate(2008, 5, 7)}, context).toString(),
                 "贰零零捌年零伍月零柒日");
        // A null argument gives an empty text, like an invalid date.
        QCOMPARE(table.find("DateOfbill")->call({QVariant()}, context).toString(), "");
        // Text that is not an exact amount or a date makes the call throw FunctionError.
        QVERIFY_THROWS_EXCEPTION(FunctionError, table.find("AmountOfBill")->call({"abc"}, context));
        QVERIFY_THROWS_EXCEPTION(FunctionError, table.find("YearOfbill")->call({"not a date"}, context));
    }
};

TESVOR_TEST_MAIN(TestBillFunctions)
#include "test_bill_functions.moc"
