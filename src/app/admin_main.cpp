// tesvor-admin: maintenance of the books, in a file or on a server, from the command line.
#include "app/AdminCommands.h"
#include "app/AdminHelp.h"
#include "app/ProgramPlaces.h"
#include "data/DbError.h"
#include "io/ProgramVersion.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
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

    // --db names a file, --server a server's URL; without either, the books the program opens.
    const qsizetype atFile = args.indexOf(QStringLiteral("--db"));
    const qsizetype atServer = args.indexOf(QStringLiteral("--server"));
    if (atFile >= 0 && atServer >= 0) {
        err << "--db 和 --server 只能写一个\n";
        return 2;
    }
    StoreAddress db{QString()};
    if (const qsizetype at = std::max(atFile, atServer); at >= 0) {
        if (at + 1 >= args.size() || args.at(at + 1).isEmpty()) {
            err << (at == atFile ? "--db 后应写数据库文件的路径\n"
                                 : "--server 后应写服务器地址 postgresql://用户@主机:端口/数据库\n");
            return 2;
        }
        const QString given = args.at(at + 1);
        args.remove(at, 2);
        if (at == atFile)
            db = given;
        else {
            try {
                db = StoreAddress::fromText(given);
            } catch (const DbOpenError& e) {
                err << e.message() << "\n";
                return 2;
            }
            if (db.kind() != StoreAddress::Kind::Server) {
                err << "--server 后应写服务器地址 postgresql://用户@主机:端口/数据库，数据库文件用 --db\n";
                return 2;
            }
        }
    } else {
        // The same books the program opens.
        const ProgramPlaces places =
            findProgramPlaces(QCoreApplication::applicationDirPath(), userDataFolder());
        if (!places.error.isEmpty()) {
            err << places.error << "\n";
            return 2;
        }
        if (places.userDatabase)
            QDir().mkpath(QFileInfo(places.store.path()).absolutePath());
        db = places.store;
    }
    return command->run(args, db, out, err);
}
