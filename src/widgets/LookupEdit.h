// A text box with an ellipsis button that opens a pick dialog; F12 in the box presses it. It says
// when the focus leaves it for another control, where a lookup by what was typed belongs. A
// read-only box (a code that no longer changes) has no button and picks nothing; a pick-only box
// (a file path) cannot be typed into, but its button and F12 still pick.
#pragma once

#include <QLineEdit>

class LookupEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LookupEdit(QWidget* parent = nullptr);
    void setPickOnly(bool pickOnly);

signals:
    void buttonClicked();
    // The focus moved on to another control of the window (not to another window or a popup).
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool picks() const { return !isReadOnly() || m_pickOnly; }

    QAction* m_pick;
    bool m_pickOnly = false;
};
