#include "report/CapitalAmount.h"

namespace {

const QString Digits = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString PlaceUnits[] = {QString(), QStringLiteral("拾"), QStringLiteral("佰"), QStringLiteral("仟")};

// The integer part of an amount, without 元: "壹拾万柒仟".
QString capitalUnits(std::uint64_t units) {
    const QString digits = QString::number(units);
    const int count = int(digits.size());
    QString result;
    bool zeroPending = false;
    for (int i = 0; i < count; ++i) {
        const int place = count - 1 - i; // power of ten
        const int d = digits[i].unicode() - '0';
        if (d == 0) {
            zeroPending = !result.isEmpty();
        } else {
            if (zeroPending)
                result += Digits[0];
            zeroPending = false;
            result += Digits[d] + PlaceUnits[place % 4];
        }
        if (place > 0 && place % 4 == 0) {
            // 万 for a non-zero section, 亿 whenever anything stands at or above it (壹万亿).
            const QString section = digits.mid(qMax(0, i - 3), qMin(4, i + 1));
            const bool sectionZero = section.count(u'0') == section.size();
            const bool yi = place % 8 == 0;
            if (yi ? !result.isEmpty() : !sectionZero) {
                result += yi ? QStringLiteral("亿") : QStringLiteral("万");
                zeroPending = false;
            }
        }
    }
    return result;
}

} // namespace

QString capitalAmount(Money amount) {
    if (amount.isZero())
        return QStringLiteral("零元整");
    const std::uint64_t cents = std::uint64_t(amount.abs().cents());
    const std::uint64_t units = cents / 100;
    const int jiao = int(cents % 100 / 10);
    const int fen = int(cents % 10);
    QString result = amount.isNegative() ? QStringLiteral("负") : QString();
    if (units > 0)
        result += capitalUnits(units) + QStringLiteral("元");
    if (jiao == 0 && fen == 0)
        return result + QStringLiteral("整");
    if (jiao > 0) {
        if (units % 10 == 0 && units > 0)
            result += Digits[0];
        result += Digits[jiao] + QStringLiteral("角");
    } else if (units > 0) {
        result += Digits[0];
    }
    if (fen > 0)
        result += Digits[fen] + QStringLiteral("分");
    return result;
}
