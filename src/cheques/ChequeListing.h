// The rows of the cheque register for a filter (account, type, state, period), as the register's
// list shows them and as lines of text for the command line. A cheque falls in a period by the day
// of its current state (bought, claimed, written, settled, voided or lost).
#pragma once

#include "cheques/ChequeState.h"

#include <QDate>
#include <QStringList>
#include <QVariantList>

#include <optional>

class Database;

struct ChequeFilter {
    QString account; // empty: every account
    QString kind;    // empty: both types
    std::optional<ChequeState> state;
    QDate from; // invalid: open
    QDate to;
};

namespace ChequeListing {
// The register's SELECT for the filter (the fields of the catalog's Tcheque) and its values.
std::pair<QString, QVariantList> statement(const ChequeFilter& filter);
// A header line and one tab-separated line per cheque.
QStringList lines(Database& db, const ChequeFilter& filter);
} // namespace ChequeListing
