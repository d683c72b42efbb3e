/*
 * Maps each engine-neutral failure kind to a message telling the user what went wrong and what to
 * do.
 */
#include "data/DbFailure.h"

QString failureWords(DbFailure failure) {
    switch (failure) {
    case DbFailure::Busy:
        return QStringLiteral("数据库正被其他程序使用，请稍后再试。");
    case DbFailure::Locked:
        return QStringLiteral("数据库正被本程序的另一项操作占用，请关闭其他窗口后再试。");
    case DbFailure::Full:
        return QStringLiteral("磁盘空间不足，无法写入：请腾出磁盘空间后再试。");
    case DbFailure::ReadOnly:
        return QStringLiteral(
            "文件是只读的，没有写入权限：请检查文件及其文件夹的权限，或把它放到可写的磁盘上。");
    case DbFailure::CantOpen:
        return QStringLiteral("无法打开或写入文件，可能没有写入权限：请检查文件是否存在及其文件夹的权限。");
    case DbFailure::Io:
        return QStringLiteral("读写文件出错：请检查磁盘（或网络连接）后再试。");
    case DbFailure::NotADatabase:
        return QStringLiteral("不是数据库文件，或数据库密码不对：请选择 Tesvor 的数据库文件。");
    case DbFailure::Corrupt:
        return QStringLiteral("数据库文件已损坏：请用备份恢复。");
    case DbFailure::NoMem:
        return QStringLiteral("内存不足：请关闭其他程序后再试。");
    case DbFailure::Constraint:
        return QStringLiteral("数据不符合数据库的规则，没有保存：请检查输入的内容。");
    case DbFailure::Connection:
        return QStringLiteral("无法连接数据库服务器：请检查服务器地址和网络，并确认服务器正在运行。");
    case DbFailure::Auth:
        return QStringLiteral("数据库服务器拒绝登录：请检查数据库用户名和密码。");
    // Other breaks out of the switch, as would any value outside the enum, and gets the general
    // message below.
    case DbFailure::Other:
        break;
    }
    // The fallback points the user to retrying and then to the admin tool's check command.
    return QStringLiteral("数据库操作失败：请稍后再试；仍然失败时，请用 tesvor-admin check 检查数据库。");
}
