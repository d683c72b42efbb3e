// A delivered database with a bank account "1002" and a cash account "1001", and a book of 25
// cheques bought for the bank account; the cheques' states read back as one line each.
#pragma once

#include "support/TempDatabase.h"

#include <QDate>
#include <QStringList>

namespace ChequeBook {
inline const QString Bank = QStringLiteral("1002");
inline const QString Cash = QStringLiteral("1001");
inline const QDate Bought(2024, 5, 2);
// The accounts, and with `kind` a book of 10203301..10203325 bought on Bought.
void setUp(const TempDatabase& t, const QString& kind = QStringLiteral("转账支票"));
// The state of the cheque, "-" when it is not in the register.
QString state(const TempDatabase& t, const QString& serial);
// "serial state billnumber" of every cheque that is not blank, by serial.
QStringList used(const TempDatabase& t);
} // namespace ChequeBook
