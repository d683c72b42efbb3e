#include "widgets/EntryDialog.h"

#include "widgets/DesktopCentre.h"
#include "widgets/Prompt.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A box entered with its whole text selected (typing replaces it) still shows the text's start.
void showStartOfSelection(QLineEdit* edit) {
    const qsizetype length = edit->text().size();
    if (length > 0 && edit->selectedText() == edit->text())
        edit->setSelection(int(length), -int(length));
}
} // namespace

EntryDialog::EntryDialog(const QString& caption, const QString& pageCaption, Prompt& prompt, QWidget* parent)
    : QDialog(parent)
    , m_prompt(prompt) {
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_page = new QWidget(m_pages);
    m_pages->addTab(m_page, pageCaption);
    layout->addWidget(m_pages);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    layout->addLayout(m_buttons);
}

void EntryDialog::layOutBoxes(IconKind picture, const QList<LabelledBox>& boxes, int boxWidth) {
    layOutBoxes(std::optional(picture), boxes, BoxColumns{boxWidth});
}

// Columns: the picture if any, the labels, the first boxes, the joining words, the second boxes.
void EntryDialog::layOutBoxes(std::optional<IconKind> picture, const QList<LabelledBox>& boxes,
                              const BoxColumns& columns) {
    auto* grid = new QGridLayout(m_page);
    grid->setHorizontalSpacing(columns.spacing);
    const int labels = picture ? 1 : 0;
    const int first = labels + 1;
    const int joiner = first + 1;
    const int second = joiner + 1;
    if (picture) {
        auto* image = new QLabel(m_page);
        image->setPixmap(makeIcon(*picture).pixmap(64, 64));
        grid->addWidget(image, 0, 0, int(boxes.size()), 1, Qt::AlignCenter);
    }
    const auto labelFor = [this](const QString& text, QWidget* box) {
        auto* label = new QLabel(text, m_page);
        label->setBuddy(box);
        box->setAccessibleName(text.simplified());
        return label;
    };
    for (int row = 0; row < boxes.size(); ++row) {
        const LabelledBox& line = boxes[row];
        grid->addWidget(labelFor(line.label, line.box), row, labels);
        grid->addWidget(line.box, row, first, 1, line.wholeLine ? 3 : 1);
        if (line.second && !line.joiner.isEmpty()) {
            grid->addWidget(labelFor(line.joiner, line.second), row, joiner, Qt::AlignCenter);
            grid->addWidget(line.second, row, second);
        } else if (line.second) {
            grid->addWidget(line.second, row, joiner, 1, 2);
        }
    }
    grid->setColumnMinimumWidth(first, columns.boxWidth);
    if (columns.secondWidth > 0)
        grid->setColumnMinimumWidth(second, columns.secondWidth);
    if (columns.secondStretches)
        grid->setColumnStretch(second, 1);
}

QPushButton* EntryDialog::addButton(const QString& objectName, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // No default button: Enter in a box moves on along the chain, Enter on a button presses it.
    button->setAutoDefault(false);
    button->installEventFilter(this);
    button->setMinimumWidth(80);
    m_buttons->addWidget(button);
    return button;
}

void EntryDialog::setEnterChain(const QList<QWidget*>& chain) {
    for (int i = 0; i + 1 < chain.size(); ++i) {
        QWidget* next = chain[i + 1];
        setEnterNext(chain[i], [next] { return next; });
    }
}

void EntryDialog::setEnterNext(QWidget* from, std::function<QWidget*()> next) {
    if (!m_next.contains(from))
        from->installEventFilter(this);
    m_next.insert(from, std::move(next));
}

bool EntryDialog::eventFilter(QObject* watched, QEvent* event) {
    // The box selects its text as it takes the focus, after this filter.
    if (auto* edit = qobject_cast<QLineEdit*>(watched); edit && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, edit, [edit] { showStartOfSelection(edit); });
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter counts as Enter: cashiers type amounts on the keypad.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (auto* button = qobject_cast<QAbstractButton*>(watched); button && !m_next.contains(button)) {
                button->click();
                return true;
            }
            auto* from = static_cast<QWidget*>(watched);
            if (QWidget* next = nextTakingInput(from)) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A box that does not apply now (disabled) cannot take the focus: Enter passes over it.
QWidget* EntryDialog::nextTakingInput(QWidget* from) const {
    QWidget* next = m_next.contains(from) ? m_next.value(from)() : nullptr;
    for (int passed = 0; next && !next->isEnabled() && passed < m_next.size(); ++passed)
        next = m_next.contains(next) ? m_next.value(next)() : nullptr;
    return next && next->isEnabled() ? next : nullptr;
}

bool EntryDialog::check(const Verdict& verdict) {
    if (!verdict)
        return true;
    m_prompt.message(verdict->message);
    if (!verdict->focus.isEmpty()) {
        if (auto* box = findChild<QWidget*>(verdict->focus))
            box->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

int EntryDialog::exec() {
    fixSizeAndCentre(*this);
    return QDialog::exec();
}

void EntryDialog::setBoxText(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
}

int EntryDialog::textBoxWidth(const QFontMetrics& metrics, int characters) {
    constexpr int InDigits = 30;    // codes, account numbers, short names
    constexpr int MostChinese = 24; // a bank's full name; longer ones scroll
    const QString sample = characters <= InDigits ? QString(qMax(characters, 10), u'0')
                                                  : QString(qMin(characters, MostChinese), QChar(0x4E2D));
    return metrics.horizontalAdvance(sample) + 24;
}
