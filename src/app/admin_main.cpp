// tesvor-admin: maintenance of the database file from the command line.
#include "app/AdminCommands.h"
#include "data/DeliveredDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace {
void usage(QTextStream& err) {
    err << "usage: tesvor-admin COMMAND [--db PATH] [ARGS]\n"
        << "  --db PATH  the database file (default: " << DeliveredDatabase::FileName
        << " beside the program)\n";
    for (const AdminCommand& c : adminCommands())
        err << "  " << c.usage << "\n";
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
    const AdminCommand* command = nullptr;
    for (const AdminCommand& c : adminCommands())
        if (c.name == name)
            command = &c;
    if (!command) {
        err << "unknown command: " << name << "\n";
        usage(err);
        return 2;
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
