// A new version of a file, staged under a temporary name beside it and put in its place only when
// complete and on disk, so a failed or cancelled write never leaves a partial file under its name.
// A database this process has open, or one of its journals, is never a target.
#pragma once

#include "io/ScratchFile.h"

#include <QByteArray>
#include <QString>

#include <memory>

class FileReplacement {
public:
    // Creates the empty staged file; throws WriteFailure when the target cannot be replaced (a
    // folder of that name, a read-only file, an open database) or its folder cannot take the staged
    // file.
    explicit FileReplacement(const QString& targetPath);
    // Removes the staged file unless it was committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Where a writer that wants a path (a spreadsheet library, the database's online backup) puts
    // the new content.
    QString stagedPath() const { return m_staged->path(); }
    // Writes these bytes as the staged file's whole content; throws WriteFailure.
    void write(const QByteArray& bytes);
    // Syncs the staged file to disk, renames it onto the target and syncs the folder, so the new
    // name survives a power cut; throws WriteFailure.
    void commit();

private:
    QString m_targetPath;
    std::unique_ptr<ScratchFile> m_staged;
};

// Replaces the file's content with these bytes in one step; throws WriteFailure and then leaves
// the old file as it was.
void replaceFileContents(const QString& targetPath, const QByteArray& bytes);
