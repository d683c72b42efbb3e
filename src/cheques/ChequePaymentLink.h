// The register's side of a payment paid by cheque. A payment whose way of settling is a cheque
// type, from an account that keeps a register (one with a cheque book bought), must name a free
// cheque of that type of its account; saving it writes the cheque as issued for the payment,
// revising or deleting it puts the cheque back or keeps it voided, all in the bill save's own
// transaction. Accounts without a cheque book keep a settlement's number as typed.
#pragma once

#include "bills/SettlementLink.h"

#include <functional>

class ChequePaymentLink : public SettlementLink {
public:
    // `user` and `today` are read at each step: the one signed in, and the day a cheque is put
    // back or voided.
    ChequePaymentLink(std::function<QString()> user, std::function<QDate()> today);

    QString offer(Database& db, BillKind kind, const QString& account, const QString& settlement) override;
    Verdict check(Database& db, BillKind kind, const BillForm& form, qint64 billKey) override;
    void saved(Database& db, BillKind kind, const BillForm& form, qint64 billKey,
               const QString& billNumber) override;
    bool holds(Database& db, qint64 billKey) override;
    void removed(Database& db, qint64 billKey, bool voided) override;
    Verdict restored(Database& db, BillKind kind, const BillForm& form, qint64 billKey,
                     const QString& billNumber) override;
    std::variant<QString, Refusal> replaceSpoiled(Database& db, qint64 billKey) override;

    // The next free cheque of the account and type: the lowest claimed one, else the lowest blank.
    static QString nextFree(Database& db, const QString& account, const QString& kind);
    // Whether the account has a cheque book, so its payments by cheque go through the register.
    static bool keepsRegister(Database& db, const QString& account);

private:
    void release(Database& db, qint64 billKey, bool voided, const QString& reason);

    std::function<QString()> m_user;
    std::function<QDate()> m_today;
};
