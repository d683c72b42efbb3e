/*
 * Reserves a new temporary file in the target's folder for a writer to fill by path. On commit it
 * syncs that file and renames it over the target; until commit, destruction removes it.
 */
#include "export/StagedFile.h"

#include "export/ExportError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

[[noreturn]] void failWith(int errorNumber) {
    throw WriteFailure{describeSystemError(errorNumber)};
}

} // namespace

StagedFile::StagedFile(const QString& targetPath)
    : m_targetPath(targetPath) {
    const QFileInfo target(targetPath);
    if (target.isDir())
        failWith(EISDIR);
    const QString folder = target.absolutePath();
    // A short name of its own, so a long target name cannot make it too long for the file system.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            folder + QStringLiteral("/.tesvor-export-%1.tmp")
                         .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // O_EXCL makes creation fail when the name exists, so an existing file is never taken
        // over; EEXIST retries with a new random name, and any other error stops.
        const int fd =
            ::open(nativePath(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            m_temporaryPath = candidate;
            return;
        }
        if (errno != EEXIST)
            failWith(errno);
    }
    failWith(EEXIST);
}

StagedFile::~StagedFile() {
    if (!m_committed)
        ::unlink(nativePath(m_temporaryPath).constData());
}

void StagedFile::commit() {
    const QByteArray temporary = nativePath(m_temporaryPath);
    const int fd = ::open(temporary.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failWith(errno);
    const bool synced = ::fsync(fd) == 0;
    // errno is saved before close, which may overwrite it.
    const int syncError = errno;
    ::close(fd);
    if (!synced)
        failWith(syncError);
    // The sync comes first so the target is not renamed onto data still held only in memory;
    // because the temporary file sits in the same folder, the rename stays on one file system.
    if (std::rename(temporary.constData(), nativePath(m_targetPath).constData()) != 0)
        failWith(errno);
    m_committed = true;
}
