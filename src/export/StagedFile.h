// A file written under a temporary name beside its target and moved onto the target only when
// complete, so a failed or cancelled export never leaves a partial file under the chosen name.
#pragma once

#include <QString>

class StagedFile {
public:
    // Creates the empty temporary file; throws WriteFailure when the folder cannot take it.
    explicit StagedFile(const QString& targetPath);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    QString temporaryPath() const { return m_temporaryPath; }
    // Flushes the temporary file to disk and renames it onto the target; throws WriteFailure.
    void commit();

private:
    QString m_targetPath;
    QString m_temporaryPath;
    bool m_committed = false;
};
