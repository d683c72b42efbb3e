#include "bills/BillQueries.h"

// Bills of one day keep the order they were entered in, as the journal and the closing take them.
BillQuery BillQueries::none() {
    return {QStringLiteral("SELECT * FROM Trecpaybill WHERE Faccnumb IS NULL"), {}};
}

BillQuery BillQueries::fromPeriodStart(BillKind kind, const QString& account, const QDate& periodStart) {
    // Before the books are started there is no period yet, and bills of any date may be revised.
    if (periodStart.isNull())
        return {
            QStringLiteral("SELECT * FROM Trecpaybill WHERE Faccnumb = ? AND Ftype = ? ORDER BY Fdate, Fkey"),
            {account, Bills::typeText(kind)}};
    return {QStringLiteral("SELECT * FROM Trecpaybill WHERE Faccnumb = ? AND Ftype = ? AND Fdate >= ? "
                           "ORDER BY Fdate, Fkey"),
            {account, Bills::typeText(kind), periodStart}};
}

BillQuery BillQueries::onDay(BillKind kind, const QString& account, const QDate& day) {
    return {QStringLiteral(
                "SELECT * FROM Trecpaybill WHERE Faccnumb = ? AND Ftype = ? AND Fdate = ? ORDER BY Fkey"),
            {account, Bills::typeText(kind), day}};
}
