// The database as delivered: every table, the user "SA" with all rights and the initial
// password, and the bill-number prefixes. `tesvor-admin init` and the tests both make it here.
#pragma once

#include "data/StoreAddress.h"

#include <QString>

namespace DeliveredDatabase {
inline const QString FileName = QStringLiteral("tolm_cvDB.mdb");
inline const QString InitialUser = QStringLiteral("SA");
inline const QString InitialPassword = QStringLiteral("482915");
inline const QString ReceiptPrefix = QStringLiteral("SK");
inline const QString PaymentPrefix = QStringLiteral("FK");

// Creates the book in a new file, or in an empty database on a server; refuses (DbOpenError) to
// overwrite an existing one.
void create(const StoreAddress& address);
} // namespace DeliveredDatabase
