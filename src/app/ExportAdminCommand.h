// `export DATASET --to FILE`: writes a dataset of the database, or the bills of one type over a
// date range, to a spreadsheet through the same writer as the grid's "导出", without a display.
#pragma once

#include <QStringList>
#include <QTextStream>

// DATASET is a catalog name (Taccount, Tclient, ...) or `bills 收款|付款 [--from DATE]
// [--to-date DATE]`; the format follows FILE's extension (.xls, .xlsx, .csv).
int exportCommand(const QStringList& args, const QString& db, QTextStream& out, QTextStream& err);
