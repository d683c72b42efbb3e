// Month-end closing ("月未结账"): the current period's bills go into the ledger detail, account by
// account, with the running balance after each bill and one month total per account that had
// bills; after December each non-zero balance becomes an opening row of the next year; the
// period advances; the recycle bin's bills of the month are ended with it. All of it in one transaction: a
// failure or a killed program changes nothing.
#pragma once

#include "books/AccountingPeriod.h"
#include "data/Refusal.h"
#include "period/ClosingProgress.h"

class Database;

namespace MonthEndClosing {
inline const QString Question = QStringLiteral("系统提示：真的要进行月未结账吗？");
inline const QString Done = QStringLiteral("系统提示：结账成功，请重新运行本系统！");
inline const QString NotStarted = QStringLiteral("系统提示：系统尚未启用，不能结账！");

// Closes `period`, which must still be the books' current period. Reads the period's bills
// once, in the order of the account table and, per account, by date and entry order. Reports
// the bar's position as it goes, the maximum once committed.
Verdict close(Database& db, AccountingPeriod period, const ClosingProgress::Report& progress = {});
} // namespace MonthEndClosing
