/*
 * Decides where the templates and the books are. programFiles takes the installed share folder
 * only when it holds a report folder, and that choice also tells whether the program runs
 * installed. findProgramPlaces then tries in order: a file named in tesvor.conf, a server named
 * there with its optional password file, the database beside the binary, and last the one in the
 * user data folder. Only that last case sets userDatabase, which createUserDatabase uses to make
 * the file on the first start.
 */
#include "app/ProgramPlaces.h"

#include "app/ProgramConfig.h"
#include "app/ServerPasswordFile.h"
#include "data/DeliveredDatabase.h"
#include "io/TesvorError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Relative to the binary's folder: what `cmake --install` puts under PREFIX/share/tesvor.
const QString InstalledFiles = QStringLiteral("../share/tesvor");

ProgramPlaces refused(const QString& error) {
    ProgramPlaces places;
    places.error = error;
    return places;
}

} // namespace

QString programFiles(const QString& programFolder) {
    // cleanPath resolves the `..`: a binary in /usr/bin gives /usr/share/tesvor.
    const QString installed = QDir::cleanPath(QDir(programFolder).filePath(InstalledFiles));
    return QFileInfo(QDir(installed).filePath(QStringLiteral("report"))).isDir() ? installed : programFolder;
}

ProgramPlaces findProgramPlaces(const QString& programFolder, const QString& userDataFolder) {
    const QDir program(programFolder);
    ProgramPlaces places;
    places.files = programFiles(programFolder);
    // Installed means the templates were found in the share folder rather than beside the binary.
    const bool installed = places.files != programFolder;

    QFile conf(program.filePath(ProgramConfig::FileName));
    // A missing conf, or one with neither file nor server, falls through to the default places
    // below.
    if (conf.exists()) {
        if (!conf.open(QIODevice::ReadOnly))
            return refused(QStringLiteral("无法读取 %1：%2").arg(conf.fileName(), conf.errorString()));
        const ProgramConfig config = readProgramConfig(QString::fromUtf8(conf.readAll()));
        if (!config.error.isEmpty())
            return refused(config.error);
        // A relative name counts from the program's folder, like the conf file itself.
        if (!config.file.isEmpty()) {
            // A relative name counts from the program's folder; an absolute one is kept as
            // written.
            places.store = QDir::cleanPath(program.absoluteFilePath(config.file));
            return places;
        }
        if (!config.server.isEmpty()) {
            // readProgramConfig has already checked that this URL reads as a server.
            places.store = StoreAddress::fromText(config.server);
            if (!config.passwordFile.isEmpty()) {
                try {
                    // The password is read at start-up; a TesvorError from reading it is refused
                    // with the conf's name in front.
                    places.store = places.store.withPassword(readServerPasswordFile(
                        QDir::cleanPath(program.absoluteFilePath(config.passwordFile))));
                } catch (const TesvorError& e) {
                    return refused(QStringLiteral("%1：%2").arg(ProgramConfig::FileName, e.message()));
                }
            }
            return places;
        }
    }
    const QString beside = program.filePath(DeliveredDatabase::FileName);
    // Run from a build, the database beside the binary is used even when it does not exist yet;
    // installed, it is used only when it exists.
    if (!installed || QFileInfo::exists(beside)) {
        places.store = beside;
        return places;
    }
    places.store = QDir(userDataFolder).filePath(DeliveredDatabase::FileName);
    places.userDatabase = true;
    return places;
}

QString createUserDatabase(const ProgramPlaces& places) {
    const QString database = places.store.path();
    // Nothing is made unless the store is the user data folder's and its file is still missing, so
    // calling this on every start creates the file only the first time.
    if (!places.userDatabase || QFileInfo::exists(database))
        return {};
    const QString folder = QFileInfo(database).absolutePath();
    // mkpath also makes any missing parent folders; if it fails, the database is never created.
    if (!QDir().mkpath(folder))
        throw TesvorError(QStringLiteral("无法建立数据文件夹 %1").arg(folder));
    DeliveredDatabase::create(database);
    return QStringLiteral("第一次启动，已新建数据库：\n%1").arg(QDir::toNativeSeparators(database));
}
