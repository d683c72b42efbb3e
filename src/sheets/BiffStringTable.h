// The shared string table of an Excel 97-2003 workbook: the SST record and the CONTINUE records
// after it, read as one sequence of pieces. A string's characters may go on in the next piece,
// which then opens with its own flag of one- or two-byte characters; formatting runs and phonetic
// data go on without one. Throws BiffTruncated when the pieces end inside a string.
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QStringList>

namespace BiffStringTable {
QStringList read(const QList<QByteArrayView>& pieces);
} // namespace BiffStringTable
