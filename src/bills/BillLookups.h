// What the bill entries look up in the master data: a description, a client, a vendor as payee,
// another own bank account for a transfer, and the 对方科目 among the accountant's subjects. The pick dialogs
// implement it; the entries only say which box asked and how (its button, or the focus leaving it).
#pragma once

#include "data/LookupTrigger.h"

#include <QString>

#include <optional>

// The payee of a payment: a vendor's name, short name, province, city, bank and bank account,
// or the organization itself for a transfer.
struct Payee {
    QString name;
    QString shortName;
    QString province;
    QString city;
    QString bank;
    QString bankAccount;
};

// An account of the organization: the lists' current account, to which new bills go.
struct BookedAccount {
    QString number;
    QString name;
};

class BillLookups {
public:
    virtual ~BillLookups() = default;
    // The account pick of the lists' "查询"; nothing when cancelled.
    virtual std::optional<BookedAccount> account() = 0;
    // The text that replaces the box's, or nothing when it stays as typed.
    virtual std::optional<QString> description(const QString& text, LookupTrigger trigger) = 0;
    virtual std::optional<QString> client(const QString& text, LookupTrigger trigger) = 0;
    // The payee that replaces the six payee boxes (a cancelled pick gives an empty payee), or
    // nothing when they stay.
    virtual std::optional<Payee> vendor(const QString& text, LookupTrigger trigger) = 0;
    // The organization paying into another of its bank accounts than `fromAccount`; an empty
    // payee when none was picked.
    virtual Payee transfer(const QString& fromAccount) = 0;
    // The code of the subject that replaces the box's text, or nothing when it stays as typed.
    virtual std::optional<QString> subject(const QString& text, LookupTrigger trigger) = 0;
};
