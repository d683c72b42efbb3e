// The fund report ("资金报表") of one month: per account the balance at the start of the month,
// the month's receipts and payments, and the balance at its end. Built into the work table
// Taccbal in one transaction, for the report window and for `tesvor-admin fund-report` alike.
#pragma once

#include "books/AccountingPeriod.h"

#include <QStringList>

class Database;

namespace FundReport {
inline const QString DatasetName = QStringLiteral("Taccbal");
inline const QString ReportName = QStringLiteral("资金报表");
inline const QString TemplateFile = QStringLiteral("accbal.apt");

// The grid's columns, in order.
QStringList columns();

// Empties Taccbal and writes one row per account, in the account table's order; amounts that
// are exactly zero are stored empty. The opening balance is what the ledger carries into the
// month; for a month after the current period `current`, whose bills are not closed yet, it is
// what the ledger carries into the current period plus the bills dated from there up to the
// month's first day.
void build(Database& db, AccountingPeriod month, AccountingPeriod current);
} // namespace FundReport
