// The worksheets of an Office Open XML workbook (.xlsx), in the workbook's order, read into rows of
// texts as comma-separated text gives them: shared and inline strings (rich text runs joined),
// numbers formatted as dates read as days, other numbers as their decimal text, a formula's last
// computed value. Throws SheetError, naming the file as `named`, for a file that is not such a
// workbook or is damaged.
#pragma once

#include "sheets/Sheet.h"

#include <QByteArray>

namespace XlsxCells {
QList<Sheet> read(const QByteArray& file, const QString& named);
} // namespace XlsxCells
