// The report commands of tesvor-admin over the books: the journal of an account, the fund
// report of a month and the daily fund report of a day, built into their work tables by the same
// code as the windows, then printed as text, written to .xls, .xlsx or .csv, or rendered to PDF through the
// shipped template. Exit codes: 0 done, 1 the file or the database failed, 2 bad arguments.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// `journal ACCOUNT YYYY MM MM [--to FILE] [--template APT] [--today YYYY-MM-DD]`
int journalCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
// `fund-report YYYY-MM [--to FILE] [--template APT] [--today YYYY-MM-DD]`
int fundReportCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
// `daily-report YYYY-MM-DD [--to FILE] [--template APT] [--today YYYY-MM-DD]`
int dailyReportCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
