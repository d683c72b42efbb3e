/*
 * Converts between a serial's eight-digit text and its number; text() pads with leading zeros, so
 * 42 becomes "00000042".
 */
#include "cheques/ChequeSerial.h"

std::optional<qint64> ChequeSerial::number(const QString& text) {
    if (text.size() != Length)
        return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return text.toLongLong();
}

QString ChequeSerial::text(qint64 number) {
    return QStringLiteral("%1").arg(number, Length, 10, QLatin1Char('0'));
}
