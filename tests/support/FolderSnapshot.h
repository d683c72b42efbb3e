// Every file of a folder with its bytes, hidden ones included, to show that an operation that
// failed changed nothing: not the database file, not a file at the target, and no file left over.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

struct FolderSnapshot {
    QMap<QString, QByteArray> files;

    static FolderSnapshot of(const QString& folder);
    friend bool operator==(const FolderSnapshot&, const FolderSnapshot&) = default;
};

// Test output for QCOMPARE: the names, with the size of each file.
char* toString(const FolderSnapshot& snapshot);
