#include "app/ProgramPlaces.h"

#include "app/ProgramConfig.h"
#include "data/DeliveredDatabase.h"
#include "io/TesvorError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
    const QString installed = QDir::cleanPath(QDir(programFolder).filePath(InstalledFiles));
    return QFileInfo(QDir(installed).filePath(QStringLiteral("report"))).isDir() ? installed : programFolder;
}

ProgramPlaces findProgramPlaces(const QString& programFolder, const QString& userDataFolder) {
    const QDir program(programFolder);
    ProgramPlaces places;
    places.files = programFiles(programFolder);
    const bool installed = places.files != programFolder;

    QFile conf(program.filePath(ProgramConfig::FileName));
    if (conf.exists()) {
        if (!conf.open(QIODevice::ReadOnly))
            return refused(QStringLiteral("无法读取 %1：%2").arg(conf.fileName(), conf.errorString()));
        const ProgramConfig config = readProgramConfig(QString::fromUtf8(conf.readAll()));
        if (!config.error.isEmpty())
            return refused(config.error);
        if (!config.file.isEmpty()) {
            // A relative name counts from the program's folder, like the conf file itself.
            places.database = QDir::cleanPath(program.absoluteFilePath(config.file));
            return places;
        }
    }
    const QString beside = program.filePath(DeliveredDatabase::FileName);
    if (!installed || QFileInfo::exists(beside)) {
        places.database = beside;
        return places;
    }
    places.database = QDir(userDataFolder).filePath(DeliveredDatabase::FileName);
    places.userDatabase = true;
    return places;
}

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Tesvor"));
}

QString createUserDatabase(const ProgramPlaces& places) {
    if (!places.userDatabase || QFileInfo::exists(places.database))
        return {};
    const QString folder = QFileInfo(places.database).absolutePath();
    if (!QDir().mkpath(folder))
        throw TesvorError(QStringLiteral("无法建立数据文件夹 %1").arg(folder));
    DeliveredDatabase::create(places.database);
    return QStringLiteral("第一次启动，已新建数据库：\n%1").arg(QDir::toNativeSeparators(places.database));
}
