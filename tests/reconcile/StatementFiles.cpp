/*
 * Turns text into bytes in a named encoding and writes statement lines as a CRLF-separated file.
 */
#include "StatementFiles.h"

#include <QFile>
#include <QStringEncoder>

// "utf-8 bom" and the two UTF-16 names prepend their byte-order mark; any other name, not only
// "gb18030", falls through to GB18030.
QByteArray StatementFiles::encode(const QString& text, const QString& encoding) {
    if (encoding == QLatin1String("utf-8"))
        return text.toUtf8();
    if (encoding == QLatin1String("utf-8 bom"))
        return "\xEF\xBB\xBF" + text.toUtf8();
    if (encoding == QLatin1String("utf-16le")) {
        QStringEncoder e(QStringConverter::Utf16LE);
        return "\xFF\xFE" + QByteArray(e.encode(text));
    }
    if (encoding == QLatin1String("utf-16be")) {
        QStringEncoder e(QStringConverter::Utf16BE);
        return "\xFE\xFF" + QByteArray(e.encode(text));
    }
    QStringEncoder gb("GB18030");
    // Without a GB18030 codec the test run stops here.
    if (!gb.isValid())
        qFatal("no GB18030 encoder");
    return gb.encode(text);
}

void StatementFiles::write(const QString& path, const QStringList& lines, const QString& encoding) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // Every line, the last included, ends in CRLF.
    file.write(encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), encoding));
}
