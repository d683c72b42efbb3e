// The arithmetic of the amount boxes' drop-down calculator: a line such as "12.50+3×4" worked out
// from left to right, as a desk calculator works it (12.50 + 3 × 4 is 62.00, not 24.50), exactly:
// every step is an exact fraction, and only the result is rounded, half away from zero, to cents.
#pragma once

#include "data/Money.h"

#include <QString>

#include <optional>

namespace CalculatorArithmetic {

inline const QString Incomplete = QStringLiteral("系统提示：算式不完整！");
inline const QString DivisionByZero = QStringLiteral("系统提示：除数不能为零！");
inline const QString TooLarge = QStringLiteral("系统提示：计算结果超出金额范围！");
inline const QString TwoPoints = QStringLiteral("系统提示：一个数只能有一个小数点！");
inline const QString StrayCharacter = QStringLiteral("系统提示：算式只能由数字、小数点和 + - × ÷ 组成！");

struct Outcome {
    std::optional<Money> result;
    QString refusal; // one of the texts above when there is no result
};

// Numbers may carry a sign ("-50", "5×-2") and decimals ("0.125"); the operators are + and -, ×
// (also * or x) and ÷ (also /); blanks are ignored. An empty line, a lone sign or point, or a line
// ending in an operator is Incomplete.
Outcome evaluate(const QString& line);

// The character a key types into the line: "*" shows as "×" and "/" as "÷"; others unchanged.
QChar shownOperator(QChar typed);
bool isOperator(QChar c);

} // namespace CalculatorArithmetic
