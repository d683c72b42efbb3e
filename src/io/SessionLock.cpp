#include "io/SessionLock.h"

#include <QFile>
#include <QMap>
#include <QMutex>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Just past the bytes the database engine locks (0x40000000 to 0x400001FF), so the two never meet.
constexpr off_t SessionByte = 0x40000200;

struct HeldFile {
    int fd = -1;
    int sessions = 0;
};

QMutex heldMutex;
// The files this process holds, by device and inode.
QMap<std::pair<dev_t, ino_t>, HeldFile>& heldFiles() {
    static QMap<std::pair<dev_t, ino_t>, HeldFile> held;
    return held;
}
} // namespace

SessionLock::~SessionLock() {
    release();
}

bool SessionLock::take(const QString& path) {
    // A write lock needs a file open for writing; a file nobody may write cannot be shared harmfully.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        release();
        return true;
    }
    struct stat info {};
    ::fstat(fd, &info);
    if (m_held && info.st_dev == m_device && info.st_ino == m_inode) {
        ::close(fd);
        return true;
    }
    release();
    const QMutexLocker lock(&heldMutex);
    HeldFile& held = heldFiles()[{info.st_dev, info.st_ino}];
    if (held.sessions == 0) {
        // A lock of the open file itself, not of the process: the engine's own opening and
        // closing of the file never lets it go, and a second Tesvor in any process meets it.
        struct flock byte {};
        byte.l_type = F_WRLCK;
        byte.l_whence = SEEK_SET;
        byte.l_start = SessionByte;
        byte.l_len = 1;
        if (::fcntl(fd, F_OFD_SETLK, &byte) != 0) {
            const int why = errno;
            ::close(fd);
            heldFiles().remove({info.st_dev, info.st_ino});
            // A file system that cannot lock says nothing about another program.
            return why != EAGAIN && why != EACCES;
        }
        held.fd = fd;
    } else {
        ::close(fd);
    }
    ++held.sessions;
    m_held = true;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    return true;
}

void SessionLock::release() {
    if (!m_held)
        return;
    const QMutexLocker lock(&heldMutex);
    const auto key = std::make_pair(m_device, m_inode);
    HeldFile& held = heldFiles()[key];
    if (--held.sessions <= 0) {
        ::close(held.fd);
        heldFiles().remove(key);
    }
    m_held = false;
}
