/*
 * Checks exported spreadsheets by running an external Python script, whose path is built in as
 * TESVOR_SHEET_READER, on the written file and parsing the JSON it prints. cellMatches then
 * compares each read cell with an expected "kind:value" string, and sameNumber compares numbers by
 * their parsed double values.
 */
#include "SheetReader.h"

#include <QJsonDocument>
#include <QProcess>
#include <QTest>

#include <charconv>

namespace {

// Parses decimal text with std::from_chars. Text that does not start with a number gives NaN, and
// NaN never equals anything, so two unreadable texts never count as the same number.
double parseNumber(const QString& text) {
    const QByteArray digits = text.toLatin1();
    double value = 0;
    const auto result = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    return result.ec == std::errc() ? value : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

QJsonObject readSheetFile(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TESVOR_SHEET_READER), path});
    // Gives the reader at most 120 seconds; a timeout or a nonzero exit fails the running test
    // with the reader's error output.
    if (!reader.waitForFinished(120000) || reader.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("reader failed on %1: %2")
                                    .arg(path, QString::fromUtf8(reader.readAllStandardError()))),
                     __FILE__, __LINE__);
        return {};
    }
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

bool sameNumber(const QString& left, const QString& right) {
    return parseNumber(left) == parseNumber(right);
}

// For .csv the read cell's kind is not compared, but the expected kind still decides whether the
// values compare as numbers or as exact text.
bool cellMatches(const QJsonObject& cell, const QString& expected, SheetFormat format) {
    const qsizetype colon = expected.indexOf(QLatin1Char(':'));
    const QString kind = expected.left(colon);
    const QString value = expected.mid(colon + 1);
    const QString readValue = cell.value(QLatin1String("value")).toString();
    if (format != SheetFormat::Csv && cell.value(QLatin1String("kind")).toString() != kind)
        return false;
    return kind == QLatin1String("number") ? sameNumber(readValue, value) : readValue == value;
}
