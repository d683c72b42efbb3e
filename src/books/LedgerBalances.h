// The balance the ledger carries into a month, per account: in January the year's opening row
// (which the start of the books or the closing of December put into month 1), in any other
// month the last row of the year before that month (normally the total row of the last closed
// month, or the opening row in the month before the first period). An account without such a
// row starts the month at "平". The closing starts from it, the fund report reports it, and the
// journal brings it forward.
#pragma once

#include "books/AccountingPeriod.h"
#include "books/StoredBalance.h"

#include <QHash>

class Database;

namespace LedgerBalances {
// For every account of the account table that has such a row, by account number (an account
// left out starts at "平"); one statement, however many accounts there are.
QHash<QString, StoredBalance> carriedInto(Database& db, AccountingPeriod month);
StoredBalance carriedInto(Database& db, AccountingPeriod month, const QString& accountNumber);
} // namespace LedgerBalances
