/*
 * Builds the admin tool's help text and decides whether an argument list asks for help. answerHelp
 * checks the first argument: --help, -h or help on its own prints the overview, and with one
 * command name after it prints that command's page. Otherwise, a known command followed anywhere
 * by -h or --help prints its own page. Help goes to out with exit code 0; an unknown name or extra
 * names go to err together with the overview, with exit code 2.
 */
#include "app/AdminHelp.h"

#include "app/AdminCommands.h"
#include "data/DeliveredDatabase.h"

#include <algorithm>

namespace {

const QStringList HelpOptions = {QStringLiteral("--help"), QStringLiteral("-h")};
const QString HelpCommand = QStringLiteral("help");

QString commandPage(const AdminCommand& command) {
    // A page is the usage line with the program name and store options added, then the summary, a
    // blank line, and the help text.
    return QStringLiteral("用法：tesvor-admin %1 [--db 路径 | --server 地址]\n%2\n\n%3\n")
        .arg(command.usage, command.summary, command.help);
}

} // namespace

QString adminOverview() {
    QString text =
        QStringLiteral(
            "用法：tesvor-admin 命令 [--db 路径 | --server 地址] [参数]\n"
            "      tesvor-admin help 命令 | tesvor-admin 命令 --help\n"
            "  --db 路径  数据库文件（默认：程序旁 tesvor.conf 里 file= 或 server= 所写的账簿，或程序旁的 "
            "%1；\n"
            "             安装的程序旁没有时用 ~/.local/share/Tesvor/%1）\n"
            "  --server 地址  数据库服务器上的账簿：postgresql://用户[:密码]@主机[:端口]/数据库[?sslmode=…]\n"
            "  --version  显示版本\n\n命令：\n")
            .arg(DeliveredDatabase::FileName);
    // leftJustified(8) pads short names but does not cut longer ones, so a name such as
    // import-statement pushes its summary further right.
    for (const AdminCommand& command : adminCommands())
        text += QStringLiteral("  %1  %2\n").arg(command.name.leftJustified(8), command.summary);
    return text;
}

std::optional<int> answerHelp(const QStringList& args, QTextStream& out, QTextStream& err) {
    if (args.isEmpty())
        return std::nullopt;
    const QString& first = args.first();
    if (HelpOptions.contains(first) || first == HelpCommand) {
        if (args.size() == 1) {
            out << adminOverview();
            return 0;
        }
        if (args.size() > 2) {
            err << QStringLiteral("help 后只写一个命令\n") << adminOverview();
            return 2;
        }
        const AdminCommand* command = findAdminCommand(args.at(1));
        if (!command) {
            err << QStringLiteral("没有命令“%1”\n").arg(args.at(1)) << adminOverview();
            return 2;
        }
        out << commandPage(*command);
        return 0;
    }
    const AdminCommand* command = findAdminCommand(first);
    // If the first argument is not a command, nullopt is returned even when --help follows, so the
    // caller reports the unknown command itself.
    if (!command || !std::any_of(args.cbegin() + 1, args.cend(),
                                 [](const QString& a) { return HelpOptions.contains(a); }))
        return std::nullopt;
    out << commandPage(*command);
    return 0;
}
