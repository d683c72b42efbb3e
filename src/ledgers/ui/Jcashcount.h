// The cash count dialog ("现金盘点"): the count per denomination with its amount, the counted
// total against the book balance and the adjustments, the difference as 盘盈 or 盘亏 with its
// reason, and who counted. The rows of denominations may be added to and removed for a count.
#pragma once

#include "ledgers/CashCount.h"
#include "widgets/EntryDialog.h"

class AmountEdit;
class Database;
class QLineEdit;
class QTableWidget;

class TJcashcount_frm : public EntryDialog {
    Q_OBJECT
public:
    TJcashcount_frm(Database& db, CashCount count, Prompt& prompt, QWidget* parent = nullptr);

    // The count as last saved (its id set once saved).
    const CashCount& count() const { return m_count; }

private:
    void fillLines();
    // Reads the boxes into `into`; a refusal names what cannot be read.
    Verdict gather(CashCount& into) const;
    void showSums();
    void addDenomination();
    void removeDenomination();
    void save();

    Database& m_db;
    CashCount m_count;
    QTableWidget* m_lines = nullptr;
    QLineEdit* m_counted = nullptr;
    QLineEdit* m_difference = nullptr;
    AmountEdit* m_received = nullptr;
    AmountEdit* m_paid = nullptr;
    QLineEdit* m_reason = nullptr;
    QLineEdit* m_cashier = nullptr;
    QLineEdit* m_witness = nullptr;
    QLineEdit* m_chief = nullptr;
};
