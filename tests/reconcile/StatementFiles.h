// Statement files as banks write them, for the import's tests: lines of cells joined into a
// comma-separated file in the encoding asked for.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace StatementFiles {
// "utf-8", "utf-8 bom", "utf-16le", "utf-16be" or "gb18030".
QByteArray encode(const QString& text, const QString& encoding);
// Writes `lines` (each a line of the file, cells already joined) into `path`.
void write(const QString& path, const QStringList& lines,
           const QString& encoding = QStringLiteral("gb18030"));
} // namespace StatementFiles
