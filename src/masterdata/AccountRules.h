// The rules of the accounts: the checks of a save in their order, the row it writes (a cash
// account never holds a bank), and the references that forbid deleting an account.
#pragma once

#include "data/EntryMode.h"
#include "data/Refusal.h"

#include <QVariantMap>

class Database;
class Dataset;

struct AccountForm {
    QString type; // "现金" or "银行存款"
    QString number;
    QString name;
    QString bank;
    QString account;
};

namespace AccountRules {
inline const QString Cash = QStringLiteral("现金");
inline const QString BankDeposit = QStringLiteral("银行存款");

// Saves into `accounts` (open, the list's dataset): appends in Add mode, revises the current row
// in Revise mode without touching its number. Nothing is written when a check fails.
Verdict save(Dataset& accounts, EntryMode mode, const AccountForm& form);
// The row the form stands for; the number only when adding.
QVariantMap rowOf(const AccountForm& form, EntryMode mode);
// Whether the account may be deleted: refused while the ledger or a bill refers to it.
Verdict checkDeletion(Database& db, const QString& number);
} // namespace AccountRules
