// tesvor-admin: maintenance of the database file from the command line.
#include "app/AdminCommands.h"
#include "data/DeliveredDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <memory>

namespace {
void usage(QTextStream& stream) {
    stream << "usage: tesvor-admin COMMAND [--db PATH] [ARGS]\n"
           << "  --db PATH  the database file (default: " << DeliveredDatabase::FileName
           << " beside the program)\n"
           << "  COMMAND --help  the command's usage\n"
           << "exit codes: 0 done, 1 refused or the file failed, 2 bad arguments\n";
    for (const AdminCommand& c : adminCommands())
        stream << "  " << c.usage << "\n";
}

bool asksForHelp(const QString& arg) {
    return arg == QLatin1String("--help") || arg == QLatin1String("-h");
}
} // namespace

int main(int argc, char** argv) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty()) {
        usage(err);
        return 2;
    }
    const QString name = args.takeFirst();
    if (asksForHelp(name) || name == QLatin1String("help")) {
        usage(out);
        return 0;
    }
    const AdminCommand* command = nullptr;
    for (const AdminCommand& c : adminCommands())
        if (c.name == name)
            command = &c;
    if (!command) {
        err << "unknown command: " << name << "\n";
        usage(err);
        return 2;
    }
    if (std::any_of(args.cbegin(), args.cend(), asksForHelp)) {
        out << "usage: tesvor-admin " << command->usage << "\n";
        return 0;
    }

    std::unique_ptr<QCoreApplication> app;
    if (command->needsWindows) {
        // Without a display, commands that only paint (render) still work offscreen.
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
    } else
        app = std::make_unique<QCoreApplication>(argc, argv);

    QString db = QDir(QCoreApplication::applicationDirPath()).filePath(DeliveredDatabase::FileName);
    const qsizetype at = args.indexOf(QStringLiteral("--db"));
    if (at >= 0) {
        if (at + 1 >= args.size()) {
            err << "--db needs a path\n";
            return 2;
        }
        db = args.at(at + 1);
        args.remove(at, 2);
    }
    return command->run(args, db, out, err);
}
