// Workbooks made by hand for the statement readers' tests, with what the program's own writers
// never write: shared strings continued across records, RK and MULRK numbers, date cells, rich
// text, inline strings, formulas. A row's values: a QString is a shared text, a double a number, a
// QDate or QDateTime a number formatted as a date.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

namespace HandWorkbooks {
struct Options {
    int sstPieceBytes = 8224; // the most data of the SST record and each CONTINUE after it
    bool rich = false;        // texts carry formatting runs and phonetic data to be skipped
    bool from1904 = false;    // dates counted from 1904-01-01
    QByteArray extraCells;    // .xls: records put into the sheet after the rows
    QString extraRowsXml;     // .xlsx: <row> elements put into the sheet after the rows
};

// The "Workbook" stream of an Excel 97-2003 file.
QByteArray xlsStream(const QList<QVariantList>& rows, const Options& options = {});
// An OLE2 compound file holding one stream.
void writeOle2(const QString& path, const QByteArray& stream, const char* streamName = "Workbook");
void writeXls(const QString& path, const QList<QVariantList>& rows, const Options& options = {});
void writeXlsx(const QString& path, const QList<QVariantList>& rows, const Options& options = {});
} // namespace HandWorkbooks
