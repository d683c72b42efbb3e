// The amount boxes' drop-down calculator: its arithmetic as a table of lines a cashier types, and
// the box it drops down from, driven by the keyboard.
#include "support/TestMain.h"
#include "widgets/AmountEdit.h"
#include "widgets/CalculatorArithmetic.h"
#include "widgets/CalculatorPopup.h"

#include <QLabel>
#include <QLineEdit>

using namespace CalculatorArithmetic;

class TestCalculator : public QObject {
    Q_OBJECT
private slots:
    // Left to right as on a desk calculator, exact until the result, which is rounded half away
    // from zero to cents.
    void worksOutTheLine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("result"); // plain amount; empty when refused
        QTest::addColumn<QString>("refusal");
        QTest::newRow("slips added") << "12.50+3.25+100"
                                     << "115.75"
                                     << "";
        QTest::newRow("negative result") << "100-250.5"
                                         << "-150.50"
                                         << "";
        QTest::newRow("left to right, not by precedence") << "2+3×4"
                                                          << "20.00"
                                                          << "";
        QTest::newRow("* and x type ×") << "2+3*4x2"
                                        << "40.00"
                                        << "";
        QTest::newRow("/ types ÷") << "7/2"
                                   << "3.50"
                                   << "";
        QTest::newRow("blanks ignored") << " 1 + 2 "
                                        << "3.00"
                                        << "";
        QTest::newRow("no float rounding: 0.1+0.2") << "0.1+0.2"
                                                    << "0.30"
                                                    << "";
        QTest::newRow("no float rounding: 1.15×100") << "1.15×100"
                                                     << "115.00"
                                                     << "";
        QTest::newRow("no float rounding: 19.99×3") << "19.99×3"
                                                    << "59.97"
                                                    << "";
        QTest::newRow("division rounds down below half") << "10÷3"
                                                         << "3.33"
                                                         << "";
        QTest::newRow("division rounds up above half") << "20÷3"
                                                       << "6.67"
                                                       << "";
        QTest::newRow("exact until the end") << "10÷3×3"
                                             << "10.00"
                                             << "";
        QTest::newRow("half rounds away from zero") << "0.125"
                                                    << "0.13"
                                                    << "";
        QTest::newRow("negative half rounds away from zero") << "-0.125"
                                                             << "-0.13"
                                                             << "";
        QTest::newRow("half a cent by division") << "0.01÷2"
                                                 << "0.01"
                                                 << "";
        QTest::newRow("just under half a cent") << "0.0049999"
                                                << "0.00"
                                                << "";
        QTest::newRow("negative operand after an operator") << "5×-2"
                                                            << "-10.00"
                                                            << "";
        QTest::newRow("minus a negative") << "5--3"
                                          << "8.00"
                                          << "";
        QTest::newRow("leading point") << ".5+.25"
                                       << "0.75"
                                       << "";
        QTest::newRow("trailing point") << "5.+1"
                                        << "6.00"
                                        << "";
        QTest::newRow("zero divided") << "0÷5"
                                      << "0.00"
                                      << "";
        QTest::newRow("largest amount") << "9999999999999999.99"
                                        << "9999999999999999.99"
                                        << "";
        QTest::newRow("division by zero") << "5÷0"
                                          << "" << DivisionByZero;
        QTest::newRow("division by zero written with decimals") << "5÷0.00"
                                                                << "" << DivisionByZero;
        QTest::newRow("left to right: 5-5 first, then ÷2") << "5-5÷2"
                                                                       << "0.00"
                                                                       << "";
        QTest::newRow("beyond the largest amount") << "9999999999999999.99+0.01"
                                                   << "" << TooLarge;
        QTest::newRow("negative beyond the range") << "-9999999999999999.99-0.01"
                                                   << "" << TooLarge;
        QTest::newRow("a number too long to hold") << QString(45, u'9') << "" << TooLarge;
        QTest::newRow("steps too large to hold") << "1000000000000×1000000000000×1000000000000×1000000000000"
                                                 << "" << TooLarge;
        QTest::newRow("large steps that come back in range") << "1000000000000×1000000000000÷1000000000000"
                                                             << "1000000000000.00"
                                                             << "";
        QTest::newRow("empty") << ""
                               << "" << Incomplete;
        QTest::newRow("lone sign") << "-"
                                   << "" << Incomplete;
        QTest::newRow("lone point") << "."
                                    << "" << Incomplete;
        QTest::newRow("ends in an operator") << "12+"
                                             << "" << Incomplete;
        QTest::newRow("two operators") << "5×÷2"
                                       << "" << Incomplete;
        QTest::newRow("two points") << "1.2.3"
                                    << "" << TwoPoints;
        QTest::newRow("thousands separator") << "1,234+1"
                                             << "" << StrayCharacter;
        QTest::newRow("letters") << "12a"
                                 << "" << StrayCharacter;
    }
    void worksOutTheLine() {
        QFETCH(QString, line);
        QFETCH(QString, result);
        QFETCH(QString, refusal);
        const Outcome outcome = evaluate(line);
        QCOMPARE(outcome.refusal, refusal);
        QCOMPARE(outcome.result ? outcome.result->toPlainString() : QString(), result);
    }

    // F4 or Alt+Down drops the calculator down; typed slips and Enter put the result in the box.
    void enterPutsTheResultInTheBox_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << 0;
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }
    void enterPutsTheResultInTheBox() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        AmountEdit box;
        box.show();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        CalculatorPopup* popup = box.calculator();
        QVERIFY(popup);
        QLineEdit* line = popup->findChild<QLineEdit*>(QStringLiteral("calcLine"));
        QTest::keyClicks(line, QStringLiteral("12.5+3*4"));
        QCOMPARE(line->text(), QStringLiteral("12.5+3×4"));
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("calcResult"))->text(), QStringLiteral("= 62.00"));
        QTest::keyClick(line, Qt::Key_Return);
        QVERIFY(!box.calculator());
        QCOMPARE(box.text(), QStringLiteral("62.00"));
    }

    // The box's amount is where the calculation starts: an operator goes on from it, a digit
    // starts afresh.
    void startsFromTheBoxsAmount_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("operator goes on") << "+20"
                                          << "1,254.50";
        QTest::newRow("digit starts afresh") << "20"
                                             << "20.00";
    }
    void startsFromTheBoxsAmount() {
        QFETCH(QString, typed);
        QFETCH(QString, result);
        AmountEdit box;
        box.setAmount(Money::fromCents(123450));
        box.show();
        box.openCalculator();
        QLineEdit* line = box.calculator()->findChild<QLineEdit*>(QStringLiteral("calcLine"));
        QCOMPARE(line->text(), QStringLiteral("1234.50"));
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Enter);
        QCOMPARE(box.text(), result);
    }

    // Esc, and a refused line, leave the box as it was; the refusal shows in the calculator.
    void escapeAndRefusalsChangeNothing() {
        AmountEdit box;
        box.setAmount(Money::fromCents(5000));
        box.show();
        box.openCalculator();
        CalculatorPopup* popup = box.calculator();
        QLineEdit* line = popup->findChild<QLineEdit*>(QStringLiteral("calcLine"));
        QTest::keyClicks(line, QStringLiteral("/0"));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(box.calculator(), popup);
        QCOMPARE(popup->findChild<QLabel*>(QStringLiteral("calcResult"))->text(), DivisionByZero);
        QTest::keyClick(line, Qt::Key_Escape);
        QVERIFY(!box.calculator());
        QCOMPARE(box.text(), QStringLiteral("50.00"));
    }

    void aReadOnlyBoxHasNoCalculator() {
        AmountEdit box;
        box.setReadOnly(true);
        box.show();
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_F4);
        QVERIFY(!box.calculator());
    }
};

TESVOR_TEST_MAIN(TestCalculator)
#include "test_widgets_calculator.moc"
