#include "widgets/AmountEdit.h"

#include "widgets/CalculatorPopup.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {
// A small calculator: its display over two rows of keys.
QIcon calculatorIcon() {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    const QColor ink(0xd0, 0xd0, 0xd0);
    p.setPen(ink);
    p.drawRect(3, 1, 10, 14);
    p.fillRect(5, 3, 7, 3, ink);
    for (int y : {8, 12})
        for (int x : {5, 8, 11})
            p.fillRect(x, y, 2, 2, ink);
    return QIcon(pm);
}
} // namespace

AmountEdit::AmountEdit(QWidget* parent)
    : QLineEdit(parent)
    , m_dropDown(addAction(calculatorIcon(), QLineEdit::TrailingPosition)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Loose on purpose: a mistyped group ("12,50") gets in and is refused with its reason on save,
    // rather than the key silently doing nothing.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(\s*[-+]?[0-9,]*\.?[0-9]*\s*)")), this));
    m_dropDown->setToolTip(QStringLiteral("计算器 (F4)"));
    connect(m_dropDown, &QAction::triggered, this, &AmountEdit::openCalculator);
    reset();
}

void AmountEdit::setAmount(Money amount) {
    setText(amount.toDisplayString());
}

void AmountEdit::reset() {
    setAmount(Money());
}

void AmountEdit::openCalculator() {
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_calculator) {
        m_calculator = new CalculatorPopup(this);
        connect(m_calculator, &CalculatorPopup::resultChosen, this, &AmountEdit::setAmount);
    }
    // What the box holds but cannot read (a mistyped amount) is left for the save to refuse.
    m_calculator->open(this, Money::parse(text()).value_or(Money()));
}

CalculatorPopup* AmountEdit::calculator() const {
    return m_calculator && m_calculator->isVisible() ? m_calculator : nullptr;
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

void AmountEdit::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (event->key() == Qt::Key_F4 || altDown) {
        openCalculator();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void AmountEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange)
        m_dropDown->setVisible(!isReadOnly());
}
