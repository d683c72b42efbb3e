// An amount of money as an exact count of cents. Every amount and balance in Tesvor is a Money,
// never a floating-point number, so sums that cancel out are exactly zero.
#pragma once

#include "io/TesvorError.h"

#include <QMetaType>
#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

class MoneyOverflow : public TesvorError {
public:
    MoneyOverflow();
};

class Money {
public:
    // The stored columns hold 18 digits, 2 of them after the point.
    static constexpr std::int64_t MaxCents = 999'999'999'999'999'999;

    constexpr Money() = default;
    static Money fromCents(std::int64_t cents);

    // Accepts "1234", "-1234.5", "1,234.56": blanks around it are ignored, commas must group the
    // whole number in threes ("12,50" is a mistyped decimal point, not 1,250). Refuses more than two
    // decimals, blanks inside, any other character and values beyond the 18-digit range.
    static std::optional<Money> parse(const QString& text);
    // Why parse refuses the text, as a sentence for the user's message; empty when it accepts it.
    static QString parseRefusal(const QString& text);

    std::int64_t cents() const { return m_cents; }
    bool isZero() const { return m_cents == 0; }
    bool isNegative() const { return m_cents < 0; }
    Money abs() const { return Money::fromCents(m_cents < 0 ? -m_cents : m_cents); }

    // "-1234.50": no grouping, always two decimals, independent of the locale.
    QString toPlainString() const;
    // The display format "#,###,###,###,###,##0.00": "-1,234.50".
    QString toDisplayString() const;

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const { return Money::fromCents(-m_cents); }
    // This amount `factor` times (a count of notes, a quantity); MoneyOverflow beyond the range.
    Money times(std::int64_t factor) const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }

    friend bool operator==(Money, Money) = default;
    friend auto operator<=>(Money, Money) = default;

private:
    std::int64_t m_cents = 0;
};

Q_DECLARE_METATYPE(Money)
