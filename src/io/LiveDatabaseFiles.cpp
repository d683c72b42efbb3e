#include "io/LiveDatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <sys/stat.h>

namespace {

// The engine's journals, named after the file; the lock a running Tesvor takes lives in the file
// itself, so it needs no name of its own.
const QStringList OwnNames = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                              QStringLiteral("-journal")};

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
};

// The file a path reaches after every link, when there is one.
bool identityOf(const QString& path, Identity& identity) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

// Where a file of that name lives or would be made: its folder with every link resolved.
QString location(const QString& path) {
    QFileInfo file(path);
    for (int depth = 0; depth < 40 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + file.fileName();
}

QMutex registryMutex;
QStringList& registry() {
    static QStringList open; // one entry per open connection
    return open;
}

} // namespace

bool LiveDatabaseFiles::belongsTo(const QString& candidate, const QString& databasePath) {
    Identity wanted;
    const bool exists = identityOf(candidate, wanted);
    const QString where = location(candidate);
    const QString database = location(databasePath);
    for (const QString& suffix : OwnNames) {
        if (where == database + suffix)
            return true;
        Identity own;
        if (exists && identityOf(databasePath + suffix, own) && own.device == wanted.device &&
            own.inode == wanted.inode)
            return true;
    }
    return false;
}

void LiveDatabaseFiles::opened(const QString& databasePath) {
    const QMutexLocker lock(&registryMutex);
    registry().append(databasePath);
}

void LiveDatabaseFiles::closed(const QString& databasePath) {
    const QMutexLocker lock(&registryMutex);
    registry().removeOne(databasePath);
}

QString LiveDatabaseFiles::openDatabaseOf(const QString& candidate) {
    const QMutexLocker lock(&registryMutex);
    for (const QString& database : registry())
        if (belongsTo(candidate, database))
            return database;
    return {};
}
