// A text box with an ellipsis button that opens a pick dialog; F12 in the box presses it.
#pragma once

#include <QLineEdit>

class LookupEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LookupEdit(QWidget* parent = nullptr);

signals:
    void buttonClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
