// The opening balances' entry form and rules before the books are started: the boxes of the
// dialog with their checks in order (at most one balance per account, never zero) and the row a
// save writes into the ledger detail, whose period the start of the books sets.
#pragma once

#include "records/RecordForm.h"

namespace OpeningBalanceRules {
inline const QString Debit = QStringLiteral("借");
inline const QString Credit = QStringLiteral("贷");

// Boxes `accnumb` (a lookup box), `accname` (read-only: the name the account lookup found; empty
// for an unknown number), `dc` and `bala` (an amount box: "-30.25", "1,200.50").
const RecordForm& form();
} // namespace OpeningBalanceRules
