// The copy that is to take a file's place, staged beside it by FileReplacement (a rename never
// crosses file systems) and renamed over it only when complete and on disk; its failures name the
// file, for the person who asked for the backup, compaction or restore.
#pragma once

#include "io/FileReplacement.h"

#include <QString>

#include <memory>

class ReplacementFile {
public:
    // Throws MaintenanceError naming the target when the folder cannot take the copy (no such
    // folder, no permission, a folder under the target's name).
    explicit ReplacementFile(const QString& target);

    QString path() const { return m_staged->stagedPath(); }
    // Syncs the copy to disk and renames it over the target; throws MaintenanceError.
    void replaceTarget();

private:
    QString m_target;
    std::unique_ptr<FileReplacement> m_staged;
};
