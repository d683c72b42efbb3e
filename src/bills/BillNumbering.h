// The two bill-number sequences of Tbillnumber: a prefix read as it stands and a counter holding
// the last value issued, from 1001 on. A number is peeked first, so a number that cannot be stored
// is refused before the bill is written, and taken inside the save's own transaction, so a save
// that fails leaves no gap. The peek locks the sequences' row until that transaction ends, so two
// seats saving at once never draw the same number.
#pragma once

#include "books/BillKind.h"

#include <optional>

class Database;

namespace BillNumbering {
// The most characters a bill number may have (Trecpaybill.Fnumb).
constexpr int MaxLength = 12;
// The highest counter the numbering table holds.
constexpr qint64 MaxCounter = 99'999'999;

struct NextNumber {
    QString number; // prefix followed by the counter
    qint64 counter; // the value the sequence's counter takes when the number is taken
};

// The next number of the sequence, its row locked for the open transaction (made first when the
// table has none, so there is a row to lock).
NextNumber peek(Database& db, BillKind kind);
// Why the number cannot be issued (too long, or the counter exhausted); empty when it can.
QString refusal(const NextNumber& next);
// Stores the counter of a peeked number.
void take(Database& db, BillKind kind, const NextNumber& next);
} // namespace BillNumbering
