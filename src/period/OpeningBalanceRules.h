// The rules of an opening balance before the books are started: the checks of a save in their
// order and the row it writes into the ledger detail (an account's opening balance, at most one
// per account, never zero, with its period set only when the books are started).
#pragma once

#include "data/EntryMode.h"
#include "data/Money.h"
#include "data/Refusal.h"

class Dataset;

struct OpeningBalanceForm {
    QString accountNumber;
    QString accountName; // as the account lookup found it; empty for an unknown number
    QString direction;   // "借" or "贷"
    Money balance;
};

namespace OpeningBalanceRules {
inline const QString Debit = QStringLiteral("借");
inline const QString Credit = QStringLiteral("贷");

// Saves into `rows` (open, the list's dataset over Taccdet): appends in Add mode, revises only
// the direction and balance of the current row in Revise mode. Nothing is written when a check
// fails.
Verdict save(Dataset& rows, EntryMode mode, const OpeningBalanceForm& form);
} // namespace OpeningBalanceRules
