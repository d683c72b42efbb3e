// How a ledger balance is stored: a direction and an amount. "平" with no amount for zero,
// "借" with the balance when positive, "贷" with its absolute value when negative.
#pragma once

#include "data/Money.h"

#include <QString>

#include <optional>

struct StoredBalance {
    QString direction;           // "借", "贷" or "平"
    std::optional<Money> amount; // empty when the direction is "平"

    static StoredBalance from(Money balance);
    // Read back: 0 when there is no amount, −amount for "贷", +amount otherwise.
    Money signedBalance() const;

    friend bool operator==(const StoredBalance&, const StoredBalance&) = default;
};
