/*
 * Reads the current period from the session or the system record, steps months across year ends,
 * gives first and last days through `AccountingMonth`, and formats and parses "YYYY-MM".
 */
#include "books/AccountingPeriod.h"

#include "data/AccountingMonth.h"
#include "data/SignInContext.h"
#include "data/SystemRecord.h"

#include <QRegularExpression>

AccountingPeriod AccountingPeriod::current(const SignInContext& signedIn) {
    return {signedIn.accYear, signedIn.accMonth};
}

AccountingPeriod AccountingPeriod::current(const SystemRecord& record) {
    // A missing year or month becomes 0, which gives an invalid period.
    return {record.year.value_or(0), record.month.value_or(0)};
}

AccountingPeriod AccountingPeriod::next() const {
    // December rolls into the next year: {2024,12} becomes {2025,1}.
    return month == 12 ? AccountingPeriod{year + 1, 1} : AccountingPeriod{year, month + 1};
}

AccountingPeriod AccountingPeriod::previous() const {
    // January rolls back a year: {2024,1} becomes {2023,12}.
    return month == 1 ? AccountingPeriod{year - 1, 12} : AccountingPeriod{year, month - 1};
}

QDate AccountingPeriod::firstDay() const {
    return AccountingMonth::firstDay(year, month);
}

QDate AccountingPeriod::lastDay() const {
    return AccountingMonth::lastDay(year, month);
}

QString AccountingPeriod::toString() const {
    // Zero-padded to four and two digits: {2024,3} gives "2024-03".
    return QStringLiteral("%1-%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

std::optional<AccountingPeriod> AccountingPeriod::parse(const QString& text) {
    // One or two month digits are accepted, so "2024-3" parses. The range is left to `isValid`, so
    // "2024-13" and "0000-01" give none.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const AccountingPeriod period{m.captured(1).toInt(), m.captured(2).toInt()};
    if (!period.isValid())
        return std::nullopt;
    return period;
}
