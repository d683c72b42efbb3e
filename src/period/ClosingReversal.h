// Closing reversal ("撤消结账"): the period goes back one month and the ledger rows its closing
// wrote are removed (after a reversed December also the next year's opening rows), in one
// transaction. Refused from the first period, and whenever it would delete an opening row that
// the closing did not carry over: nothing could restore it.
#pragma once

#include "books/AccountingPeriod.h"
#include "data/Refusal.h"
#include "period/ClosingProgress.h"

class Database;

namespace ClosingReversal {
inline const QString Question = QStringLiteral("系统提示：真的要撤消结账吗？");
inline const QString Done = QStringLiteral("系统提示：撤消结账成功，请重新开启本系统！");
inline const QString NotStarted = QStringLiteral("系统提示：系统尚未启用，不能撤消结账！");
inline const QString FirstPeriod = QStringLiteral("系统提示：当前已是第一个会计期间，不能撤消结账！");
inline const QString WouldDeleteOpening = QStringLiteral("系统提示：撤消结账会删除期初余额，不能撤消结账！");

// Takes `period`, which must still be the books' current period, back to the month before.
Verdict reverse(Database& db, AccountingPeriod period, const ClosingProgress::Report& progress = {});
} // namespace ClosingReversal
