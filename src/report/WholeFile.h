// Replaces a file in one step through QSaveFile: written beside it and put in its place only
// when every byte is on disk, so a failure (a full disk) leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace WholeFile {

// Opens the file for writing, unbuffered: Qt's write buffer drops a short write without an
// error, while an unbuffered write returns the short count.
bool open(QSaveFile& file);
// Writes all the bytes and puts the file in place. Returns why it failed, empty on success.
QString commit(QSaveFile& file, const QByteArray& bytes);

} // namespace WholeFile
