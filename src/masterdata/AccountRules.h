// The accounts' entry form and rules: the boxes of the account dialog with their checks in order
// (a bank account needs its bank and number), the row it writes (a cash account never holds a
// bank), and the references that forbid deleting an account.
#pragma once

#include "data/Refusal.h"
#include "records/RecordForm.h"

class Database;

namespace AccountRules {
inline const QString Cash = QStringLiteral("现金");
inline const QString BankDeposit = QStringLiteral("银行存款");

const RecordForm& form();
// Whether the account may be deleted: refused while the ledger or a bill refers to it.
Verdict checkDeletion(Database& db, const QString& number);
} // namespace AccountRules
