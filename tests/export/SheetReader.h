// Reads a written spreadsheet back through independent readers (xlrd, openpyxl, Python's csv)
// run by Debian's Python, for the export tests to compare cell by cell.
#pragma once

#include "export/SheetFormat.h"

#include <QJsonObject>
#include <QString>

// {"sheets": [{"name", "rows": [[{"kind", "value", "format"}]], "widths": [pixels]}],
//  "problems": [...]}; fails the running test and returns {} when the reader fails.
QJsonObject readSheetFile(const QString& path);

// The same IEEE value, both written as decimal numbers.
bool sameNumber(const QString& left, const QString& right);

// True when a read cell shows `expected`, written "kind:value" ("number:-12.34", "date:2024-05-01",
// "text:收款", "empty:"); numbers compare as numbers. A .csv cell has no kind, only its text.
bool cellMatches(const QJsonObject& cell, const QString& expected, SheetFormat format);
