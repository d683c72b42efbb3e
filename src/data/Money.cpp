#include "data/Money.h"

MoneyOverflow::MoneyOverflow()
    : std::overflow_error("金额超出范围（最多 18 位数字，其中 2 位小数）") {}

Money Money::fromCents(std::int64_t cents) {
    if (cents > MaxCents || cents < -MaxCents)
        throw MoneyOverflow();
    Money m;
    m.m_cents = cents;
    return m;
}

std::optional<Money> Money::parse(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    std::int64_t units = 0;
    int intDigits = 0;
    for (; i < s.size() && s[i] != u'.'; ++i) {
        if (s[i] == u',' && intDigits > 0)
            continue;
        if (!s[i].isDigit() || s[i].unicode() > '9')
            return std::nullopt;
        if (units > MaxCents / 10)
            return std::nullopt;
        units = units * 10 + (s[i].unicode() - '0');
        ++intDigits;
    }
    int fraction = 0;
    int fracDigits = 0;
    if (i < s.size()) {
        for (++i; i < s.size(); ++i) {
            if (!s[i].isDigit() || s[i].unicode() > '9' || fracDigits == 2)
                return std::nullopt;
            fraction = fraction * 10 + (s[i].unicode() - '0');
            ++fracDigits;
        }
    }
    if (intDigits == 0 && fracDigits == 0)
        return std::nullopt;
    if (fracDigits == 1)
        fraction *= 10;
    if (units > (MaxCents - fraction) / 100)
        return std::nullopt;
    const std::int64_t cents = units * 100 + fraction;
    return Money::fromCents(negative ? -cents : cents);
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
