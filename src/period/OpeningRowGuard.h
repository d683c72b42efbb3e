// Keeps the books' opening rows: starting the books and the closing's reversal count, inside their
// own transaction, the ledger rows they would re-date or delete, and are refused when one of them
// is an opening row they must not touch. Nothing could restore such a row; the system record
// alone cannot tell.
#pragma once

#include "books/AccountingPeriod.h"

class Database;

namespace OpeningRowGuard {
// Ledger rows other than the opening balances entered before the start, which have no period yet.
int startedRows(Database& db);
// Opening rows a reversal from `period` would delete, apart from the next year's opening rows that
// the closing of December carried over (their account has rows in the year they were carried from).
int lostByReversal(Database& db, AccountingPeriod period);
} // namespace OpeningRowGuard
