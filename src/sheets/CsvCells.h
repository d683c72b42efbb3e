// The cells of comma-separated text: quoted cells may hold commas, line breaks and doubled
// quotes; a cell written as ="0123" (how exports keep a serial's leading zeros) reads as 0123.
// Cells are trimmed of blanks and tabs, which banks and ledger programs pad them with.
#pragma once

#include <QList>
#include <QStringList>

namespace CsvCells {
QList<QStringList> read(const QString& text);
} // namespace CsvCells
