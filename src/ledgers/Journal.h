// The journal ("日记账") of one account over a range of months: the stored history of the closed
// months as the closing wrote it and, when the range reaches the current period, the current
// period's bills with a running balance. Built into the work table Ttemaccdet in one
// transaction, for the journal window and for `tesvor-admin journal` alike.
#pragma once

#include "ledgers/JournalRequest.h"

#include <QStringList>

class Database;

namespace Journal {
// The journal's dataset, and the name its template sees it by.
inline const QString DatasetName = QStringLiteral("Ttempaccdet");
inline const QString ReportName = QStringLiteral("日记账");
inline const QString TemplateFile = QStringLiteral("accdet.apt");
// Heads the rows when the range holds no stored row to continue from.
inline const QString BroughtForward = QStringLiteral("上期结转");

// The grid's columns, in order.
QStringList columns();
// The caption of the window's account box: "当前账户:1001/现金".
QString caption(const JournalRequest& request);

// Whether the current period's bills belong to the journal: the year is later than the current
// one, or it is the current year and the range ends in the current month or later.
bool reachesCurrentPeriod(const JournalRequest& request, AccountingPeriod current);

// Empties Ttemaccdet and fills it for the (checked) request; `current` is the signed-in period.
// When the range reaches the current period but holds no stored row of the account, the
// running balance starts from the balance the ledger carries into the current period, shown as
// a brought-forward row, instead of from zero.
void build(Database& db, const JournalRequest& request, AccountingPeriod current);
} // namespace Journal
