#include "sheets/SheetGrid.h"

#include "sheets/SheetError.h"

void SheetGrid::set(int row, int column, const QString& text) {
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        throw SheetError(
            QStringLiteral("单元格位置超出工作表范围（第 %1 行，第 %2 列）").arg(row + 1).arg(column + 1));
    const QString cell = text.trimmed();
    if (cell.isEmpty())
        return;
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    QStringList& cells = m_rows[row];
    if (column >= cells.size())
        cells.resize(column + 1);
    cells[column] = cell;
}
