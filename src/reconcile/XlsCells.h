// The cells of the first worksheet of an Excel 97-2003 workbook (.xls): the BIFF8 records of its
// "Workbook" stream read into rows of texts, as a comma-separated statement gives them. Numbers
// formatted as dates read as days, other numbers as their decimal text; a formula gives its last
// computed value. Throws StatementError for a file that is not such a workbook or is cut short.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace XlsCells {
QList<QStringList> read(const QByteArray& file, const QString& path);
} // namespace XlsCells
