// The cells of a statement file, whatever the bank saved it as (.xls, .xlsx or comma-separated
// text, read by SheetFile): the rows of its first worksheet. Throws StatementError when the file
// cannot be read.
#pragma once

#include <QList>
#include <QStringList>

namespace StatementFile {
QList<QStringList> cells(const QString& path);
} // namespace StatementFile
