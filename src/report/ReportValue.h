// Conversions between the values an expression works with: text (QString), whole numbers
// (qint64), amounts (Money), dates (QDate), yes/no (bool); an invalid QVariant is null.
// Amounts never pass through double, and no conversion depends on the locale.
#pragma once

#include "data/Money.h"

#include <QDate>
#include <QVariant>

#include <optional>

namespace ReportValue {

bool isNull(const QVariant& v);
bool isMoney(const QVariant& v);
bool isInteger(const QVariant& v);
bool isDate(const QVariant& v);
// An amount from an amount, a whole number or a text such as "1,234.50"; nullopt otherwise.
std::optional<Money> toMoney(const QVariant& v);
// A number as an amount, null as zero; throws MoneyOverflow for a whole number beyond the
// amount range. Only for values already known to be numbers or null.
Money numberToMoney(const QVariant& v);
std::optional<qint64> toInteger(const QVariant& v);
std::optional<QDate> toDate(const QVariant& v);
// The text a report shows: amounts in the display format "#,###,###,###,###,##0.00",
// dates as yyyy-MM-dd, yes/no as 是/否, null as the empty text.
QString toText(const QVariant& v);

} // namespace ReportValue
