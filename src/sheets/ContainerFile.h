// A file of named parts, read through libgsf: the streams of an OLE2 compound file (.xls) or the
// members of a zip package (.xlsx). The spreadsheet readers take their parts from here.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QStringList>

namespace ContainerFile {
enum class Kind { Ole2, Zip };
// The parts among `names` ("Workbook", "xl/workbook.xml") that the file holds; one it lacks is
// left out. Throws SheetError, naming the file as `named`, when the file is no such container or a part
// cannot be read whole.
QHash<QString, QByteArray> parts(const QByteArray& file, Kind kind, const QStringList& names,
                                 const QString& named);
} // namespace ContainerFile
