// One worksheet substream of a BIFF8 workbook: column widths, the cells in blocks of 32 rows
// each closed by its DBCELL, the INDEX that points at them, and the window settings.
#pragma once

#include <QByteArray>
#include <QList>

class BiffWorksheet {
public:
    // The widths in pixels, one per column; 0 keeps the default width.
    BiffWorksheet(const QList<int>& columnWidths, bool selected);

    // Rows are added in order from row 0; cells in each row in column order.
    void beginRow();
    void addBlank(int column, quint16 xf);
    void addLabel(int column, quint16 xf, quint32 sharedString);
    void addNumber(int column, quint16 xf, double value);

    int rowCount() const { return m_rowCount; }
    // After the last row: the substream's size and bytes, placed at a stream position.
    qsizetype size();
    QByteArray bytes(quint32 streamPosition);

private:
    struct BlockRow {
        int row;
        int firstColumn;
        int endColumn;
        qsizetype firstCell; // offset of the row's first cell record in m_blockCells
    };
    void startCell(int column);
    void finishRow();
    void flushBlock();
    QByteArray header(quint32 streamPosition) const;

    QList<int> m_columnWidths;
    bool m_selected;
    int m_rowCount = 0;
    bool m_rowOpen = false;
    QList<BlockRow> m_blockRows;
    QByteArray m_blockCells;
    QByteArray m_cellTable;
    QList<qsizetype> m_dbCells; // offsets in m_cellTable
    int m_firstRowWithCells = -1;
    int m_lastRowWithCells = -1;
};
