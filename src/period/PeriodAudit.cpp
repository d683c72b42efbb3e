#include "period/PeriodAudit.h"

namespace {
QString periodText(AccountingPeriod period) {
    return QStringLiteral("%1年%2月").arg(period.year).arg(period.month);
}
} // namespace

void PeriodAudit::record(Database& db, const QString& action, AccountingPeriod from, AccountingPeriod to,
                         const QList<FieldChange>& more) {
    QList<FieldChange> changes{
        {QStringLiteral("会计期间"), from.isValid() ? periodText(from) : QString(), periodText(to)}};
    changes << more;
    AuditTrail::record(db, QStringLiteral("Tsystem"), periodText(to), action, changes);
}
