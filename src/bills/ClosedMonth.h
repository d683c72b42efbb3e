// A closed month is part of the ledger: its bills are neither revised nor deleted, and no bill is
// saved into it; the closing's reversal is the way back. The period is read from the file, inside
// the caller's transaction where it writes, so a month another program closed since sign-in
// counts as closed too.
#pragma once

#include "data/Refusal.h"

#include <QDate>

class Database;

namespace ClosedMonth {
enum class Change { Revise, Delete };

// The first day still open: the later of the period signed in to and the one the file holds now.
// Invalid while neither is known (before the books are started every date is open).
QDate openFrom(Database& db, const QDate& signedInStart);
// Refused, naming the bill's month, when the stored bill `billKey` is dated before openFrom().
Verdict refuseChange(Database& db, qint64 billKey, const QDate& signedInStart, Change change);
} // namespace ClosedMonth
