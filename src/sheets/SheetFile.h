// A spreadsheet file read into a grid of cell texts per worksheet, whatever it was saved as: an
// Excel 97-2003 workbook (.xls), an Office Open XML workbook (.xlsx), or comma-separated text
// (.csv, .txt) in any of the encodings Chinese programs write. The content decides, not the name:
// banks and ledger programs save text as ".xls" now and then. The bank-statement import reads its
// statements here, and so does the import of the chart of subjects.
#pragma once

#include "sheets/Sheet.h"

namespace SheetFile {
// Every worksheet in the workbook's order; comma-separated text is one sheet named after the file.
// `what` names the file in the messages ("对账单文件"). Throws SheetError when the file cannot be
// read, is of another kind, or is damaged.
QList<Sheet> read(const QString& path, const QString& what);
} // namespace SheetFile
