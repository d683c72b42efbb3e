// The cells of the first worksheet of an Office Open XML workbook (.xlsx), read into rows of texts
// as a comma-separated statement gives them: shared and inline strings (rich text runs joined),
// numbers formatted as dates read as days, other numbers as their decimal text, a formula's last
// computed value. Throws StatementError for a file that is not such a workbook or is damaged.
#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace XlsxCells {
QList<QStringList> read(const QByteArray& file, const QString& path);
} // namespace XlsxCells
