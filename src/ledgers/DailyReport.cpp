#include "ledgers/DailyReport.h"

#include "books/AccountType.h"
#include "books/LedgerBalances.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "ledgers/BillTotals.h"

namespace {
QVariant amountOrNull(Money amount) {
    return amount.isZero() ? QVariant() : QVariant::fromValue(amount);
}

QVariant countOrNull(int count) {
    return count == 0 ? QVariant() : QVariant(count);
}

bool isClosed(AccountingPeriod month, AccountingPeriod current) {
    return current.isValid() && month < current;
}

// The bill rows a closed month's ledger holds for the days `from` to `to` of that month, summed and
// counted per account as BillTotals does for the bills themselves. Opening and total rows have no day.
QHash<QString, BillTotal> ledgerTotals(Database& db, AccountingPeriod month, int from, int to) {
    QHash<QString, BillTotal> totals;
    if (from > to)
        return totals;
    Statement st = db.prepare(QStringLiteral(
        "SELECT Faccnumb, sum(Fdebi), sum(Fcred), count(Fdebi), count(Fcred) FROM Taccdet "
        "WHERE Fyea = ? AND Fmon = ? AND Fday BETWEEN ? AND ? AND Fisbeg = 0 GROUP BY Faccnumb"));
    st.bindAll({month.year, month.month, from, to});
    while (st.step())
        totals.insert(st.text(0), {Money::fromCents(st.integer(1)), Money::fromCents(st.integer(2)),
                                   int(st.integer(3)), int(st.integer(4))});
    return totals;
}

QHash<QString, BillTotal> totalsOfDay(Database& db, QDate day, AccountingPeriod current) {
    const AccountingPeriod month = AccountingPeriod::containing(day);
    if (isClosed(month, current))
        return ledgerTotals(db, month, day.day(), day.day());
    return BillTotals::between(db, day, day);
}

void addTo(DailyReportRow& sum, const DailyReportRow& row) {
    sum.opening += row.opening;
    sum.receipts += row.receipts;
    sum.receiptCount += row.receiptCount;
    sum.payments += row.payments;
    sum.paymentCount += row.paymentCount;
    sum.closing += row.closing;
}
} // namespace

QString DailyReportRow::warning() const {
    if (kind != Kind::Account || group != AccountType::Cash)
        return {};
    if (closing.isNegative())
        return QStringLiteral("库存现金为负数：%1").arg(closing.toDisplayString());
    if (cashLimit && closing > *cashLimit)
        return QStringLiteral("库存现金 %1 超过限额 %2")
            .arg(closing.toDisplayString(), cashLimit->toDisplayString());
    return {};
}

QStringList DailyReport::columns() {
    return {QStringLiteral("Faccnumb"),  QStringLiteral("Faccname"),  QStringLiteral("Fbegamou"),
            QStringLiteral("Frecamou"),  QStringLiteral("Freccount"), QStringLiteral("Fpayamou"),
            QStringLiteral("Fpaycount"), QStringLiteral("Fteramou"),  QStringLiteral("Fwarn")};
}

QHash<QString, Money> DailyReport::balancesBefore(Database& db, QDate day, AccountingPeriod current) {
    const AccountingPeriod month = AccountingPeriod::containing(day);
    const bool closed = isClosed(month, current);
    // An open day starts from what the ledger carries into the current period (into the day's own
    // month before the books are started), then adds the bills not closed yet.
    const AccountingPeriod from = closed || !current.isValid() ? month : current;
    const QHash<QString, StoredBalance> carried = LedgerBalances::carriedInto(db, from);
    const QHash<QString, BillTotal> moved = closed
                                                ? ledgerTotals(db, month, 1, day.day() - 1)
                                                : BillTotals::between(db, from.firstDay(), day.addDays(-1));
    QHash<QString, Money> balances;
    Statement accounts = db.prepare(QStringLiteral("SELECT Fnumb FROM Taccount"));
    while (accounts.step()) {
        const QString number = accounts.text(0);
        balances.insert(number, carried.value(number, StoredBalance::from({})).signedBalance() +
                                    moved.value(number).net());
    }
    return balances;
}

QList<DailyReportRow> DailyReport::rows(Database& db, QDate day, AccountingPeriod current, bool hideIdle) {
    const QHash<QString, Money> opening = balancesBefore(db, day, current);
    const QHash<QString, BillTotal> moved = totalsOfDay(db, day, current);

    QList<DailyReportRow> result;
    DailyReportRow total;
    total.kind = DailyReportRow::Kind::Total;
    total.name = TotalName;
    for (const QString& group : {AccountType::Cash, AccountType::BankDeposit}) {
        DailyReportRow subtotal;
        subtotal.kind = DailyReportRow::Kind::Subtotal;
        subtotal.group = group;
        subtotal.name = group + QStringLiteral("小计");
        // An account of no recorded type holds no cash, so it counts among the bank deposits.
        Statement accounts = db.prepare(
            QStringLiteral("SELECT Fnumb, Fname, Flimit FROM Taccount WHERE (coalesce(Ftype, '') = ?1) = ?2 "
                           "ORDER BY Fnumb"));
        accounts.bindAll({AccountType::Cash, group == AccountType::Cash});
        while (accounts.step()) {
            DailyReportRow row;
            row.group = group;
            row.number = accounts.text(0);
            row.name = accounts.text(1);
            row.opening = opening.value(row.number);
            const BillTotal day = moved.value(row.number);
            row.receipts = day.receipts;
            row.receiptCount = day.receiptCount;
            row.payments = day.payments;
            row.paymentCount = day.paymentCount;
            row.closing = row.opening + day.net();
            if (!accounts.isNull(2))
                row.cashLimit = Money::fromCents(accounts.integer(2));
            addTo(subtotal, row);
            if (!hideIdle || row.moved())
                result << row;
        }
        addTo(total, subtotal);
        result << subtotal;
    }
    result << total;
    return result;
}

void DailyReport::build(Database& db, QDate day, AccountingPeriod current, bool hideIdle) {
    // Each day's opening balance and movements as of one moment.
    Transaction tx(db, TransactionKind::Snapshot);
    const QList<DailyReportRow> report = rows(db, day, current, hideIdle);
    db.prepare(QStringLiteral("DELETE FROM Tdaybal")).run();
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Tdaybal (Fdate, Fkind, Facctype, Faccnumb, Faccname, Fbegamou, Frecamou, "
        "Freccount, Fpayamou, Fpaycount, Fteramou, Fwarn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const DailyReportRow& row : report) {
        const QString warning = row.warning();
        insert.reset();
        insert
            .bindAll({day, int(row.kind), row.group.isEmpty() ? QVariant() : QVariant(row.group),
                      row.number.isEmpty() ? QVariant() : QVariant(row.number), row.name,
                      amountOrNull(row.opening), amountOrNull(row.receipts), countOrNull(row.receiptCount),
                      amountOrNull(row.payments), countOrNull(row.paymentCount), amountOrNull(row.closing),
                      warning.isEmpty() ? QVariant() : QVariant(warning)})
            .run();
    }
    tx.commit();
}
