// The mark that a running Tesvor works on a database file: an advisory lock on the file itself,
// held for the session and let go by the system when the program ends, however it ends, so a crash
// never locks the cashier out. It follows the file, whatever link or name reaches it, and leaves
// no file of its own behind. It marks the program, not one connection: within one process every
// session on the file shares the one lock.
#pragma once

#include <QString>

#include <sys/types.h>

class SessionLock {
public:
    SessionLock() = default;
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // Takes the lock on the file, letting go of any other file held before; false when another
    // program holds it. A file that cannot be opened is taken as free: opening the database will
    // say what is wrong with it.
    bool take(const QString& path);
    void release();

private:
    bool m_held = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};
