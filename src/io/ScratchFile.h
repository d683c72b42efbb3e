// A temporary file beside another, for a copy that is written there before it is used: hidden
// (".tesvor-1a2b3c4d.tmp"), readable by its owner alone, and removed when it is done with. While a
// process has one it holds a lock on it, so the next scratch file made in that folder can tell the
// ones a killed process left behind and removes them.
#pragma once

#include <QString>

class ScratchFile {
public:
    // Creates the empty file in the folder of `besidePath`; throws WriteFailure when the folder
    // cannot take it.
    explicit ScratchFile(const QString& besidePath);
    // Removes the file unless it was moved away.
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    QString path() const { return m_path; }
    // The file has been renamed to another name; it is no longer this object's to remove.
    void movedAway() { m_movedAway = true; }

    // Removes the scratch files of the folder that no running process holds.
    static void removeLeftovers(const QString& folder);

private:
    QString m_path;
    int m_lock = -1;
    bool m_movedAway = false;
};
