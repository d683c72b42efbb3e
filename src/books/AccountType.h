// The two kinds of account the books keep money in: the cash box and bank deposits. The account
// dialog offers them, and the daily report groups its rows by them.
#pragma once

#include <QString>

namespace AccountType {
inline const QString Cash = QStringLiteral("现金");
inline const QString BankDeposit = QStringLiteral("银行存款");
} // namespace AccountType
