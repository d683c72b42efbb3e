#include "export/CsvWriter.h"

#include "export/SheetSource.h"
#include "io/WriteFailure.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>

namespace {

constexpr qsizetype FlushThreshold = 1 << 16;

class CsvFile {
public:
    explicit CsvFile(const QString& path)
        : m_file(path) {
        errno = 0;
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail();
        m_buffer.append("\xEF\xBB\xBF");
    }
    void writeLine(const QStringList& fields) {
        m_buffer.append(fields.join(QLatin1Char(',')).toUtf8());
        m_buffer.append("\r\n");
        if (m_buffer.size() >= FlushThreshold)
            flush();
    }
    void close() {
        flush();
        errno = 0;
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            fail();
    }

private:
    void flush() {
        errno = 0;
        if (m_file.write(m_buffer) != m_buffer.size() || !m_file.flush())
            fail();
        m_buffer.clear();
    }
    [[noreturn]] void fail() const {
        if (errno != 0)
            throw WriteFailure::fromErrorNumber(errno);
        throw WriteFailure(m_file.errorString());
    }

    QFile m_file;
    QByteArray m_buffer;
};

// A field as RFC 4180 writes it: in double quotes, inner quotes doubled, when it holds a
// comma, a quote or a line break.
QString csvField(const QString& text) {
    static const QString needsQuotes = QStringLiteral(",\"\r\n");
    const bool quoted =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return needsQuotes.contains(c); });
    if (!quoted)
        return text;
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// A spreadsheet opening the file takes a text starting with one of these for a formula (or, after
// a tab or carriage return, for one); the leading apostrophe makes it show as the text it is.
QString guardedText(const QString& text) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formulaStarts.contains(text.front()) ? QLatin1Char('\'') + text : text;
}

} // namespace

bool writeCsv(SheetSource& source, const QString& path, ExportProgress& progress) {
    CsvFile file(path);
    QList<FieldDef> fields;
    QStringList line;
    for (int c = 0; c < source.columnCount(); ++c) {
        const SheetColumn column = source.column(c);
        // Amounts go out plain ("-1234.50"), so every program reads them as numbers.
        FieldDef field;
        field.kind = column.kind;
        fields.append(field);
        line.append(csvField(column.caption));
    }
    file.writeLine(line);

    const int rows = source.rowCount();
    for (int row = 0; row < rows; ++row) {
        line.clear();
        for (int c = 0; c < fields.size(); ++c) {
            const QString text = formatFieldValue(source.value(row, c), fields.at(c));
            // Only texts: an amount such as "-1234.50" is a number and stays one.
            line.append(csvField(fields.at(c).kind == FieldKind::Text ? guardedText(text) : text));
        }
        file.writeLine(line);
        if (!progress.rowDone(row + 1))
            return false;
    }
    file.close();
    return true;
}
