#include "core/UserGuide.h"

#include <QDir>

QString UserGuide::file(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("docs/用户手册.md"));
}
