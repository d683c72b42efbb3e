// The vouchers as rows, one per voucher line, for the 记账凭证 template and the workbook files. The
// first eleven fields are the file's columns (docs/voucher-files.md); the rest serve the form:
// the voucher's reference, its totals, and the amounts with the empty side blank.
#pragma once

#include "report/MemoryDataSource.h"
#include "vouchers/Voucher.h"

#include <QStringList>

namespace VoucherSheet {
inline const QString ReportName = QStringLiteral("记账凭证");
inline const QString TemplateFile = QStringLiteral("voucher.apt");

// The fields a file holds, in its column order.
QStringList fileColumns();
MemoryDataSource rows(const QList<Voucher>& vouchers, const QString& maker);
} // namespace VoucherSheet
