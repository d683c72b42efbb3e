#include "data/Money.h"

#include <QStringList>

Money Money::fromCents(std::int64_t cents) {
    if (cents > MaxCents || cents < -MaxCents)
        throw MoneyOverflow();
    Money m;
    m.m_cents = cents;
    return m;
}

namespace {

const QString EmptyText = QStringLiteral("请输入金额");
const QString BlankInside = QStringLiteral("金额中间不能有空格");
const QString FullWidth = QStringLiteral("金额中有全角字符，请用半角数字输入");
const QString StrayCharacter = QStringLiteral("金额只能由数字、小数点、千位分隔符“,”和负号组成");
const QString MisplacedSeparator =
    QStringLiteral("金额的千位分隔符位置不对：逗号只能每三位一个，如 1,234,567.89（小数点请用“.”）");
const QString TooManyDecimals = QStringLiteral("金额最多两位小数");
const QString Malformed = QStringLiteral("金额格式不对，应如 1234.56 或 -1,234.56");
const QString OutOfRange = QStringLiteral("金额超出范围（最多 18 位数字，其中 2 位小数）");

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Full-width forms (U+FF01..U+FF5E) and the ideographic space, as a Chinese input method types them.
bool isFullWidth(QChar c) {
    return (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E) || c.unicode() == 0x3000;
}

// The first fault of a character that is no part of an amount, or empty when all may be.
QString strayCharacterFault(const QString& s) {
    for (const QChar c : s) {
        if (c.isSpace())
            return BlankInside;
        if (isFullWidth(c))
            return FullWidth;
        if (!isAsciiDigit(c) && c != u',' && c != u'.' && c != u'-' && c != u'+')
            return StrayCharacter;
    }
    return QString();
}

// The whole number part without its commas, or empty when commas do not group it in threes:
// a first group of 1 to 3 digits not starting with 0, then groups of exactly 3.
std::optional<QString> ungroupedDigits(const QString& whole) {
    if (!whole.contains(u','))
        return whole;
    const QStringList groups = whole.split(u',');
    const QString& first = groups.first();
    if (first.isEmpty() || first.size() > 3 || first.startsWith(u'0'))
        return std::nullopt;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return std::nullopt;
    return groups.join(QString());
}

struct Parsed {
    std::optional<Money> value;
    QString refusal;
};

Parsed refused(const QString& why) {
    return Parsed{std::nullopt, why};
}

Parsed parseAmount(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty())
        return refused(EmptyText);
    if (const QString fault = strayCharacterFault(s); !fault.isEmpty())
        return refused(fault);
    const bool signed_ = s.front() == u'-' || s.front() == u'+';
    const bool negative = s.front() == u'-';
    const QString unsignedText = signed_ ? s.mid(1) : s;
    if (unsignedText.contains(u'-') || unsignedText.contains(u'+'))
        return refused(Malformed);
    const qsizetype point = unsignedText.indexOf(u'.');
    if (point >= 0 && unsignedText.indexOf(u'.', point + 1) >= 0)
        return refused(Malformed);
    const QString whole = point >= 0 ? unsignedText.left(point) : unsignedText;
    const QString fraction = point >= 0 ? unsignedText.mid(point + 1) : QString();
    if (fraction.contains(u','))
        return refused(MisplacedSeparator);
    const std::optional<QString> digits = ungroupedDigits(whole);
    if (!digits)
        return refused(MisplacedSeparator);
    if (digits->isEmpty() && fraction.isEmpty())
        return refused(Malformed);
    if (fraction.size() > 2)
        return refused(TooManyDecimals);

    std::int64_t units = 0;
    for (const QChar c : *digits) {
        if (units > Money::MaxCents / 10)
            return refused(OutOfRange);
        units = units * 10 + (c.unicode() - '0');
    }
    const int cents = (fraction + QStringLiteral("00")).left(2).toInt();
    if (units > (Money::MaxCents - cents) / 100)
        return refused(OutOfRange);
    const std::int64_t total = units * 100 + cents;
    return Parsed{Money::fromCents(negative ? -total : total), QString()};
}

} // namespace

MoneyOverflow::MoneyOverflow()
    : TesvorError(OutOfRange) {}

std::optional<Money> Money::parse(const QString& text) {
    return parseAmount(text).value;
}

QString Money::parseRefusal(const QString& text) {
    return parseAmount(text).refusal;
}

QString Money::toPlainString() const {
    const std::uint64_t a = m_cents < 0 ? std::uint64_t(-m_cents) : std::uint64_t(m_cents);
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(int(a % 100), 2, 10, QLatin1Char('0'));
}

QString Money::toDisplayString() const {
    const std::uint64_t a = m_cents < 0 ? std::uint64_t(-m_cents) : std::uint64_t(m_cents);
    QString digits = QString::number(a / 100);
    for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3)
        digits.insert(pos, u',');
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString(), digits)
        .arg(int(a % 100), 2, 10, QLatin1Char('0'));
}

Money Money::operator+(Money other) const {
    // Both operands are within ±MaxCents, so the int64 sum cannot wrap; fromCents checks the range.
    return Money::fromCents(m_cents + other.m_cents);
}

Money Money::operator-(Money other) const {
    return Money::fromCents(m_cents - other.m_cents);
}

Money Money::times(std::int64_t factor) const {
    std::int64_t cents = 0;
    if (__builtin_mul_overflow(m_cents, factor, &cents))
        throw MoneyOverflow();
    return Money::fromCents(cents);
}
