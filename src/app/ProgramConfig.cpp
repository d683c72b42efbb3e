/*
 * Reads the conf text line by line, trimming each, skipping blanks and `#` lines, and splitting
 * the rest at their first `=`. The key must be one of the three settings, given once and with a
 * value; the first bad line stops reading and returns a config whose only filled field is the
 * error. Once every line is read, checkedTogether refuses combinations that cannot stand together
 * and checks that a server URL really names a server.
 */
#include "app/ProgramConfig.h"

#include "data/DbError.h"
#include "data/StoreAddress.h"

#include <QStringList>

namespace {

const QString FileKey = QStringLiteral("file");
const QString ServerKey = QStringLiteral("server");
const QString PasswordFileKey = QStringLiteral("passwordfile");

// Every refusal leaves the other fields empty, so a caller needs to test only error.
ProgramConfig refusedAs(const QString& error) {
    ProgramConfig config;
    config.error = error;
    return config;
}

ProgramConfig refused(qsizetype line, const QString& reason) {
    // Lines are counted from 1; the caller passes i + 1.
    return refusedAs(QStringLiteral("%1 第 %2 行：%3").arg(ProgramConfig::FileName).arg(line).arg(reason));
}

ProgramConfig refused(const QString& reason) {
    return refusedAs(QStringLiteral("%1：%2").arg(ProgramConfig::FileName, reason));
}

// The settings that belong together, once every line was read.
ProgramConfig checkedTogether(const ProgramConfig& config) {
    if (!config.file.isEmpty() && !config.server.isEmpty())
        return refused(QStringLiteral("“file”和“server”只能写一个：账簿在文件里或在服务器上"));
    // A password file means nothing without a server, so it is refused when server is empty, also
    // when file is set.
    if (!config.passwordFile.isEmpty() && config.server.isEmpty())
        return refused(QStringLiteral("“passwordfile”只用于服务器，须同时写“server”"));
    if (config.server.isEmpty())
        return config;
    // StoreAddress::fromText can throw DbOpenError for an unreadable URL, whose message becomes
    // the refusal; a URL that parses to something other than a server is refused too.
    try {
        if (StoreAddress::fromText(config.server).kind() != StoreAddress::Kind::Server)
            return refused(QStringLiteral("“server”应写成 postgresql://用户@主机:端口/数据库"));
    } catch (const DbOpenError& e) {
        return refused(e.message());
    }
    return config;
}

} // namespace

ProgramConfig readProgramConfig(const QString& text) {
    ProgramConfig config;
    QStringList seen;
    // Splitting on '\n' alone is enough for CRLF text, because trimmed() removes the '\r' left at
    // each line's end.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first `=` splits, so the value may hold more: `file=a=b` gives the key `file`
        // and the value `a=b`.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return refused(i + 1, QStringLiteral("应写成“名称=值”：%1").arg(line));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        QString* setting = key == FileKey           ? &config.file
                           : key == ServerKey       ? &config.server
                           : key == PasswordFileKey ? &config.passwordFile
                                                    : nullptr;
        if (!setting)
            return refused(i + 1, QStringLiteral("不认识的设置“%1”").arg(key));
        // A repeated key is refused even when both lines give the same value.
        if (seen.contains(key))
            return refused(i + 1, QStringLiteral("“%1”写了两次").arg(key));
        if (value.isEmpty())
            return refused(i + 1, QStringLiteral("“%1”后没有值").arg(key));
        // The key is recorded and its value stored only after every check of the line passed.
        seen << key;
        *setting = value;
    }
    return checkedTogether(config);
}
