// The worksheets of an Excel 97-2003 workbook (.xls), in the workbook's order: the BIFF8 records of
// its "Workbook" stream read into rows of texts, as comma-separated text gives them. Numbers
// formatted as dates read as days, other numbers as their decimal text; a formula gives its last
// computed value. Throws SheetError, naming the file as `named`, for a file that is not such a
// workbook or is cut short.
#pragma once

#include "sheets/Sheet.h"

#include <QByteArray>

namespace XlsCells {
QList<Sheet> read(const QByteArray& file, const QString& named);
} // namespace XlsCells
