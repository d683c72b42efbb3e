#include "ledgers/BillTotals.h"

#include "books/BillKind.h"
#include "data/Database.h"
#include "data/Statement.h"

QHash<QString, BillTotal> BillTotals::between(Database& db, QDate from, QDate to) {
    QHash<QString, BillTotal> totals;
    if (from > to)
        return totals;
    // Each kind summed from its own side of the row; the type text is bound, the column comes from the rule.
    const auto sumOf = [](BillKind kind) {
        return QStringLiteral("sum(CASE WHEN b.Ftype = ? THEN b.%1 END)").arg(Bills::amountField(kind));
    };
    Statement st = db.prepare(QStringLiteral("SELECT a.Fnumb, %1, %2 "
                                             "FROM Taccount a JOIN Trecpaybill b ON b.Faccnumb = a.Fnumb "
                                             "AND b.Fdate BETWEEN ? AND ? GROUP BY a.Fnumb")
                                  .arg(sumOf(BillKind::Receipt), sumOf(BillKind::Payment)));
    st.bindAll({Bills::typeText(BillKind::Receipt), Bills::typeText(BillKind::Payment), from, to});
    while (st.step())
        totals.insert(st.text(0), {Money::fromCents(st.integer(1)), Money::fromCents(st.integer(2))});
    return totals;
}
