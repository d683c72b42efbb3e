// The copy that is to take a file's place, written under a temporary name in the same folder (a
// rename never crosses file systems) and renamed over the file only when complete and on disk.
// Until then the file is untouched; a replacement that is dropped removes its temporary file.
#pragma once

#include "export/StagedFile.h"

#include <QString>

#include <optional>

class ReplacementFile {
public:
    // Makes the empty temporary file; throws MaintenanceError naming the target when the folder
    // cannot take it (no such folder, no permission, a folder under the target's name).
    explicit ReplacementFile(const QString& target);

    QString path() const { return m_staged->temporaryPath(); }
    // Syncs the copy to disk and renames it over the target; throws MaintenanceError.
    void replaceTarget();

private:
    QString m_target;
    std::optional<StagedFile> m_staged;
};
