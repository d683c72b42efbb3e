// The text listing an admin command prints: the lines on standard output, or into the file `target`
// with one line saying how many rows went there.
#pragma once

#include <QStringList>

class QTextStream;

// `written` names the rows written, with %1 for their count and %2 for the file ("操作日志 %1 条已写入
// %2"); the first line is the header, not counted. Returns the command's exit code: 0, or 1 when the
// file cannot be written (said on `err`).
int putListing(const QStringList& lines, const QString& target, const QString& written, QTextStream& out,
               QTextStream& err);
