#include "io/WriteFailure.h"

#include <cerrno>
#include <cstring>

namespace {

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

} // namespace

WriteFailure WriteFailure::fromErrorNumber(int errorNumber) {
    return WriteFailure(describeSystemError(errorNumber));
}
