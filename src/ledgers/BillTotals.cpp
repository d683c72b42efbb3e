#include "ledgers/BillTotals.h"

#include "bills/BillKind.h"
#include "data/Database.h"
#include "data/Statement.h"

QHash<QString, BillTotal> BillTotals::between(Database& db, QDate from, QDate to) {
    QHash<QString, BillTotal> totals;
    if (from > to)
        return totals;
    Statement st = db.prepare(QStringLiteral(
        "SELECT a.Fnumb, sum(CASE WHEN b.Ftype = ? THEN b.Fdebi END), sum(CASE WHEN b.Ftype = ? THEN b.Fcred "
        "END) "
        "FROM Taccount a JOIN Trecpaybill b ON b.Faccnumb = a.Fnumb AND b.Fdate BETWEEN ? AND ? "
        "GROUP BY a.Fnumb"));
    st.bindAll({Bills::typeText(BillKind::Receipt), Bills::typeText(BillKind::Payment), from, to});
    while (st.step())
        totals.insert(st.text(0), {Money::fromCents(st.integer(1)), Money::fromCents(st.integer(2))});
    return totals;
}
