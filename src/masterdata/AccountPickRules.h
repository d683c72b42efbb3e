// The account pick's rules apart from its dialog: the name shown for a typed number, and the
// checks of "确定" in their order.
#pragma once

#include "data/Refusal.h"

class Database;

namespace AccountPickRules {
// The name of the account with exactly this number; empty when no account has it.
QString nameOf(Database& db, const QString& number);
// Whether an account has exactly this number (its name may still be empty).
bool exists(Database& db, const QString& number);
// Both boxes must hold text; a refusal focuses the number box.
Verdict confirm(const QString& number, const QString& name);
} // namespace AccountPickRules
