// The receipts and payments of each account over a range of days, summed and counted by the
// database in one statement for all accounts.
#pragma once

#include "data/Money.h"

#include <QDate>
#include <QHash>

class Database;

struct BillTotal {
    Money receipts;
    Money payments;
    int receiptCount = 0;
    int paymentCount = 0;

    Money net() const { return receipts - payments; }
};

namespace BillTotals {
// For every account of the account table with bills dated from `from` to `to` (both included),
// by account number; an account left out has none.
QHash<QString, BillTotal> between(Database& db, QDate from, QDate to);
} // namespace BillTotals
