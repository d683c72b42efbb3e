/*
 * Builds the SQL fragments that are the same for every dialect. For example, the typed text 5%_
 * becomes %5\%\_%.
 */
#include "data/Dialect.h"

QString Dialect::likeArgument(const QString& typed) {
    QString escaped;
    escaped.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        if (c == u'\\' || c == u'%' || c == u'_')
            escaped += u'\\';
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

QString Dialect::columnsAndPlaceholders(const QStringList& columns) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("(%1) VALUES (%2)")
        .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}
