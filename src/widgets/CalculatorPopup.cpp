#include "widgets/CalculatorPopup.h"

#include "widgets/CalculatorArithmetic.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace {
struct Key {
    const char* text;
    int row;
    int column;
    int rowSpan = 1;
    int columnSpan = 1;
};

// A desk calculator's keys: "C" empties the line, "←" takes back the last character.
const QList<Key>& keys() {
    static const QList<Key> all{{"C", 0, 0},       {"←", 0, 1},       {"÷", 0, 2}, {"×", 0, 3}, {"7", 1, 0},
                                {"8", 1, 1},       {"9", 1, 2},       {"-", 1, 3}, {"4", 2, 0}, {"5", 2, 1},
                                {"6", 2, 2},       {"+", 2, 3},       {"1", 3, 0}, {"2", 3, 1}, {"3", 3, 2},
                                {"=", 3, 3, 2, 1}, {"0", 4, 0, 1, 2}, {".", 4, 2}};
    return all;
}

// The line without what follows its last whole number: "12.5+3×" reads as "12.5+3".
QString completePart(QString line) {
    while (!line.isEmpty() &&
           (CalculatorArithmetic::isOperator(line.back()) || line.back() == u'.' || line.back().isSpace()))
        line.chop(1);
    return line;
}
} // namespace

CalculatorPopup::CalculatorPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("calculator"));
    setAccessibleName(QStringLiteral("计算器"));
    setFrameShape(QFrame::StyledPanel);

    m_line = new QLineEdit(this);
    m_line->setObjectName(QStringLiteral("calcLine"));
    m_line->setAccessibleName(QStringLiteral("算式"));
    m_line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_line->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.+\\-×÷*/xX ]*")), m_line));
    m_line->installEventFilter(this);
    connect(m_line, &QLineEdit::textChanged, this, &CalculatorPopup::showRunningResult);

    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("calcResult"));
    m_result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_result->setWordWrap(true);

    auto* pad = new QGridLayout;
    pad->setSpacing(3);
    for (const Key& k : keys()) {
        const QString text = QString::fromUtf8(k.text);
        auto* button = new QPushButton(text, this);
        button->setFocusPolicy(Qt::NoFocus); // the keyboard stays in the line
        button->setMinimumSize(40, 30);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        connect(button, &QPushButton::clicked, this, [this, text] { press(text); });
        pad->addWidget(button, k.row, k.column, k.rowSpan, k.columnSpan);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_line);
    layout->addWidget(m_result);
    layout->addLayout(pad);
    setMinimumWidth(200);
}

void CalculatorPopup::open(QWidget* box, Money start) {
    m_line->setText(start.isZero() ? QString() : start.toPlainString());
    m_line->selectAll();
    showRunningResult();
    adjustSize();
    // Under the box, its right edges lined up; above it where the screen ends below.
    QPoint at = box->mapToGlobal(QPoint(box->width() - width(), box->height()));
    if (const QScreen* shown = box->screen()) {
        const QRect room = shown->availableGeometry();
        if (at.y() + height() > room.bottom())
            at.setY(box->mapToGlobal(QPoint(0, 0)).y() - height());
        at.setX(qBound(room.left(), at.x(), room.right() - width()));
    }
    move(at);
    show();
    m_line->setFocus(Qt::PopupFocusReason);
}

bool CalculatorPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_line || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Equal:
        accept();
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() == 1 && CalculatorArithmetic::isOperator(text.front())) {
        type(text.front());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void CalculatorPopup::press(const QString& key) {
    if (key == QStringLiteral("C"))
        m_line->clear();
    else if (key == QStringLiteral("←"))
        m_line->backspace();
    else if (key == QStringLiteral("="))
        accept();
    else
        type(key.front());
}

void CalculatorPopup::type(QChar c) {
    // An operator after the start value goes on from it instead of replacing it.
    if (CalculatorArithmetic::isOperator(c) && m_line->hasSelectedText() &&
        m_line->selectedText() == m_line->text())
        m_line->end(false);
    m_line->insert(QString(CalculatorArithmetic::shownOperator(c)));
}

// The result so far, as a desk calculator shows it after each key; a fault shows at once, a line
// still being typed shows the result of its whole numbers.
void CalculatorPopup::showRunningResult() {
    CalculatorArithmetic::Outcome outcome = CalculatorArithmetic::evaluate(m_line->text());
    if (outcome.refusal == CalculatorArithmetic::Incomplete)
        outcome = CalculatorArithmetic::evaluate(completePart(m_line->text()));
    if (outcome.result)
        m_result->setText(QStringLiteral("= ") + outcome.result->toDisplayString());
    else
        m_result->setText(outcome.refusal == CalculatorArithmetic::Incomplete ? QString() : outcome.refusal);
}

void CalculatorPopup::accept() {
    const CalculatorArithmetic::Outcome outcome = CalculatorArithmetic::evaluate(m_line->text());
    if (!outcome.result) {
        m_result->setText(outcome.refusal);
        return;
    }
    close();
    emit resultChosen(*outcome.result);
}
