#include "io/ScratchFile.h"

#include "io/WriteFailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const QString Pattern = QStringLiteral(".tesvor-*.tmp");

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}
} // namespace

ScratchFile::ScratchFile(const QString& besidePath) {
    const QString folder = QFileInfo(besidePath).absolutePath();
    removeLeftovers(folder);
    // A short name of its own, so a long name beside it cannot make it too long for the file system.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            folder + QStringLiteral("/.tesvor-%1.tmp")
                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // The organization's money and the users' password hashes: for the owner's eyes only.
        const int fd = ::open(nativePath(candidate).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The lock ends with the process, however it ends; a file nobody locks is a leftover.
            ::flock(fd, LOCK_EX | LOCK_NB);
            m_lock = fd;
            m_path = candidate;
            return;
        }
        if (errno != EEXIST)
            throw WriteFailure::fromErrorNumber(errno);
    }
    throw WriteFailure::fromErrorNumber(EEXIST);
}

ScratchFile::~ScratchFile() {
    if (!m_movedAway)
        ::unlink(nativePath(m_path).constData());
    ::close(m_lock);
}

void ScratchFile::removeLeftovers(const QString& folder) {
    const QDir dir(folder);
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString& name : dir.entryList({Pattern}, files)) {
        const QByteArray path = nativePath(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    // The journals the database engine kept beside a scratch copy go with it.
    for (const QString& name : dir.entryList({Pattern + u'-' + u'*'}, files)) {
        const QString scratch = name.left(name.indexOf(QLatin1String(".tmp-")) + 4);
        if (!QFileInfo::exists(dir.filePath(scratch)))
            QFile::remove(dir.filePath(name));
    }
}
