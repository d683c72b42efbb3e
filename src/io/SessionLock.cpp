#include "io/SessionLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Just past the bytes the database engine locks (0x40000000 to 0x400001FF), so the two never meet.
constexpr off_t SessionByte = 0x40000200;
} // namespace

SessionLock::~SessionLock() {
    release();
}

bool SessionLock::take(const QString& path) {
    if (m_fd >= 0 && path == m_path)
        return true;
    release();
    // A write lock needs a file open for writing; a file nobody may write cannot be shared harmfully.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    // A lock of the open file itself, not of the process: the engine's own opening and closing of
    // the file never lets it go, and a second Tesvor in any process meets it.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = SessionByte;
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        const int why = errno;
        ::close(fd);
        // A file system that cannot lock says nothing about another program.
        return why != EAGAIN && why != EACCES;
    }
    m_fd = fd;
    m_path = path;
    return true;
}

void SessionLock::release() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}
