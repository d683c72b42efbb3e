#include "app/ProgramConfig.h"

#include <QStringList>

namespace {

const QString FileKey = QStringLiteral("file");

ProgramConfig refused(qsizetype line, const QString& reason) {
    return {.file = {},
            .error = QStringLiteral("%1 第 %2 行：%3").arg(ProgramConfig::FileName).arg(line).arg(reason)};
}

} // namespace

ProgramConfig readProgramConfig(const QString& text) {
    ProgramConfig config;
    QStringList seen;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return refused(i + 1, QStringLiteral("应写成“名称=值”：%1").arg(line));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key != FileKey)
            return refused(i + 1, QStringLiteral("不认识的设置“%1”").arg(key));
        if (seen.contains(key))
            return refused(i + 1, QStringLiteral("“%1”写了两次").arg(key));
        if (value.isEmpty())
            return refused(i + 1, QStringLiteral("“%1”后没有值").arg(key));
        seen << key;
        config.file = value;
    }
    return config;
}
