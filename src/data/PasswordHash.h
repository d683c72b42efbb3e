// Passwords are kept as Argon2id hashes, never as typed. The check stays exact: letter case and
// every character count.
#pragma once

#include <QString>

namespace PasswordHash {
QString hash(const QString& password);
bool verify(const QString& storedHash, const QString& password);
} // namespace PasswordHash
