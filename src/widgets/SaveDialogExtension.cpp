#include "widgets/SaveDialogExtension.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// The patterns in the last parentheses, as QFileDialog reads a name filter.
QStringList filterPatterns(const QString& nameFilter) {
    static const QRegularExpression patterns(QStringLiteral("^.*\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patterns.match(nameFilter);
    const QString list = match.hasMatch() ? match.captured(1) : nameFilter;
    return list.split(QRegularExpression(QStringLiteral("[ ;]")), Qt::SkipEmptyParts);
}

// ".xls" for "*.xls"; empty for a pattern with wildcards after the dot.
QString patternExtension(const QString& pattern) {
    static const QRegularExpression plain(QStringLiteral("^\\*(\\.[^*?\\[\\]]+)$"));
    const QRegularExpressionMatch match = plain.match(pattern);
    return match.hasMatch() ? match.captured(1) : QString();
}
} // namespace

QString withNameFilterExtension(const QString& fileName, const QString& nameFilter) {
    const QStringList patterns = filterPatterns(nameFilter);
    const QString extension = patterns.isEmpty() ? QString() : patternExtension(patterns.first());
    const QString name = QFileInfo(fileName).fileName();
    if (extension.isEmpty() || name.isEmpty() || QDir::match(patterns, name))
        return fileName;
    const QString folderPart = fileName.left(fileName.size() - name.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return folderPart + (dot > 0 ? name.left(dot) : name) + extension;
}
