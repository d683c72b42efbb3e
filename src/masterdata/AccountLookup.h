// Finding an account by its number, as the boxes that take an account number do when the focus
// leaves them.
#pragma once

#include <QString>

class Database;

namespace AccountLookup {
// The account's name; empty when no account has the number.
QString nameOf(Database& db, const QString& number);
} // namespace AccountLookup
