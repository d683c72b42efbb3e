#include "export/ExportError.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace {

QString exportErrorMessage(const QString& fileName, const QString& reason) {
    QString message = QStringLiteral("系统提示：无法写入文件 %1！").arg(QDir::toNativeSeparators(fileName));
    if (!reason.isEmpty())
        message += QLatin1Char('\n') + reason;
    return message;
}

} // namespace

ExportError::ExportError(const QString& fileName, const QString& reason)
    : std::runtime_error(exportErrorMessage(fileName, reason).toStdString())
    , m_fileName(fileName)
    , m_message(exportErrorMessage(fileName, reason)) {}

QString describeSystemError(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return QStringLiteral("文件夹不存在。");
    case ENOTDIR:
        return QStringLiteral("路径中有一项不是文件夹。");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("没有写入权限。");
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("磁盘空间不足。");
    case EISDIR:
        return QStringLiteral("已有同名的文件夹。");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长。");
    default:
        return QString::fromLocal8Bit(std::strerror(errorNumber));
    }
}
