// The accounts' entry form and rules: the boxes of the account dialog with their checks in order
// (a bank account needs its bank and number, a cash account's limit is an amount not below zero),
// the row it writes (a cash account never holds a bank, a bank account no cash limit), and the
// references that forbid deleting an account.
#pragma once

#include "books/AccountType.h"
#include "data/Refusal.h"
#include "records/RecordForm.h"

class Database;

namespace AccountRules {
inline const QString Cash = AccountType::Cash;
inline const QString BankDeposit = AccountType::BankDeposit;

const RecordForm& form();
// Whether the account may be deleted: refused while the ledger or a bill refers to it.
Verdict checkDeletion(Database& db, const QString& number);
} // namespace AccountRules
