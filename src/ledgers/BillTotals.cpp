#include "ledgers/BillTotals.h"

#include "books/BillKind.h"
#include "data/Database.h"
#include "data/Statement.h"

QHash<QString, BillTotal> BillTotals::between(Database& db, QDate from, QDate to) {
    QHash<QString, BillTotal> totals;
    if (from > to)
        return totals;
    // Each kind summed from its own side of the row; the type texts are bound (?1 receipt, ?2
    // payment), the column comes from the rule.
    const auto sumOf = [](BillKind kind, int typeParameter) {
        return QStringLiteral(
                   "sum(CASE WHEN b.Ftype = ?%1 THEN b.%2 END), count(CASE WHEN b.Ftype = ?%1 THEN 1 END)")
            .arg(QString::number(typeParameter), Bills::amountField(kind));
    };
    Statement st = db.prepare(QStringLiteral("SELECT a.Fnumb, %1, %2 "
                                             "FROM Taccount a JOIN Trecpaybill b ON b.Faccnumb = a.Fnumb "
                                             "AND b.Fdate BETWEEN ?3 AND ?4 GROUP BY a.Fnumb")
                                  .arg(sumOf(BillKind::Receipt, 1), sumOf(BillKind::Payment, 2)));
    st.bindAll({Bills::typeText(BillKind::Receipt), Bills::typeText(BillKind::Payment), from, to});
    while (st.step())
        totals.insert(st.text(0), {Money::fromCents(st.integer(1)), Money::fromCents(st.integer(3)),
                                   int(st.integer(2)), int(st.integer(4))});
    return totals;
}
