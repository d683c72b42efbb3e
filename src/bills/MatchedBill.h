// A bill matched with a line of the bank's statement is what the bank saw: its amount and date
// stay as they are, and it stays, until the match is undone. Its voucher, description and
// counterpart may still be put right.
#pragma once

#include "books/BillKind.h"
#include "data/Refusal.h"

#include <QDate>

class Database;

namespace MatchedBill {
bool isMatched(Database& db, qint64 billKey);
// Refused when the bill is matched and `date` or `amountCents` differ from the stored ones.
Verdict refuseRevision(Database& db, qint64 billKey, BillKind kind, const QDate& date, qint64 amountCents);
// Refused when the bill is matched.
Verdict refuseDeletion(Database& db, qint64 billKey);
} // namespace MatchedBill
