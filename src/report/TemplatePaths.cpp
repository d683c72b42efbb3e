#include "report/TemplatePaths.h"

#include <QDir>
#include <QFileInfo>

namespace TemplatePaths {

QString resolve(const QString& stored, const QString& programFolder) {
    if (stored.isEmpty() || QDir::isAbsolutePath(stored) || programFolder.isEmpty())
        return stored;
    return QDir::cleanPath(QDir(programFolder).filePath(stored));
}

QString toStored(const QString& chosen, const QString& programFolder) {
    if (chosen.isEmpty() || programFolder.isEmpty() || !QDir::isAbsolutePath(chosen))
        return chosen;
    const QString relative = QDir(QDir::cleanPath(programFolder)).relativeFilePath(QDir::cleanPath(chosen));
    if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String("..") ||
        QDir::isAbsolutePath(relative))
        return chosen;
    return relative;
}

bool exists(const QString& stored, const QString& programFolder) {
    const QString file = resolve(stored, programFolder);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

} // namespace TemplatePaths
