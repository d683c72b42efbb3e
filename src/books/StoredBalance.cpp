/*
 * Converts a signed balance into its stored direction and amount, and back again.
 */
#include "books/StoredBalance.h"

StoredBalance StoredBalance::from(Money balance) {
    if (balance.isZero())
        return {QStringLiteral("平"), std::nullopt};
    if (balance.isNegative())
        return {QStringLiteral("贷"), balance.abs()};
    return {QStringLiteral("借"), balance};
}

Money StoredBalance::signedBalance() const {
    if (!amount)
        return {};
    // Any direction other than "贷" reads back as positive.
    return direction == QStringLiteral("贷") ? -*amount : *amount;
}
