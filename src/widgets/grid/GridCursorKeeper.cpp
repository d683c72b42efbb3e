#include "widgets/grid/GridCursorKeeper.h"

bool GridCursorKeeper::reached(int row, bool sourceMovingRows) {
    if (row < 0 || row == m_lastRow)
        return false;
    m_lastRow = row;
    return !m_movingItself && !sourceMovingRows;
}

int GridCursorKeeper::rowToKeep(bool newRows) {
    if (newRows) {
        m_lastRow = -1;
        m_rowBeforeRearrange = -1;
    }
    return m_rowBeforeRearrange;
}
