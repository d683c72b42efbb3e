// The bank accounts a cheque book can be bought for, and the register filtered by, as number and
// name in number order.
#pragma once

#include <QList>
#include <QString>

#include <utility>

class Database;

namespace ChequeAccounts {
QList<std::pair<QString, QString>> bankAccounts(Database& db);
} // namespace ChequeAccounts
