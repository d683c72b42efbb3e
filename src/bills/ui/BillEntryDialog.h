// The entry dialog of receipts and payments, one class for both kinds: voucher, description,
// date, amount, its settlement and the counterpart, for a payment the payee's details and the transfer
// button, and the 对方科目 with its name from the chart. The kind's texts and names come from its description
// (BillKindRules); the save is the bills' own rule; the lookups go through BillLookups.
#pragma once

#include "bills/BillLookups.h"
#include "bills/BillSave.h"
#include "books/BillKind.h"
#include "widgets/EntryDialog.h"

struct AppContext;
struct BillKindDescription;
class AmountEdit;
class Dataset;
class LookupEdit;
class QComboBox;
class QDateEdit;
class QLabel;
class QLayout;
class QLineEdit;
class QToolButton;

class BillEntryDialog : public EntryDialog {
    Q_OBJECT
public:
    // Adds to or revises `bills`, the list's dataset; new bills go to the given account.
    BillEntryDialog(BillKind kind, AppContext& context, Dataset& bills, EntryMode mode, BillLookups* lookups,
                    const QString& accountNumber, const QString& accountName, QWidget* parent);

    BillForm form() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* addText(const QString& stem, const QString& label, int maxLength);
    void buildPayeeBoxes();
    void fillFromCurrentRow();
    void lookUp(LookupEdit* box, LookupTrigger trigger);
    void applyPayee(const Payee& payee);
    QLayout* buildSubjectRow();
    // The 对方科目 after the description or the counterpart was chosen (BillSubject::filled).
    void fillSubject();
    QString suggestedSubject() const;
    // Whether the 对方科目 in the box is the cashier's own choice, which no fill replaces.
    bool subjectChosen() const;
    void save();
    // A cheque type offers the account's next free cheque of the register in "结算号".
    void offerSettlementNumber();

    const BillKindDescription& m_rules;
    AppContext& m_context;
    Dataset& m_bills;
    EntryMode m_mode;
    BillLookups* m_lookups;
    QString m_accountNumber;
    QString m_accountName;
    bool m_lookingUp = false;
    QString m_offered; // the number last offered, replaced when the way of settling changes

    QLineEdit* m_voucher = nullptr;
    LookupEdit* m_description = nullptr;
    QDateEdit* m_date = nullptr;
    AmountEdit* m_amount = nullptr;
    QComboBox* m_settlement = nullptr;
    QLineEdit* m_settlementNumber = nullptr;
    LookupEdit* m_payee = nullptr;
    QToolButton* m_transfer = nullptr;
    QLineEdit* m_shortName = nullptr;
    QLineEdit* m_province = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_bankAccount = nullptr;
    LookupEdit* m_subject = nullptr;
    QLabel* m_subjectName = nullptr;
    bool m_subjectTyped = false; // typed or picked by the cashier, or stored so by an earlier save
    QPushButton* m_save = nullptr;
};
