#include "reconcile/BankReconciliation.h"

#include "books/AccountingPeriod.h"
#include "books/LedgerBalances.h"
#include "data/AccountingMonth.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/SystemRecord.h"
#include "reconcile/BankAccount.h"
#include "reconcile/ReconcileItems.h"
#include "reconcile/StatementError.h"

namespace {
QString joined(const QString& a, const QString& b) {
    return a.isEmpty() || b.isEmpty() ? a + b : a + QStringLiteral("　") + b;
}

// The books' balance at the end of the day: the ledger's balance carried into the first month
// that is not closed (or the day's month, when that is closed), plus the bills from then on.
// Before the books are started the ledger holds only the opening balances, and every bill counts.
Money booksBalanceOn(Database& db, const QString& account, const QDate& day) {
    const AccountingPeriod current = AccountingPeriod::current(SystemRecord::read(db));
    AccountingPeriod month = AccountingPeriod::containing(day);
    if (current.isValid() && current < month)
        month = current;
    const QDate from =
        current.isValid() ? AccountingMonth::firstDay(month.year, month.month) : QDate(1, 1, 1);
    Statement bills =
        db.prepare(QStringLiteral("SELECT coalesce(sum(coalesce(Fdebi, 0) - coalesce(Fcred, 0)), 0) "
                                  "FROM Trecpaybill WHERE Faccnumb = ? AND Fdate BETWEEN ? AND ?"));
    bills.bindAll({account, from, day});
    bills.step();
    return LedgerBalances::carriedInto(db, month, account).signedBalance() +
           Money::fromCents(bills.integer(0));
}

// The statement's balance at the end of the day: the balance after the day's last line, the one
// whose balance no other line of that day starts from (files list a day's lines either way round).
Money statementBalanceOn(Database& db, const QString& account, const QDate& day) {
    Statement last = db.prepare(QStringLiteral(
        "SELECT Fid, Fdirect, Famount, Fbala FROM Tbankstat WHERE Faccnumb = ? AND Fbala IS NOT NULL AND "
        "Fdate = "
        "(SELECT max(Fdate) FROM Tbankstat WHERE Faccnumb = ? AND Fbala IS NOT NULL AND Fdate <= ?) "
        "ORDER BY coalesce(Ftime, ''), Fid"));
    last.bindAll({account, account, day});
    struct Line {
        Money before;
        Money after;
    };
    QList<Line> lines;
    while (last.step()) {
        const Money amount = Money::fromCents(last.integer(2));
        const Money after = Money::fromCents(last.integer(3));
        lines << Line{after - (last.text(1) == QStringLiteral("收") ? amount : -amount), after};
    }
    if (lines.isEmpty())
        throw StatementError(QStringLiteral("账户“%1”的对账单在 %2 及以前没有余额，请先导入对账单。")
                                 .arg(account, day.toString(Qt::ISODate)));
    for (int i = int(lines.size()) - 1; i >= 0; --i) {
        bool startsAnother = false;
        for (int j = 0; j < lines.size(); ++j)
            startsAnother = startsAnother || (j != i && lines[j].before == lines[i].after);
        if (!startsAnother)
            return lines[i].after;
    }
    return lines.last().after;
}

void readOutstandingLines(Database& db, BankReconciliation& r) {
    Statement st = db.prepare(
        QStringLiteral("SELECT s.Fdate, s.Fserial, s.Fdesc, s.Fname, s.Fdirect, s.Famount FROM Tbankstat s "
                       "WHERE s.Faccnumb = ? AND s.Fdate <= ? AND NOT EXISTS (SELECT 1 FROM Tstatmatch m "
                       "WHERE m.Fstatid = s.Fid "
                       "AND NOT EXISTS (SELECT 1 FROM Tstatmatch o JOIN Trecpaybill b ON b.Fkey = o.Fbillkey "
                       "WHERE o.Fgroup = m.Fgroup AND b.Fdate > ?)) ORDER BY s.Fdate, s.Fid"));
    st.bindAll({r.accountNumber, r.cutOff, r.cutOff});
    while (st.step()) {
        const OutstandingItem item{QDate::fromString(st.text(0), Qt::ISODate), st.text(1),
                                   joined(st.text(2), st.text(3)), Money::fromCents(st.integer(5))};
        (st.text(4) == QStringLiteral("收") ? r.bankReceived : r.bankPaid) << item;
    }
}

void readOutstandingBills(Database& db, BankReconciliation& r, const QDate& from) {
    Statement st = db.prepare(QStringLiteral(
        "SELECT b.Fdate, b.Fnumb, b.Fdesc, b.Fname, b.Ftype, coalesce(b.Fdebi, 0) + coalesce(b.Fcred, 0) "
        "FROM Trecpaybill b WHERE b.Faccnumb = ? AND b.Fdate BETWEEN ? AND ? AND NOT EXISTS "
        "(SELECT 1 FROM Tstatmatch m WHERE m.Fbillkey = b.Fkey AND NOT EXISTS "
        "(SELECT 1 FROM Tstatmatch o JOIN Tbankstat s ON s.Fid = o.Fstatid WHERE o.Fgroup = m.Fgroup "
        "AND s.Fdate > ?)) ORDER BY b.Fdate, b.Fkey"));
    st.bindAll({r.accountNumber, from, r.cutOff, r.cutOff});
    while (st.step()) {
        const OutstandingItem item{QDate::fromString(st.text(0), Qt::ISODate), st.text(1),
                                   joined(st.text(2), st.text(3)), Money::fromCents(st.integer(5))};
        (st.text(4) == QStringLiteral("收款") ? r.booksReceived : r.booksPaid) << item;
    }
}

QStringList itemLines(const QString& label, const QList<OutstandingItem>& items) {
    if (items.isEmpty())
        return {};
    QStringList lines{QStringLiteral("%1（%2 笔）：").arg(label).arg(items.size())};
    for (const OutstandingItem& item : items)
        lines << QStringLiteral("%1\t%2\t%3\t%4")
                     .arg(item.date.toString(Qt::ISODate), item.number, item.text,
                          item.amount.toDisplayString());
    return lines;
}
} // namespace

Money BankReconciliation::total(const QList<OutstandingItem>& items) {
    Money sum;
    for (const OutstandingItem& item : items)
        sum += item.amount;
    return sum;
}

Money BankReconciliation::booksAdjusted() const {
    return booksBalance + total(bankReceived) - total(bankPaid);
}

Money BankReconciliation::statementAdjusted() const {
    return statementBalance + total(booksReceived) - total(booksPaid);
}

QString BankReconciliation::agreement() const {
    return balanced() ? QStringLiteral("两方调节后余额相等。")
                      : QStringLiteral("两方调节后余额不相等，相差 %1。")
                            .arg((booksAdjusted() - statementAdjusted()).toDisplayString());
}

QStringList BankReconciliation::lines() const {
    const auto line = [](const QString& label, Money amount) {
        return QStringLiteral("%1\t%2").arg(label, amount.toDisplayString());
    };
    QStringList out{QStringLiteral("银行存款余额调节表"),
                    QStringLiteral("开户银行：%1　账号：%2　账户：%3 %4　截止日期：%5　单位：元")
                        .arg(bank, bankAccount, accountNumber, accountName, cutOff.toString(Qt::ISODate)),
                    line(QStringLiteral("企业银行存款日记账余额"), booksBalance),
                    line(QStringLiteral("加：银行已收、企业未收"), total(bankReceived)),
                    line(QStringLiteral("减：银行已付、企业未付"), total(bankPaid)),
                    line(QStringLiteral("调节后余额"), booksAdjusted()),
                    line(QStringLiteral("银行对账单余额"), statementBalance),
                    line(QStringLiteral("加：企业已收、银行未收"), total(booksReceived)),
                    line(QStringLiteral("减：企业已付、银行未付"), total(booksPaid)),
                    line(QStringLiteral("调节后余额"), statementAdjusted()),
                    agreement()};
    out << itemLines(QStringLiteral("银行已收、企业未收"), bankReceived)
        << itemLines(QStringLiteral("银行已付、企业未付"), bankPaid)
        << itemLines(QStringLiteral("企业已收、银行未收"), booksReceived)
        << itemLines(QStringLiteral("企业已付、银行未付"), booksPaid);
    return out;
}

BankReconciliation BankReconciliations::build(Database& db, const QString& accountNumber,
                                              const QDate& cutOff) {
    BankReconciliation r;
    r.accountNumber = accountNumber;
    r.cutOff = cutOff;
    const BankAccount account = BankAccount::read(db, accountNumber);
    r.accountName = account.name;
    r.bank = account.bank;
    r.bankAccount = account.bankAccount;
    r.booksBalance = booksBalanceOn(db, accountNumber, cutOff);
    r.statementBalance = statementBalanceOn(db, accountNumber, cutOff);
    readOutstandingLines(db, r);
    readOutstandingBills(db, r, ReconcileItems::firstStatementDay(db, accountNumber));
    return r;
}
