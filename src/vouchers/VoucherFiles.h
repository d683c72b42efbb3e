// The files the accountant's ledger program imports: a workbook (.xls or .xlsx) or a text in
// GB18030, comma-separated (.csv) or tab-separated (.txt), one line per voucher line, the lines of a
// voucher together. The layouts are in docs/voucher-files.md.
#pragma once

#include "vouchers/Voucher.h"

#include <optional>

enum class VoucherFileFormat { Xls, Xlsx, CommaText, TabText };

namespace VoucherFiles {
// By the extension: .xls, .xlsx, .csv or .txt; none for any other.
std::optional<VoucherFileFormat> formatOf(const QString& path);
// The text file's bytes: a head line of the column names, then the lines, CRLF after each.
QByteArray text(const QList<Voucher>& vouchers, const QString& maker, char separator);
// Writes the file whole or not at all; throws WriteFailure or ExportError.
void write(const QList<Voucher>& vouchers, const QString& maker, const QString& path,
           VoucherFileFormat format);
} // namespace VoucherFiles
