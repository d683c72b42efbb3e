#include "io/UserDataFolder.h"

#include <QDir>
#include <QStandardPaths>

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Tesvor"));
}
