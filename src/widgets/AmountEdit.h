// The amount box of the bill entries: typed as a cashier types amounts ("1234.5", "1,234.50",
// "-50"), only digits, one point, commas and a leading minus get in; it starts at 0, selects its
// text when entered so typing replaces it, and shows a valid amount in the display format when
// left. The text is what the save checks; it never rounds. Its button, F4 or Alt+Down drop down a
// calculator whose exact result, on Enter, becomes the box's amount.
#pragma once

#include "data/Money.h"

#include <QLineEdit>

class CalculatorPopup;

class AmountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountEdit(QWidget* parent = nullptr);

    void setAmount(Money amount);
    // Back to 0 for the next entry.
    void reset();
    // Drops the calculator down, starting from the amount in the box; nothing when read-only.
    void openCalculator();
    // The calculator while it is shown, for tests; null otherwise.
    CalculatorPopup* calculator() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QAction* m_dropDown;
    CalculatorPopup* m_calculator = nullptr;
};
