#include "core/ReplacementFile.h"

#include "core/MaintenanceError.h"
#include "export/ExportError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {
QString failure(const QString& target, const QString& reason) {
    return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(target), reason);
}

// Makes the rename itself durable. The file is in place already, so a failure here changes nothing
// that could be reported.
void syncFolder(const QString& target) {
    const int fd =
        ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

ReplacementFile::ReplacementFile(const QString& target)
    : m_target(target) {
    try {
        m_staged.emplace(target);
    } catch (const WriteFailure& e) {
        throw MaintenanceError(failure(target, e.reason));
    }
}

void ReplacementFile::replaceTarget() {
    // A file taking the database's place keeps who may read and write it.
    if (QFileInfo(m_target).isFile())
        QFile::setPermissions(path(), QFile::permissions(m_target));
    try {
        m_staged->commit();
    } catch (const WriteFailure& e) {
        throw MaintenanceError(failure(m_target, e.reason));
    }
    syncFolder(m_target);
}
