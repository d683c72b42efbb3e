// Keeps a DataGrid's cursor on its source row: tells which moves the window must hear of, and
// which row the cursor goes back to once the rows are rearranged. Plain logic over source rows.
#pragma once

#include <QScopedValueRollback>

class GridCursorKeeper {
public:
    // Rows of another source: the next row the cursor reaches is news again.
    void forget() { m_lastRow = -1; }
    // The cursor is on `row` after the source inserted or removed rows; nobody is told.
    void settleOn(int row) { m_lastRow = row; }
    // The cursor reached `row` (-1 for a group row or none); true when the window must hear of it:
    // another source row, reached neither by the grid's own move nor while the source moves rows.
    bool reached(int row, bool sourceMovingRows);
    // While the grid moves the cursor at its caller's word, the caller needs no news of it.
    [[nodiscard]] QScopedValueRollback<bool> movingItself() {
        return QScopedValueRollback<bool>(m_movingItself, true);
    }

    // The rows are about to be rearranged with the cursor on `row`.
    void rearranging(int row) { m_rowBeforeRearrange = row; }
    // The row to keep the cursor on once they are; -1 when the rows are another statement's, which
    // start at the top.
    int rowToKeep(bool newRows);

private:
    int m_lastRow = -1;
    int m_rowBeforeRearrange = -1;
    bool m_movingItself = false;
};
