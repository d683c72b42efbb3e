/*
 * Finds the balance each account carries into a month. `carryingRow` builds a subquery picking one
 * Taccdet row per account, and `storedBalanceAt` reads that row's direction and amount.
 */
#include "books/LedgerBalances.h"

#include "books/LedgerRow.h"
#include "data/Database.h"

namespace {
// The Fid of the row that carries account `accountExpression`'s balance into the month whose
// year and month are the statement's parameters ?1 and ?2.
QString carryingRow(const QString& accountExpression, AccountingPeriod month) {
    // January takes the opening row (Fisbeg = 1) of month 1 of that year, the lowest Fid if there
    // are several.
    if (month.month == 1)
        return QStringLiteral("SELECT Fid FROM Taccdet WHERE Faccnumb = %1 AND Fyea = ?1 AND Fmon = ?2 "
                              "AND Fisbeg = 1 ORDER BY Fid LIMIT 1")
            .arg(accountExpression);
    // Other months take the latest earlier row of the same year, comparing month first and then
    // Fid. For {2024,4}, the highest-Fid row of the latest month among 1–3 wins.
    return QStringLiteral("SELECT Fid FROM Taccdet WHERE Faccnumb = %1 AND Fyea = ?1 AND Fmon < ?2 "
                          "ORDER BY Fmon DESC, Fid DESC LIMIT 1")
        .arg(accountExpression);
}
} // namespace

QHash<QString, StoredBalance> LedgerBalances::carriedInto(Database& db, AccountingPeriod month) {
    // An inner join, so accounts with no carrying row are absent from the hash rather than mapped
    // to zero.
    Statement st = db.prepare(QStringLiteral("SELECT a.Fnumb, d.Fdebicred, d.Fbala FROM Taccount a "
                                             "JOIN Taccdet d ON d.Fid = (%1)")
                                  .arg(carryingRow(QStringLiteral("a.Fnumb"), month)));
    // ?1 and ?2 are bound once and reused by the subquery for every account.
    st.bindAll({month.year, month.month});
    QHash<QString, StoredBalance> balances;
    while (st.step())
        balances.insert(st.text(0), storedBalanceAt(st, 1, 2));
    return balances;
}

StoredBalance LedgerBalances::carriedInto(Database& db, AccountingPeriod month,
                                          const QString& accountNumber) {
    Statement st = db.prepare(QStringLiteral("SELECT Fdebicred, Fbala FROM Taccdet WHERE Fid = (%1)")
                                  .arg(carryingRow(QStringLiteral("?3"), month)));
    st.bindAll({month.year, month.month, accountNumber});
    // With no carrying row, the balance is built from a zero `Money`.
    return st.step() ? storedBalanceAt(st, 0, 1) : StoredBalance::from(Money());
}
