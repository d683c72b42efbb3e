#include "io/FileReplacement.h"

#include "io/LiveDatabaseFiles.h"
#include "io/WriteFailure.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray nativePath(const QString& path) {
    return QFile::encodeName(path);
}

[[noreturn]] void failWith(int errorNumber) {
    throw WriteFailure::fromErrorNumber(errorNumber);
}

// A link is followed, so the file it points to gets the new content and the link stays a link.
QString followLinks(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// The descriptor is closed on every path; a failed close can be the first sign of a full disk.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    void close() {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            failWith(errno);
    }

private:
    int m_fd;
};

void writeAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            failWith(errno);
        if (written == 0)
            failWith(ENOSPC);
        data += written;
        left -= written;
    }
}

} // namespace

FileReplacement::FileReplacement(const QString& targetPath)
    : m_targetPath(followLinks(targetPath)) {
    if (!LiveDatabaseFiles::openDatabaseOf(targetPath).isEmpty())
        throw WriteFailure(QStringLiteral("这是正在使用的数据库文件，不能写入。"));
    const QByteArray target = nativePath(m_targetPath);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        failWith(EISDIR);
    // A read-only file says it is not to be changed; replacing it by a rename would ignore that.
    if (exists && ::access(target.constData(), W_OK) != 0)
        failWith(EACCES);
    m_staged = std::make_unique<ScratchFile>(m_targetPath);
    // The replacement keeps the permissions the user gave the old file.
    if (exists)
        ::chmod(nativePath(m_staged->path()).constData(), existing.st_mode & 07777);
}

FileReplacement::~FileReplacement() = default;

void FileReplacement::commit() {
    const QByteArray staged = nativePath(m_staged->path());
    Descriptor file(::open(staged.constData(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        failWith(errno);
    if (::fsync(file.get()) != 0)
        failWith(errno);
    file.close();
    if (std::rename(staged.constData(), nativePath(m_targetPath).constData()) != 0)
        failWith(errno);
    m_staged->movedAway();
    // The rename is an entry in the folder; until the folder is on disk, a power cut may undo it.
    Descriptor folder(::open(nativePath(QFileInfo(m_targetPath).absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        failWith(errno);
    // Some file systems cannot sync a folder at all (EINVAL); there is nothing more to be done there.
    if (::fsync(folder.get()) != 0 && errno != EINVAL)
        failWith(errno);
    folder.close();
}

void FileReplacement::write(const QByteArray& bytes) {
    Descriptor file(::open(nativePath(m_staged->path()).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (file.get() < 0)
        failWith(errno);
    writeAll(file.get(), bytes);
    file.close();
}

void replaceFileContents(const QString& targetPath, const QByteArray& bytes) {
    FileReplacement replacement(targetPath);
    replacement.write(bytes);
    replacement.commit();
}
