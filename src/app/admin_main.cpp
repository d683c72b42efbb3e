// tesvor-admin: maintenance of the database file from the command line.
#include "app/AdminCommands.h"
#include "app/AdminHelp.h"
#include "app/ProgramPlaces.h"
#include "io/ProgramVersion.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

int main(int argc, char** argv) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.isEmpty()) {
        err << adminOverview();
        return 2;
    }
    if (args == QStringList{QStringLiteral("--version")}) {
        out << "tesvor-admin " << programVersion() << "\n";
        return 0;
    }
    if (const std::optional<int> helped = answerHelp(args, out, err))
        return *helped;
    const QString name = args.takeFirst();
    const AdminCommand* command = findAdminCommand(name);
    if (!command) {
        err << QStringLiteral("没有命令“%1”\n").arg(name) << adminOverview();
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

    QString db;
    const qsizetype at = args.indexOf(QStringLiteral("--db"));
    if (at >= 0) {
        if (at + 1 >= args.size() || args.at(at + 1).isEmpty()) {
            err << "--db 后应写数据库文件的路径\n";
            return 2;
        }
        db = args.at(at + 1);
        args.remove(at, 2);
    } else {
        // The same database the program opens.
        const ProgramPlaces places =
            findProgramPlaces(QCoreApplication::applicationDirPath(), userDataFolder());
        if (!places.error.isEmpty()) {
            err << places.error << "\n";
            return 2;
        }
        if (places.userDatabase)
            QDir().mkpath(QFileInfo(places.database).absolutePath());
        db = places.database;
    }
    return command->run(args, db, out, err);
}
