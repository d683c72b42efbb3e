// The one summary row each period operation leaves in the audit trail (starting the books, a
// closing, its reversal): the period before and after, and what else the operation took with it.
// One row, not one per ledger row, so the trail stays readable and the closing stays quick.
#pragma once

#include "audit/AuditTrail.h"
#include "books/AccountingPeriod.h"

namespace PeriodAudit {
// `from` is the zero period when the books had none yet.
void record(Database& db, const QString& action, AccountingPeriod from, AccountingPeriod to,
            const QList<FieldChange>& more = {});
} // namespace PeriodAudit
