// The cheque register window ("支票登记簿"): one row per cheque of the bought books, filtered by
// account, type, state and period (the day of each cheque's state); the steps of the current
// cheque (领用, 签发, 报销, 作废, 挂失) each in its dialog; "支票购置" buys a book; the reminders of
// overdue cheques and of the blanks left show under the filter. Preview, print and export go
// through the shipped template cheque.apt.
#pragma once

#include "cheques/ChequeListing.h"
#include "records/ui/RecordListWindow.h"

class DateBox;
class QComboBox;
class QLabel;

class TJcheque_frm : public RecordListWindow {
    Q_OBJECT
public:
    explicit TJcheque_frm(AppContext& context, QWidget* parent = nullptr);

    ChequeFilter filter() const;
    QString reminders() const;

protected:
    // "查询" (F12) reads the register again, for changes made at another seat.
    void query() override;
    void activated() override;

private:
    QWidget* filterBand();
    void connectStep(const QString& button, ChequeState to);
    void takeStep(ChequeState to);
    void buyBook();
    void showReminders();

    QComboBox* m_account = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_state = nullptr;
    DateBox* m_from = nullptr;
    DateBox* m_to = nullptr;
    QLabel* m_reminders = nullptr;
};
