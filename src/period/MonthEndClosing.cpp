#include "period/MonthEndClosing.h"

#include "bills/BillBin.h"
#include "books/LedgerBalances.h"
#include "books/LedgerTexts.h"
#include "books/PeriodBill.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "period/BooksState.h"
#include "period/PeriodAudit.h"

namespace {

// Where an account stands after its month: what its last ledger row of the year stores.
struct AccountEnd {
    QString number;
    QString name;
    StoredBalance balance;
};

// Rows that an earlier closing of this month left (the month can be closed again after a
// reversal) and the next year's opening rows of an earlier December closing. Opening rows stay;
// a bill row without a description is not one.
void removeEarlierClosing(Database& db, AccountingPeriod period) {
    db.prepare(QStringLiteral("DELETE FROM Taccdet WHERE Fyea > ?")).bind(1, period.year).run();
    db.prepare(QStringLiteral("DELETE FROM Taccdet WHERE Fyea = ? AND Fmon >= ? "
                              "AND (Fdesc IS NULL OR Fdesc <> ?)"))
        .bindAll({period.year, period.month, LedgerTexts::Opening})
        .run();
}

LedgerRow monthTotal(const AccountEnd& account, AccountingPeriod period, std::optional<Money> debits,
                     std::optional<Money> credits) {
    LedgerRow row;
    row.accountNumber = account.number;
    row.accountName = account.name;
    row.year = period.year;
    row.month = period.month;
    row.description = LedgerTexts::MonthTotal;
    row.debit = debits;
    row.credit = credits;
    row.balance = account.balance;
    return row;
}

LedgerRow yearOpening(const AccountEnd& account, int year) {
    LedgerRow row;
    row.accountNumber = account.number;
    row.accountName = account.name;
    row.year = year;
    row.month = 1;
    row.description = LedgerTexts::Opening;
    row.balance = account.balance;
    row.opening = true;
    return row;
}

void addTo(std::optional<Money>& sum, const std::optional<Money>& amount) {
    if (amount)
        sum = sum.value_or(Money()) + *amount;
}

// Writes the bill rows and month totals of every account; returns where each account ends.
QList<AccountEnd> writeMonth(Database& db, AccountingPeriod period, LedgerRowWriter& writer,
                             ClosingProgress& progress) {
    const QHash<QString, StoredBalance> carried = LedgerBalances::carriedInto(db, period);
    Statement accounts = db.prepare(QStringLiteral("SELECT Fkey, Fnumb, Fname FROM Taccount ORDER BY Fkey"));
    Statement bills =
        db.prepare(QStringLiteral("SELECT a.Fkey, %1 FROM Taccount a "
                                  "JOIN Trecpaybill b ON b.Faccnumb = a.Fnumb "
                                  "WHERE b.Fdate BETWEEN ? AND ? ORDER BY a.Fkey, b.Fdate, b.Fkey")
                       .arg(PeriodBill::columns(QStringLiteral("b"))));
    bills.bindAll({period.firstDay(), period.lastDay()});
    bool billAhead = bills.step();

    QList<AccountEnd> ends;
    while (accounts.step()) {
        const qint64 key = accounts.integer(0);
        AccountEnd end{accounts.text(1), accounts.text(2),
                       carried.value(accounts.text(1), StoredBalance::from({}))};
        Money balance = end.balance.signedBalance();
        std::optional<Money> debits;
        std::optional<Money> credits;
        for (; billAhead && bills.integer(0) == key; billAhead = bills.step()) {
            const PeriodBill bill = PeriodBill::read(bills, 1);
            balance += bill.movement();
            end.balance = StoredBalance::from(balance);
            writer.write(bill.ledgerRow(end.balance));
            addTo(bill.isReceipt() ? debits : credits, bill.amount());
        }
        if (debits || credits)
            writer.write(monthTotal(end, period, debits, credits));
        ends << end;
        progress.step();
    }
    return ends;
}

} // namespace

Verdict MonthEndClosing::close(Database& db, AccountingPeriod period, const ClosingProgress::Report& report) {
    ClosingProgress progress(report);
    Transaction tx(db);
    // A seat's bill save in flight lands first and is closed with the month; one after waits and
    // then finds the month closed.
    db.lock(SeatLock::BooksExclusive);
    if (Verdict refusal = BooksState::read(db).requireCurrent(period, NotStarted))
        return refusal;
    removeEarlierClosing(db, period);
    LedgerRowWriter writer(db, LedgerTable::Ledger);
    const QList<AccountEnd> ends = writeMonth(db, period, writer, progress);
    if (period.month == 12) {
        for (const AccountEnd& end : ends) {
            if (end.balance.amount)
                writer.write(yearOpening(end, period.year + 1));
            progress.step();
        }
    }
    BillBin::emptyMonth(db, period);
    BooksState::moveCurrent(db, period.next());
    PeriodAudit::record(db, AuditActions::Closing, period, period.next());
    tx.commit();
    progress.moveTo(ClosingProgress::Maximum);
    return std::nullopt;
}
