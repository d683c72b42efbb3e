// The lookup boxes of the bill entries, queries and opening balances, apart from widgets: which
// rows a box offers for its pick (the button searches clients and vendors by a part of the name,
// leaving the box searches by a part of the number, descriptions by a part of the code both
// ways), and what leaving a box does with the number of rows found.
#pragma once

#include "data/LookupTrigger.h"

#include <QString>
#include <QVariantList>

#include <optional>

class Dialect;

// What leaving a box with text in it does once the rows are counted.
enum class LeaveOutcome {
    KeepText,    // no row matches: the text stays as typed
    TakeTheOnly, // exactly one: taken at once, without showing the pick
    ShowPick,    // two or more: the pick is shown over them
};

// The rows a pick lists: a dataset of the catalog with the statement and values it is given.
struct LookupQuery {
    QString dataset;
    QString sql;
    QVariantList params;
};

namespace LookupRules {
// Nothing to look up when the focus leaves an empty box. The typed text is matched as typed, a %
// or _ too, with no regard to the case of Latin letters, in the store's own SQL.
std::optional<LookupQuery> clients(const Dialect& dialect, LookupTrigger trigger, const QString& text);
std::optional<LookupQuery> venders(const Dialect& dialect, LookupTrigger trigger, const QString& text);
std::optional<LookupQuery> descriptions(const Dialect& dialect, LookupTrigger trigger, const QString& text);
// Every account in number order (the account boxes look up by their button only).
LookupQuery accounts();
// The organization's bank accounts other than `accountNumber`, for a transfer between them.
LookupQuery otherBanks(const QString& accountNumber);

LeaveOutcome afterLeaving(int matches);
} // namespace LookupRules
