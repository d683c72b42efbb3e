// A date box that may be empty, as the ends of a query's date range may: Delete or Backspace over
// the whole date (Ctrl+A selects it), or Ctrl+Delete, empties it. Typing a digit, the arrow keys
// or the calendar start an empty box again from the last date it held; digits typed into an
// empty box or over the whole date fill it year first.
#pragma once

#include <QDateEdit>

class DateBox : public QDateEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);

    // The date shown; null while the box is empty.
    QDate value() const;
    // A null date empties the box.
    void setValue(const QDate& date);
    bool isEmpty() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void stepBy(int steps) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where an edit of the empty box starts.
    QDate resumeDate() const;

    QDate m_lastDate;
};
