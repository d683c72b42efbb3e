// "支票购置": buying a cheque book for a bank account. The last serial follows the first as a book
// of 25 until it is typed itself; saving adds the book's blank cheques to the register.
#pragma once

#include "widgets/EntryDialog.h"

struct AppContext;
class DateBox;
class QComboBox;
class QLineEdit;

class TJchequebook_frm : public EntryDialog {
    Q_OBJECT
public:
    // `account` is chosen when it is one of the bank accounts.
    TJchequebook_frm(AppContext& context, const QString& account, QWidget* parent = nullptr);

private:
    void followFirst();
    void save();

    AppContext& m_context;
    QComboBox* m_account = nullptr;
    QComboBox* m_kind = nullptr;
    DateBox* m_date = nullptr;
    QLineEdit* m_first = nullptr;
    QLineEdit* m_last = nullptr;
    QLineEdit* m_cost = nullptr;
    bool m_lastTyped = false;
};
