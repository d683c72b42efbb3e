// The 调节表 as rows for its template, its grid and its exports: the books' side on the left and
// the bank's on the right, line by line (the balance, what is added with its items, what is taken
// off with its items, the adjusted balance), the shorter side's items padded with empty cells, and
// last whether the two sides agree. Every row also carries the account and the day, for the
// page's head.
#pragma once

#include "reconcile/BankReconciliation.h"
#include "report/MemoryDataSource.h"

#include <QStringList>

namespace ReconciliationSheet {
inline const QString ReportName = QStringLiteral("余额调节表");
inline const QString TemplateFile = QStringLiteral("bankrec.apt");

// The fields of the two sides, in the order a grid and an export show them.
QStringList columns();
// Fkind of a row: a line of the table, an item listed under one, or the agreement.
enum RowKind { Line = 0, Item = 1, Agreement = 2 };
MemoryDataSource rows(const BankReconciliation& table);
} // namespace ReconciliationSheet
