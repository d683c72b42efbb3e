#include "report/ExportName.h"

#include <QFileInfo>

namespace {

const QString FallbackTitle = QStringLiteral("报表");
// Long enough for any report's name; short enough that a folder path plus the date stays far
// below the file systems' limits.
constexpr int MaxTitleLength = 60;

QString withoutBlanks(const QString& text) {
    QString result;
    for (QChar c : text)
        if (!c.isSpace())
            result += c;
    return result;
}

bool allowedInFileName(QChar c) {
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    return c.category() != QChar::Other_Control && c.category() != QChar::Other_Format &&
           !forbidden.contains(c);
}

} // namespace

QString reportTitle(const PreparedReport& pages, const QString& templateFile) {
    if (!pages.pages.isEmpty()) {
        for (const PlacedItem& placed : pages.pages.first().items) {
            if (placed.item.kind != ItemKind::Text || placed.item.name != ReportTitleItem)
                continue;
            const QString title = withoutBlanks(placed.text);
            if (!title.isEmpty())
                return title;
        }
    }
    const QString base = withoutBlanks(QFileInfo(templateFile).completeBaseName());
    return base.isEmpty() ? FallbackTitle : base;
}

QString proposedPdfName(const QString& title, const QDate& date) {
    QString name;
    for (QChar c : withoutBlanks(title))
        if (allowedInFileName(c))
            name += c;
    if (name.size() > MaxTitleLength)
        name.truncate(name.at(MaxTitleLength - 1).isHighSurrogate() ? MaxTitleLength - 1 : MaxTitleLength);
    // A name of dots only would climb the folder tree or be hidden.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = FallbackTitle;
    if (date.isValid())
        name += QLatin1Char('_') + date.toString(QStringLiteral("yyyy-MM-dd"));
    return name + QStringLiteral(".pdf");
}
