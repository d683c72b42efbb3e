// A cheque's serial: the eight digits printed on its lower row, kept as text so that leading
// zeros stay.
#pragma once

#include <QString>

#include <optional>

namespace ChequeSerial {
inline constexpr int Length = 8;
// The serial's number, or nothing when the text is not exactly eight digits.
std::optional<qint64> number(const QString& text);
QString text(qint64 number);
} // namespace ChequeSerial
