// The cells of a statement file, whatever the bank saved it as: an Excel 97-2003 workbook (.xls),
// an Office Open XML workbook (.xlsx), or comma-separated text in any of the encodings banks use.
// The content decides, not the name: banks save text as ".xls" now and then. Throws
// StatementError when the file cannot be read.
#pragma once

#include <QList>
#include <QStringList>

namespace StatementFile {
QList<QStringList> cells(const QString& path);
} // namespace StatementFile
