#include "ledgers/FundReport.h"

#include "books/LedgerBalances.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "ledgers/BillTotals.h"

namespace {
QVariant amountOrNull(Money amount) {
    return amount.isZero() ? QVariant() : QVariant::fromValue(amount);
}
} // namespace

QStringList FundReport::columns() {
    return {QStringLiteral("Fyea"),     QStringLiteral("Fmon"),     QStringLiteral("Faccnumb"),
            QStringLiteral("Faccname"), QStringLiteral("Fbegamou"), QStringLiteral("Frecamou"),
            QStringLiteral("Fpayamou"), QStringLiteral("Fteramou")};
}

void FundReport::build(Database& db, AccountingPeriod month, AccountingPeriod current) {
    // The carried balances and the month's sums as of one moment.
    Transaction tx(db, TransactionKind::Snapshot);
    db.prepare(QStringLiteral("DELETE FROM Taccbal")).run();

    const bool afterCurrent = current.isValid() && month > current;
    const QHash<QString, StoredBalance> carried =
        LedgerBalances::carriedInto(db, afterCurrent ? current : month);
    const QHash<QString, BillTotal> unclosed =
        afterCurrent ? BillTotals::between(db, current.firstDay(), month.firstDay().addDays(-1))
                     : QHash<QString, BillTotal>();
    const QHash<QString, BillTotal> movements = BillTotals::between(db, month.firstDay(), month.lastDay());

    Statement accounts = db.prepare(QStringLiteral("SELECT Fnumb, Fname FROM Taccount ORDER BY Fkey"));
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO Taccbal (Fyea, Fmon, Faccnumb, Faccname, Fbegamou, "
                                  "Frecamou, Fpayamou, Fteramou) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    while (accounts.step()) {
        const QString number = accounts.text(0);
        const Money opening =
            carried.value(number, StoredBalance::from({})).signedBalance() + unclosed.value(number).net();
        const BillTotal moved = movements.value(number);
        const Money closing = opening + moved.net();
        insert.reset();
        insert
            .bindAll({month.year, month.month, accounts.value(0), accounts.value(1), amountOrNull(opening),
                      amountOrNull(moved.receipts), amountOrNull(moved.payments), amountOrNull(closing)})
            .run();
    }
    tx.commit();
}
