// The ways a bill is settled (结算方式), as the file allows them. A settlement's number (a cheque's
// serial, a wire's reference) is what matching a bank statement to the books leans on first.
#pragma once

#include <QStringList>

namespace Settlement {
// In the order the entry dialog offers them.
const QStringList& ways();
// Whether `text` is empty (not given) or one of the ways.
bool isKnown(const QString& text);
} // namespace Settlement
