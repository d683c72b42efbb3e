#include "data/SchemaWidths.h"

#include "schema_sql.h"

#include <QHash>
#include <QRegularExpression>

namespace {
QHash<QString, int> readWidths() {
    QHash<QString, int> widths;
    const QString schema = QString::fromUtf8(schemaSql);
    static const QRegularExpression table(QStringLiteral(R"(CREATE TABLE (\w+) \((.*?)\n\);)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression length(
        QStringLiteral(R"(^\s*(\w+)\s+TEXT (?:NOT NULL )?CHECK \(length\(\1\) <?= (\d+))"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression valueSet(
        QStringLiteral(R"(^\s*(\w+)\s+TEXT (?:NOT NULL )?CHECK \(\1 IN \(([^)]*)\)\))"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
    for (auto t = table.globalMatch(schema); t.hasNext();) {
        const auto tm = t.next();
        const QString name = tm.captured(1).toLower();
        const QString body = tm.captured(2);
        for (auto c = length.globalMatch(body); c.hasNext();) {
            const auto cm = c.next();
            widths.insert(name + u'.' + cm.captured(1).toLower(), cm.captured(2).toInt());
        }
        for (auto c = valueSet.globalMatch(body); c.hasNext();) {
            const auto cm = c.next();
            int longest = 0;
            for (auto v = quoted.globalMatch(cm.captured(2)); v.hasNext();)
                longest = qMax(longest, int(v.next().captured(1).toUcs4().size()));
            widths.insert(name + u'.' + cm.captured(1).toLower(), longest);
        }
    }
    return widths;
}
} // namespace

int SchemaWidths::of(const QString& table, const QString& column) {
    static const QHash<QString, int> widths = readWidths();
    return widths.value(table.toLower() + u'.' + column.toLower());
}
