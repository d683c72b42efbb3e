// Reads a written spreadsheet back through independent readers (xlrd, openpyxl, Python's csv)
// run by Debian's Python, for the export tests to compare cell by cell.
#pragma once

#include <QJsonObject>
#include <QString>

// {"sheets": [{"name", "rows": [[{"kind", "value", "format"}]], "widths": [pixels]}],
//  "problems": [...]}; fails the running test and returns {} when the reader fails.
QJsonObject readSheetFile(const QString& path);

// The same IEEE value, both written as decimal numbers.
bool sameNumber(const QString& left, const QString& right);
