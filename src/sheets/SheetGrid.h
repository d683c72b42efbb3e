// Rows of cells filled in any order, as spreadsheet files give them: a cell beyond a row's end
// lengthens the row with empty cells, so each column keeps its place when cells left of it are
// empty, and a row without cells reads as a blank line. Texts are trimmed of the blanks and tabs
// banks and ledger programs pad them with, as in comma-separated text.
#pragma once

#include <QList>
#include <QStringList>

class SheetGrid {
public:
    // The most rows and columns a worksheet has; a cell beyond them is a damaged file.
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;

    // Throws SheetError for a cell beyond the worksheet's bounds.
    void set(int row, int column, const QString& text);
    const QList<QStringList>& rows() const { return m_rows; }

private:
    QList<QStringList> m_rows;
};
