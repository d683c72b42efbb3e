#include "widgets/AmountEdit.h"

#include <QRegularExpressionValidator>
#include <QTimer>

AmountEdit::AmountEdit(QWidget* parent)
    : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Loose on purpose: a mistyped group ("12,50") gets in and is refused with its reason on save,
    // rather than the key silently doing nothing.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\s*[-+]?[0-9,]*\.?[0-9]*\s*)")), this));
    reset();
}

void AmountEdit::setAmount(Money amount) {
    setText(amount.toDisplayString());
}

void AmountEdit::reset() {
    setAmount(Money());
}

void AmountEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the mouse press has placed the cursor, so a click selects too.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (const std::optional<Money> amount = Money::parse(text()))
        setAmount(*amount);
}
