#include "widgets/DateBox.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
// The box's lowest date stands for "empty"; no book goes back that far.
const QDate EmptyMark(100, 1, 1);
} // namespace

DateBox::DateBox(QWidget* parent)
    : QDateEdit(parent) {
    setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    setMinimumDate(EmptyMark);
    // A blank, not an empty text: an empty special text would mean "no special text".
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    calendarWidget()->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (date != EmptyMark)
            m_lastDate = date;
    });
    setValue({});
}

QDate DateBox::value() const {
    return isEmpty() ? QDate() : date();
}

void DateBox::setValue(const QDate& date) {
    setDate(date.isValid() ? date : EmptyMark);
}

bool DateBox::isEmpty() const {
    return date() == EmptyMark;
}

QDate DateBox::resumeDate() const {
    return m_lastDate.isValid() ? m_lastDate : QDate::currentDate();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    const bool wholeSelected = lineEdit()->selectedText() == lineEdit()->text();
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erase && !isEmpty() && ((event->modifiers() & Qt::ControlModifier) || wholeSelected)) {
        setValue({});
        return;
    }
    // A date typed into an empty box, or over the whole date, is typed year first.
    const bool digit = !event->text().isEmpty() && event->text().front().isDigit();
    if (digit && (isEmpty() || wholeSelected)) {
        if (isEmpty())
            setDate(resumeDate());
        setSelectedSection(QDateTimeEdit::YearSection);
    }
    QDateEdit::keyPressEvent(event);
}

void DateBox::stepBy(int steps) {
    if (isEmpty()) {
        setDate(resumeDate());
        return;
    }
    QDateEdit::stepBy(steps);
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
    // The calendar opens on the month to resume from; nothing is picked until a day is clicked.
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty()) {
        const QDate resume = resumeDate();
        calendarWidget()->setCurrentPage(resume.year(), resume.month());
    }
    return QDateEdit::eventFilter(watched, event);
}
