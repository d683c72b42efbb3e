#include "widgets/CalculatorArithmetic.h"

#include <cstdint>

namespace CalculatorArithmetic {
namespace {

__extension__ typedef __int128 Wide;

// An exact fraction: the denominator is positive and the fraction in lowest terms.
struct Fraction {
    Wide num = 0;
    Wide den = 1;
};

struct Overflow {};

Wide absolute(Wide v) {
    return v < 0 ? -v : v;
}

Wide gcd(Wide a, Wide b) {
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a == 0 ? 1 : a;
}

Wide times(Wide a, Wide b) {
    Wide r;
    if (__builtin_mul_overflow(a, b, &r))
        throw Overflow{};
    return r;
}

Wide plus(Wide a, Wide b) {
    Wide r;
    if (__builtin_add_overflow(a, b, &r))
        throw Overflow{};
    return r;
}

Fraction reduced(Wide num, Wide den) {
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const Wide g = gcd(num, den);
    return {num / g, den / g};
}

Fraction add(Fraction a, Fraction b) {
    const Wide g = gcd(a.den, b.den);
    return reduced(plus(times(a.num, b.den / g), times(b.num, a.den / g)), times(a.den / g, b.den));
}

Fraction multiply(Fraction a, Fraction b) {
    const Wide g1 = gcd(a.num, b.den);
    const Wide g2 = gcd(b.num, a.den);
    return reduced(times(a.num / g1, b.num / g2), times(a.den / g2, b.den / g1));
}

// Cents, rounded half away from zero.
Wide roundedCents(Fraction f) {
    const Wide hundredths = times(f.num, 100);
    Wide cents = hundredths / f.den;
    const Wide rest = absolute(hundredths % f.den);
    if (rest >= f.den - rest)
        cents += hundredths < 0 ? -1 : 1;
    return cents;
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Reads the line as number, operator, number, ... one token at a time.
class Reader {
public:
    explicit Reader(const QString& line) {
        for (const QChar c : line)
            if (!c.isSpace())
                m_text += c;
    }

    bool atEnd() const { return m_at >= m_text.size(); }
    QChar peek() const { return m_text.at(m_at); }
    QChar take() { return m_text.at(m_at++); }

    // A number with an optional sign; none when there is no digit.
    std::optional<Fraction> number() {
        bool negative = false;
        if (!atEnd() && (peek() == u'-' || peek() == u'+'))
            negative = take() == u'-';
        Wide num = 0;
        Wide den = 1;
        bool digits = false;
        bool point = false;
        while (!atEnd() && (isDigit(peek()) || (peek() == u'.' && !point))) {
            const QChar c = take();
            if (c == u'.') {
                point = true;
                continue;
            }
            digits = true;
            num = plus(times(num, 10), c.unicode() - u'0');
            if (point)
                den = times(den, 10);
        }
        if (!digits)
            return std::nullopt;
        return reduced(negative ? -num : num, den);
    }

private:
    QString m_text;
    qsizetype m_at = 0;
};

Outcome refused(const QString& why) {
    return Outcome{std::nullopt, why};
}

} // namespace

bool isOperator(QChar c) {
    return c == u'+' || c == u'-' || c == u'×' || c == u'*' || c == u'x' || c == u'X' || c == u'÷' ||
           c == u'/';
}

QChar shownOperator(QChar typed) {
    if (typed == u'*' || typed == u'x' || typed == u'X')
        return u'×';
    if (typed == u'/')
        return u'÷';
    return typed;
}

Outcome evaluate(const QString& line) {
    for (const QChar c : line)
        if (!c.isSpace() && !isDigit(c) && c != u'.' && !isOperator(c))
            return refused(StrayCharacter);
    try {
        Reader reader(line);
        std::optional<Fraction> total = reader.number();
        if (!total)
            return refused(Incomplete);
        while (!reader.atEnd()) {
            const QChar op = shownOperator(reader.take());
            if (!isOperator(op))
                return refused(TwoPoints); // the only other character a number stops at
            const std::optional<Fraction> operand = reader.number();
            if (!operand)
                return refused(Incomplete);
            if (op == u'+')
                total = add(*total, *operand);
            else if (op == u'-')
                total = add(*total, {-operand->num, operand->den});
            else if (op == u'×')
                total = multiply(*total, *operand);
            else if (operand->num == 0)
                return refused(DivisionByZero);
            else
                total = multiply(*total, reduced(operand->den, operand->num));
        }
        const Wide cents = roundedCents(*total);
        if (absolute(cents) > Money::MaxCents)
            return refused(TooLarge);
        return Outcome{Money::fromCents(static_cast<std::int64_t>(cents)), {}};
    } catch (const Overflow&) {
        return refused(TooLarge);
    }
}

} // namespace CalculatorArithmetic
