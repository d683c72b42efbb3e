// The cells of a statement file, whatever the bank saved it as: comma-separated text in any of the
// encodings banks use. Throws StatementError when the file cannot be read.
#pragma once

#include <QList>
#include <QStringList>

namespace StatementFile {
QList<QStringList> cells(const QString& path);
} // namespace StatementFile
