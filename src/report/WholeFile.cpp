#include "report/WholeFile.h"

#include <QSaveFile>

namespace WholeFile {

bool open(QSaveFile& file) {
    return file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

QString commit(QSaveFile& file, const QByteArray& bytes) {
    const qint64 written = file.write(bytes);
    if (written < 0)
        return file.errorString();
    if (written != bytes.size()) {
        file.cancelWriting();
        return QStringLiteral("只写入了 %1 字节中的 %2 字节，磁盘可能已满").arg(bytes.size()).arg(written);
    }
    return file.commit() ? QString() : file.errorString();
}

} // namespace WholeFile
