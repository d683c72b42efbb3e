#include "support/FolderSnapshot.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

FolderSnapshot FolderSnapshot::of(const QString& folder) {
    FolderSnapshot snapshot;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            snapshot.files.insert(name, file.readAll());
    }
    return snapshot;
}

char* toString(const FolderSnapshot& snapshot) {
    QStringList names;
    for (auto it = snapshot.files.cbegin(); it != snapshot.files.cend(); ++it)
        names << QStringLiteral("%1 (%2 bytes)").arg(it.key()).arg(it.value().size());
    return QTest::toString(names.join(QStringLiteral(", ")));
}
