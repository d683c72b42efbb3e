// The chart of subjects on the command line: listed, or imported from the spreadsheet the
// accountant exports. Exit codes: 0 done, 1 the database or the file failed, 2 bad arguments.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// `subjects [--import FILE] [--to FILE]`
int subjectsCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
