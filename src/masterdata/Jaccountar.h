// The account entry dialog: adds accounts one after another, or revises the list's current one.
#pragma once

#include "widgets/EntryDialog.h"

class QComboBox;
class QLineEdit;
class Dataset;

class TJaccountar_frm : public EntryDialog {
    Q_OBJECT
public:
    TJaccountar_frm(Dataset& accounts, EntryMode mode, Prompt& prompt, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();

    Dataset& m_accounts;
    EntryMode m_mode;
    QComboBox* m_type = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_account = nullptr;
};
