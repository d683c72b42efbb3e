// A bill handed over to the accountant as a voucher is in the ledger program too, so it stays as
// it is: until the hand-over is withdrawn, or for good once the accountant took it (a correction
// is then a new bill, in red ink where it takes one back).
#pragma once

#include "bills/ClosedMonth.h"
#include "data/Refusal.h"

class Database;

namespace HandedOverBill {
// Refused when the stored bill `billKey` belongs to a hand-over.
Verdict refuseChange(Database& db, qint64 billKey, ClosedMonth::Change change);
} // namespace HandedOverBill
