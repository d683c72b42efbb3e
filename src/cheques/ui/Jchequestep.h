// The dialog of one step of the cheque register ("支票领用", "支票签发", "支票报销", "支票作废",
// "支票挂失"): the day, and the boxes of that step only. Saving applies the step to the cheque;
// a refusal is shown and focuses its box.
#pragma once

#include "cheques/ChequeState.h"
#include "widgets/EntryDialog.h"

struct AppContext;
class DateBox;
class QLineEdit;

class TJchequestep_frm : public EntryDialog {
    Q_OBJECT
public:
    TJchequestep_frm(AppContext& context, qint64 chequeId, const QString& serial, ChequeState to,
                     QWidget* parent = nullptr);

    // The caption of the step's dialog ("支票领用").
    static QString captionOf(ChequeState to);

private:
    QLineEdit* addText(const QString& name, const QString& label, int maxLength);
    void save();

    AppContext& m_context;
    qint64 m_chequeId;
    ChequeState m_to;
    DateBox* m_date = nullptr;
    QLineEdit* m_claimer = nullptr;
    QLineEdit* m_department = nullptr;
    QLineEdit* m_purpose = nullptr;
    QLineEdit* m_limit = nullptr;
    QLineEdit* m_payee = nullptr;
    QLineEdit* m_amount = nullptr;
    QLineEdit* m_note = nullptr;
};
