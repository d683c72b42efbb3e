/*
 * Turns bill dates and amounts into the texts printed on bank forms: the date parts in capital
 * numerals, the amount as its digits without a decimal point or as one of its characters counted
 * from the right, and the amount in English words. Capital numerals come from one ten-character
 * table indexed by digit value. English words are built from three-digit groups of the whole
 * units, followed by the cents pair.
 */
#include "bills/BillFunctions.h"

namespace {

const QString Capitals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

// Maps each decimal digit to the capital at its value's index, so the year 1999 becomes 壹玖玖玖. The
// text must hold only digits.
QString capitalDigits(const QString& digits) {
    QString s;
    for (QChar c : digits)
        s += Capitals[c.unicode() - '0'];
    return s;
}

// Months and days below 10, and 10, 20, 30, carry a leading 零 so that nothing can be written
// in front of them; 11 to 19 and 21 to 31 need none.
QString capitalTwoDigits(int n) {
    // Other cases: 31 gives 叁拾壹, and 30 gives 零叁拾.
    if (n < 10)
        return QString(Capitals[0]) + Capitals[n];
    const QString tens = Capitals[n / 10] + QStringLiteral("拾");
    if (n % 10 == 0)
        return Capitals[0] + tens;
    return tens + Capitals[n % 10];
}

const char* const Ones[] = {"", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
const char* const Teens[] = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                             "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN"};
const char* const Tens[] = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                            "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

QString pairWord(int n) {
    if (n < 10)
        return QLatin1String(Ones[n]);
    if (n < 20)
        return QLatin1String(Teens[n - 10]);
    if (n % 10 == 0)
        return QLatin1String(Tens[n / 10]);
    return QLatin1String(Tens[n / 10]) + u'-' + QLatin1String(Ones[n % 10]);
}

} // namespace

QString yearOfBill(QDate date) {
    return date.isValid() ? capitalDigits(QString::number(date.year())) : QString();
}

QString monthOfBill(QDate date) {
    return date.isValid() ? capitalTwoDigits(date.month()) : QString();
}

QString dayOfBill(QDate date) {
    return date.isValid() ? capitalTwoDigits(date.day()) : QString();
}

QString dateOfBill(QDate date) {
    if (!date.isValid())
        return {};
    return yearOfBill(date) + QStringLiteral("年") + monthOfBill(date) + QStringLiteral("月") +
           dayOfBill(date) + QStringLiteral("日");
}

QString amountOfBill(Money amount) {
    if (amount.isZero())
        return {};
    // Money's plain text keeps the cents after the point, so dropping the point leaves them as the
    // last two digits.
    return amount.toPlainString().remove(u'.');
}

QString oneOfAmount(const QString& currencySign, Money amount, qint64 n) {
    if (amount.isZero() || n < 1)
        return {};
    // Counted in characters, so a sign outside the basic plane is one box.
    const QList<uint> chars = (currencySign + amountOfBill(amount)).toUcs4();
    if (n > chars.size())
        return {};
    // With the sign ¥ and 1,234.50 the characters are ¥123450. Then n = 1 gives 0, n = 7 gives ¥,
    // and n = 8 was already turned away above.
    const uint c = chars[chars.size() - n];
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
}

QString enAmountOfBill(Money amount) {
    const std::int64_t limit = 1'000'000'000LL * 100;
    const std::int64_t absCents = amount.abs().cents();
    if (absCents >= limit)
        return QStringLiteral("THE NUMBER IS TOO BIG!");
    const int cents = int(absCents % 100);
    // The whole units are padded to nine digits so they split into millions, thousands and units:
    // 1,234 becomes 000001234, read as the groups 000, 001 and 234.
    const QString integer = QStringLiteral("%1").arg(absCents / 100, 9, 10, QLatin1Char('0'));
    QString result;
    const char* const groupWords[] = {" MILLION", " THOUSAND", ""};
    for (int g = 0; g < 3; ++g) {
        const QString group = integer.mid(g * 3, 3);
        if (group == QLatin1String("000"))
            continue;
        const int hundreds = group[0].unicode() - '0';
        const int pair = group.mid(1).toInt();
        // Hundreds after an earlier group are joined with a space. When the first non-empty group
        // has no hundreds, the pair below adds a leading space instead, which is where the
        // result's leading space comes from.
        if (hundreds != 0)
            result = (g == 0 ? QString() : result + u' ') + QLatin1String(Ones[hundreds]) +
                     QStringLiteral(" HUNDRED");
        if (pair != 0)
            result += (hundreds != 0 ? QStringLiteral(" AND ") : QStringLiteral(" ")) + pairWord(pair);
        result += QLatin1String(groupWords[g]);
    }
    // With no group at all, a zero amount comes out as " ONLY".
    result += cents != 0 ? QStringLiteral(" AND CENT ") + pairWord(cents) + QStringLiteral(" ONLY")
                         : QStringLiteral(" ONLY");
    return amount.isNegative() ? QStringLiteral("MINUS") + result : result;
}
