#include "app/ServerPasswordFile.h"

#include "io/TesvorError.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

QString readServerPasswordFile(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        throw TesvorError(QStringLiteral("找不到服务器密码文件 %1").arg(shown));
    if (status.st_uid != ::geteuid())
        throw TesvorError(QStringLiteral("服务器密码文件 %1 不属于当前用户，不能使用").arg(shown));
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw TesvorError(
            QStringLiteral("服务器密码文件 %1 别人也能读写，不能使用：请只留给本人（chmod 600）").arg(shown));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TesvorError(QStringLiteral("无法读取服务器密码文件 %1：%2").arg(shown, file.errorString()));
    const QString password = QString::fromUtf8(file.readLine()).remove(u'\n').remove(u'\r');
    if (password.isEmpty())
        throw TesvorError(QStringLiteral("服务器密码文件 %1 的第一行没有密码").arg(shown));
    return password;
}
