// Starting the books ("启用"): the entered opening balances become the opening rows of the first
// period, every bill is deleted and the system record gets its first period, all in one
// transaction. The caller asks before bills are deleted, naming how many; the start deletes no
// other number of bills than the one agreed to.
#pragma once

#include "books/AccountingPeriod.h"
#include "data/Refusal.h"

class Database;

namespace StartBooks {
inline const QString Done = QStringLiteral("系统提示：系统初始化成功，请重启本系统！");
inline const QString AlreadyStarted = QStringLiteral("系统提示：系统已经启用，不能再次启用！");
inline const QString LedgerStarted = QStringLiteral("系统提示：账簿中已有记账记录，不能启用！");
inline const QString BillsChanged = QStringLiteral("系统提示：收付款单据已经改变，请重新启用！");

// Refused when the books are started already, by the system record or by a ledger that holds more
// than the opening balances entered before the start: a second start would re-date the whole
// ledger as opening rows. The caller checks this before it asks anything.
Verdict check(Database& db);
// How many bills the start would delete.
int billCount(Database& db);
// The question to ask when billCount() is not 0.
QString deleteBillsQuestion(int count);

// Starts the books with `first` (a valid period) as the first accounting period, deleting the
// `agreedBills` bills the user agreed to; refused by check(), again inside the transaction, and
// when the bills are no longer that many, with nothing changed.
Verdict start(Database& db, AccountingPeriod first, int agreedBills = 0);
} // namespace StartBooks
