// The password change dialog of the signed-in user.
#pragma once

#include "widgets/EntryDialog.h"

#include <memory>

class QLineEdit;
class Dataset;
class TJdm;

class TJpascha_frm : public EntryDialog {
    Q_OBJECT
public:
    TJpascha_frm(TJdm& jdm, Prompt& prompt, QWidget* parent = nullptr);
    // Out of line because Dataset is only declared here, and deleting it through unique_ptr needs
    // its complete type.
    ~TJpascha_frm() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirmChange();

    TJdm& m_jdm;
    std::unique_ptr<Dataset> m_users;
    QLineEdit* m_old = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirm = nullptr;
};
