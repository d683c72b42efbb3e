// `export DATASET --to FILE`: writes a dataset of the database, or the bills of one type over a
// date range, to a spreadsheet through the same writer as the grid's "导出", without a display.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// DATASET is a catalog name (Taccount, Tclient, ...) or `bills 收款|付款 [--from DATE]
// [--to-date DATE]`; the format follows FILE's extension (.xls, .xlsx, .csv).
int exportCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
