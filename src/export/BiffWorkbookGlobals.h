// The workbook globals of a BIFF8 stream: fonts, number formats, cell formats (XF), the sheet
// directory and the shared strings, in the order Excel reads them.
#pragma once

#include "export/SheetCell.h"

#include <QByteArray>
#include <QList>
#include <QString>

class BiffSharedStrings;

struct BiffSheetEntry {
    QString name;
    qsizetype size = 0; // bytes of the sheet's substream, which follow the globals in order
};

// The XF (cell format) a number style's cells use, and the one of the header row.
quint16 biffCellXf(NumberStyle style);
quint16 biffHeaderXf();

// The globals, starting at stream offset 0, with each sheet's position filled in.
QByteArray biffWorkbookGlobals(const QList<BiffSheetEntry>& sheets, const BiffSharedStrings& strings);
