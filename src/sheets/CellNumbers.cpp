#include "sheets/CellNumbers.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {
// The last day spreadsheets count, 9999-12-31, as a serial from 1899-12-30.
constexpr double LastSerial = 2958465;

bool isBuiltInDate(int id) {
    // 14-22 dates and times, 45-47 times; 27-36 and 50-58 the dates of Chinese, Japanese and
    // Korean installations ("yyyy年m月d日").
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) ||
           (id >= 50 && id <= 58);
}

QString plain(double value) {
    if (value == std::trunc(value))
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 2);
}
} // namespace

bool CellNumbers::isDateFormat(int id, const QString& code) {
    if (id < 164 && code.isEmpty())
        return isBuiltInDate(id);
    // Quoted text, escaped and padding characters and bracketed colours or locales say nothing of
    // the kind of the number; a letter of a day, year, hour or second outside them does.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            const qsizetype close = code.indexOf(u'"', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'[') {
            const qsizetype close = code.indexOf(u']', i + 1);
            i = close < 0 ? code.size() : close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u';') {
            return false; // the first section decides
        } else if (c == u'y' || c == u'd' || c == u'h' || c == u's') {
            return true;
        }
    }
    return false;
}

QString CellNumbers::text(double value, bool dateFormatted, bool from1904) {
    if (!std::isfinite(value))
        return {};
    if (!dateFormatted || value < 0 || value > LastSerial)
        return plain(value);
    const qint64 seconds = std::llround(value * 86400);
    const qint64 days = seconds / 86400;
    const int ofDay = int(seconds % 86400);
    const QString clock = QTime(0, 0).addSecs(ofDay).toString(QStringLiteral("HH:mm:ss"));
    if (days == 0 && ofDay > 0)
        return clock;
    const QDate day = (from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30)).addDays(days);
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    return ofDay > 0 ? date + u' ' + clock : date;
}
