// The descriptions the books give their own ledger rows, told apart from bills by them: the opening
// row of a year or of the books' start, and the total row of a closed month.
#pragma once

#include <QString>

namespace LedgerTexts {
inline const QString Opening = QStringLiteral("期初余额");
inline const QString MonthTotal = QStringLiteral("本月合计");
} // namespace LedgerTexts
