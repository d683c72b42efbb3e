// The 对方科目 of a bill: the subject of the accountant's chart that the bill is booked against. The
// entry fills it from the chosen common description's subject, else from the counterpart's 往来科目
// (a client for a receipt, a vendor for a payment), but never over one the cashier typed; the save
// holds a code to the chart (Tsubject) once the book keeps one. An empty box is left for the
// voucher checks, which list such bills before a hand-over.
#pragma once

#include "books/BillKind.h"
#include "data/Refusal.h"

#include <QString>

class Database;

namespace BillSubject {
// The subject a bill of that description and counterpart is booked against when the cashier names
// none: the common description's, else the counterpart's; empty when neither has one. Of two
// descriptions or counterparts of the same text, the one with the lowest code counts, as in the
// vouchers.
QString suggested(Database& db, BillKind kind, const QString& description, const QString& counterpart);

// What the box holds once the description or the counterpart was chosen: a code the cashier
// typed stays; otherwise the suggested one, or nothing.
QString filled(const QString& current, bool typedByHand, const QString& suggested);

// The name of a code in the chart; empty for a code the chart does not hold.
QString nameOf(Database& db, const QString& code);

// Refused when the book keeps a chart and `code` is not in it or is not a leaf (末级), the only
// subjects a voucher line may name; an empty code and any code of a book without a chart pass.
// The refusal names the entry's box `box`.
Verdict check(Database& db, const QString& code, const QString& box);
} // namespace BillSubject
