/*
 * Builds a worksheet in two phases. While rows are added, cell records collect in m_blockCells and
 * each row's column span in m_blockRows. At every row number ending a 32-row block, flushBlock
 * moves the block into m_cellTable as ROW records, then the cells, then a DBCELL whose offset is
 * kept. Only after the last row do size() and bytes() build the header (BOF, INDEX, settings,
 * column records, DIMENSIONS). INDEX needs the row range and every DBCELL, given as absolute
 * stream positions. The header's length does not depend on the position, so size() can measure
 * with 0 before the caller places the sheet.
 */
#include "export/BiffWorksheet.h"

#include "export/BiffBytes.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace Biff;

constexpr quint16 IndexId = 0x020B;
constexpr quint16 CalcModeId = 0x000D;
constexpr quint16 CalcCountId = 0x000C;
constexpr quint16 RefModeId = 0x000F;
constexpr quint16 IterationId = 0x0011;
constexpr quint16 DeltaId = 0x0010;
constexpr quint16 SaveRecalcId = 0x005F;
constexpr quint16 GutsId = 0x0080;
constexpr quint16 DefaultRowHeightId = 0x0225;
constexpr quint16 WsBoolId = 0x0081;
constexpr quint16 DefColWidthId = 0x0055;
constexpr quint16 ColInfoId = 0x007D;
constexpr quint16 DimensionsId = 0x0200;
constexpr quint16 RowId = 0x0208;
constexpr quint16 DbCellId = 0x00D7;
constexpr quint16 BlankId = 0x0201;
constexpr quint16 LabelSstId = 0x00FD;
constexpr quint16 NumberId = 0x0203;
constexpr quint16 Window2Id = 0x023E;

// Blocks follow row numbers (0-31, 32-63 and on), not the count of rows that hold cells.
constexpr int RowsPerBlock = 32;
// Header plus the 16 data bytes flushBlock writes per ROW; DBCELL offsets are measured from the
// end of the first one.
constexpr int RowRecordSize = 4 + 16;
// 18 data bytes: seven 16-bit fields and one 32-bit field, as bytes() writes them.
constexpr int Window2RecordSize = 4 + 18;
constexpr int EofRecordSize = 4;
constexpr quint16 DefaultCellXf = 15;
constexpr quint16 DefaultRowHeight = 255; // twips: 12.75 pt, right for a 10 pt font
// The BIFF column width unit is 1/256 of the default font's "0", which is 7 pixels wide.
constexpr double PixelsPerDigit = 7.0;

void putU16Record(QByteArray& out, quint16 id, quint16 value) {
    QByteArray data;
    putU16(data, value);
    putRecord(out, id, data);
}

// Calculation and outline settings Excel expects before the column records.
QByteArray sheetSettings() {
    QByteArray out;
    putU16Record(out, CalcModeId, 1); // automatic
    putU16Record(out, CalcCountId, 100);
    putU16Record(out, RefModeId, 1); // A1 references
    putU16Record(out, IterationId, 0);
    QByteArray delta;
    putF64(delta, 0.001);
    putRecord(out, DeltaId, delta);
    putU16Record(out, SaveRecalcId, 1);
    QByteArray guts;
    for (int i = 0; i < 4; ++i)
        putU16(guts, 0); // no outline
    putRecord(out, GutsId, guts);
    QByteArray rowHeight;
    putU16(rowHeight, 0);
    putU16(rowHeight, DefaultRowHeight);
    putRecord(out, DefaultRowHeightId, rowHeight);
    putU16Record(out, WsBoolId, 0x04C1); // summary rows below, columns right; automatic breaks shown
    return out;
}

quint16 biffColumnWidth(int pixels) {
    // Pixels to 1/256 digit widths: 70 pixels give 70 * 256 / 7 = 2560, ten digits. The clamp
    // keeps the value within 0 to 65280.
    return quint16(std::clamp(std::lround(pixels * 256 / PixelsPerDigit), 0L, 255L * 256));
}

} // namespace

BiffWorksheet::BiffWorksheet(const QList<int>& columnWidths, bool selected)
    : m_columnWidths(columnWidths)
    , m_selected(selected) {}

void BiffWorksheet::beginRow() {
    // Closing an open row first lets beginRow alone move on to the next row.
    if (m_rowOpen)
        finishRow();
    // The row takes number m_rowCount. firstColumn -1 marks it as having no cells yet, and
    // firstCell is where its cells will start.
    m_blockRows.append({m_rowCount, -1, -1, m_blockCells.size()});
    ++m_rowCount;
    m_rowOpen = true;
}

void BiffWorksheet::startCell(int column) {
    // The caller has already put the record header, so each cell record reads header, row, column,
    // xf, then the value.
    BlockRow& row = m_blockRows.last();
    if (row.firstColumn < 0)
        row.firstColumn = column;
    // One past the last column; ROW records store this end, which holds because cells come in
    // column order.
    row.endColumn = column + 1;
    putU16(m_blockCells, quint16(row.row));
    putU16(m_blockCells, quint16(column));
}

void BiffWorksheet::addBlank(int column, quint16 xf) {
    putRecordHeader(m_blockCells, BlankId, 6);
    startCell(column);
    putU16(m_blockCells, xf);
}

void BiffWorksheet::addLabel(int column, quint16 xf, quint32 sharedString) {
    // Data size 10 is row, column and xf (6 bytes) plus the 4-byte string index; the blank's 6 and
    // the number's 14 count the same way.
    putRecordHeader(m_blockCells, LabelSstId, 10);
    startCell(column);
    putU16(m_blockCells, xf);
    putU32(m_blockCells, sharedString);
}

void BiffWorksheet::addNumber(int column, quint16 xf, double value) {
    putRecordHeader(m_blockCells, NumberId, 14);
    startCell(column);
    putU16(m_blockCells, xf);
    putF64(m_blockCells, value);
}

void BiffWorksheet::finishRow() {
    m_rowOpen = false;
    const BlockRow row = m_blockRows.last();
    if (row.firstColumn < 0) {
        // The row number is still used, so later rows keep their numbers and the block boundary
        // check below still applies.
        m_blockRows.removeLast(); // a row without cells needs no ROW record
    } else {
        if (m_firstRowWithCells < 0)
            m_firstRowWithCells = row.row;
        m_lastRowWithCells = row.row;
    }
    // Rows 31, 63, 95 and on end a block. A block whose rows all lacked cells leaves m_blockRows
    // empty, and flushBlock writes nothing.
    if (row.row % RowsPerBlock == RowsPerBlock - 1)
        flushBlock();
}

void BiffWorksheet::flushBlock() {
    if (m_blockRows.isEmpty())
        return;
    // Offset of this block's first ROW record, the base for the DBCELL back-pointer.
    const qsizetype firstRowRecord = m_cellTable.size();
    for (const BlockRow& row : std::as_const(m_blockRows)) {
        putRecordHeader(m_cellTable, RowId, 16);
        putU16(m_cellTable, quint16(row.row));
        putU16(m_cellTable, quint16(row.firstColumn));
        putU16(m_cellTable, quint16(row.endColumn));
        putU16(m_cellTable, DefaultRowHeight);
        putU16(m_cellTable, 0);
        putU16(m_cellTable, 0);
        putU16(m_cellTable, 0x0100); // flags: default height, no outline (bit 8 is always set)
        putU16(m_cellTable, DefaultCellXf);
    }
    const qsizetype cellsStart = m_cellTable.size();
    m_cellTable.append(m_blockCells);

    // DBCELL: back to the first ROW record, then from the end of that record to the first cell
    // of the first row, and from each row's first cell to the next row's.
    const qsizetype dbCell = m_cellTable.size();
    QByteArray data;
    putU32(data, quint32(dbCell - firstRowRecord));
    // With three rows, the ROW records take 60 bytes, so cellsStart is firstRowRecord + 60. The
    // first row's cells start at 0, which gives 60 - 20 = 40, the two ROW records still to skip.
    putU16(data, quint16(cellsStart + m_blockRows.first().firstCell - (firstRowRecord + RowRecordSize)));
    for (qsizetype i = 1; i < m_blockRows.size(); ++i)
        putU16(data, quint16(m_blockRows.at(i).firstCell - m_blockRows.at(i - 1).firstCell));
    putRecord(m_cellTable, DbCellId, data);
    m_dbCells.append(dbCell);

    m_blockRows.clear();
    m_blockCells.clear();
}

QByteArray BiffWorksheet::header(quint32 streamPosition) const {
    const bool hasCells = m_firstRowWithCells >= 0;
    const QByteArray settings = sheetSettings();

    QByteArray columns;
    putU16Record(columns, DefColWidthId, 8);
    for (int column = 0; column < m_columnWidths.size(); ++column) {
        // Widths of 0 or less get no COLINFO and keep the default.
        if (m_columnWidths.at(column) <= 0)
            continue;
        QByteArray data;
        putU16(data, quint16(column));
        putU16(data, quint16(column));
        putU16(data, biffColumnWidth(m_columnWidths.at(column)));
        putU16(data, DefaultCellXf);
        putU16(data, 0); // shown, no outline
        putU16(data, 0);
        putRecord(columns, ColInfoId, data);
    }
    QByteArray dimensions;
    putU32(dimensions, hasCells ? quint32(m_firstRowWithCells) : 0);
    putU32(dimensions, hasCells ? quint32(m_lastRowWithCells + 1) : 0);
    putU16(dimensions, 0);
    // The column end comes from the number of widths given, not from the cells written.
    putU16(dimensions, hasCells ? quint16(m_columnWidths.size()) : 0);
    putU16(dimensions, 0);
    putRecord(columns, DimensionsId, dimensions);

    QByteArray out;
    putBof(out, BofSubstream::Worksheet);
    // INDEX's size is known before its content: 4 header bytes, 16 fixed bytes and 4 per DBCELL.
    // This lets the positions after it be computed before it is written.
    const qsizetype indexSize = 4 + 16 + 4 * m_dbCells.size();
    // DEFCOLWIDTH is the first record of columns, which follows the settings.
    const quint32 defColWidth = quint32(streamPosition + out.size() + indexSize + settings.size());
    // The header ends with columns, so m_cellTable starts here. Each DBCELL's absolute position is
    // this plus its stored offset.
    const quint32 cellTable = quint32(defColWidth + columns.size());
    QByteArray index;
    putU32(index, 0);
    putU32(index, hasCells ? quint32(m_firstRowWithCells) : 0);
    putU32(index, hasCells ? quint32(m_lastRowWithCells + 1) : 0);
    putU32(index, defColWidth);
    for (const qsizetype dbCell : m_dbCells)
        putU32(index, quint32(cellTable + dbCell));
    putRecord(out, IndexId, index);
    out.append(settings);
    out.append(columns);
    return out;
}

qsizetype BiffWorksheet::size() {
    // Closes the open row and flushes the last partial block. A second call adds nothing, since
    // the row is closed and flushBlock returns on an empty block.
    if (m_rowOpen)
        finishRow();
    flushBlock();
    return header(0).size() + m_cellTable.size() + Window2RecordSize + EofRecordSize;
}

QByteArray BiffWorksheet::bytes(quint32 streamPosition) {
    // Called for its side effect; the size itself is not needed here.
    size(); // closes the last row block
    QByteArray out = header(streamPosition);
    out.append(m_cellTable);
    QByteArray window;
    // Grid lines, headings, zeros and outline symbols shown; the selected sheet is the one on screen.
    putU16(window, m_selected ? 0x06B6 : 0x00B6);
    putU16(window, 0); // top row and left column in view
    putU16(window, 0);
    putU16(window, 64); // automatic grid line colour
    putU16(window, 0);
    putU16(window, 0); // default zoom
    putU16(window, 0);
    putU32(window, 0);
    putRecord(out, Window2Id, window);
    putEof(out);
    return out;
}
