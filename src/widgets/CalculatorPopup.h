// The drop-down calculator of an amount box: a line the cashier types slips into ("12.50+3×4"), the
// running result under it, and the keys of a desk calculator. Enter (or "=") hands the result on
// and closes; Esc, or a click elsewhere, closes without a result. The arithmetic is
// CalculatorArithmetic's.
#pragma once

#include "data/Money.h"

#include <QFrame>

class QLabel;
class QLineEdit;

class CalculatorPopup : public QFrame {
    Q_OBJECT
public:
    explicit CalculatorPopup(QWidget* parent = nullptr);

    // Opens under `box`, starting from `start` unless it is zero; the start is selected, so a
    // digit replaces it and an operator goes on from it.
    void open(QWidget* box, Money start);

signals:
    void resultChosen(Money result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(const QString& key);
    void type(QChar c);
    void showRunningResult();
    void accept();

    QLineEdit* m_line;
    QLabel* m_result;
};
