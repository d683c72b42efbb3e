#include "ledgers/Journal.h"

#include "books/LedgerBalances.h"
#include "books/PeriodBill.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"

namespace {
const QString CopiedColumns = QStringLiteral(
    "Faccnumb, Faccname, Fyea, Fmon, Fday, Fnumb, Fvouc, Fdesc, Fdebi, Fcred, Fdebicred, Fbala, Fname");

// Copies the stored rows of the range; returns how many.
int copyHistory(Database& db, const JournalRequest& request) {
    db.prepare(QStringLiteral("INSERT INTO Ttemaccdet (%1) SELECT %1 FROM Taccdet "
                              "WHERE Fyea = ? AND Fmon BETWEEN ? AND ? AND Faccnumb = ? "
                              "ORDER BY Faccnumb, Fyea, Fmon, Fid")
                   .arg(CopiedColumns))
        .bindAll({request.year, request.startMonth, request.endMonth, request.accountNumber})
        .run();
    return db.changes();
}

StoredBalance lastCopiedBalance(Database& db) {
    Statement st = db.prepare(QStringLiteral("SELECT Fdebicred, Fbala FROM Ttemaccdet ORDER BY Faccnumb "
                                             "DESC, Fyea DESC, Fmon DESC, Fid DESC LIMIT 1"));
    st.step();
    return storedBalanceAt(st, 0, 1);
}

LedgerRow broughtForward(const JournalRequest& request, AccountingPeriod current,
                         const StoredBalance& balance) {
    LedgerRow row;
    row.accountNumber = request.accountNumber;
    row.accountName = request.accountName;
    row.year = current.year;
    row.month = current.month;
    row.description = Journal::BroughtForward;
    row.balance = balance;
    return row;
}

void appendCurrentBills(Database& db, const JournalRequest& request, AccountingPeriod current, int copied) {
    LedgerRowWriter writer(db, LedgerTable::Journal);
    StoredBalance start;
    if (copied > 0) {
        start = lastCopiedBalance(db);
    } else {
        start = LedgerBalances::carriedInto(db, current, request.accountNumber);
        writer.write(broughtForward(request, current, start));
    }
    Money balance = start.signedBalance();
    Statement bills = db.prepare(QStringLiteral("SELECT %1 FROM Trecpaybill b WHERE b.Faccnumb = ? "
                                                "AND b.Fdate BETWEEN ? AND ? ORDER BY b.Fdate, b.Fkey")
                                     .arg(PeriodBill::columns(QStringLiteral("b"))));
    bills.bindAll({request.accountNumber, current.firstDay(), current.lastDay()});
    while (bills.step()) {
        const PeriodBill bill = PeriodBill::read(bills, 0);
        balance += bill.movement();
        writer.write(bill.ledgerRow(StoredBalance::from(balance)));
    }
}
} // namespace

QStringList Journal::columns() {
    return {QStringLiteral("Fyea"),  QStringLiteral("Fmon"),  QStringLiteral("Fday"),
            QStringLiteral("Fnumb"), QStringLiteral("Fvouc"), QStringLiteral("Fdesc"),
            QStringLiteral("Fdebi"), QStringLiteral("Fcred"), QStringLiteral("Fdebicred"),
            QStringLiteral("Fbala"), QStringLiteral("Fname")};
}

QString Journal::caption(const JournalRequest& request) {
    return QStringLiteral("当前账户:") + request.accountNumber + u'/' + request.accountName;
}

bool Journal::reachesCurrentPeriod(const JournalRequest& request, AccountingPeriod current) {
    if (!current.isValid())
        return false;
    return request.year > current.year || (request.year == current.year && request.endMonth >= current.month);
}

void Journal::build(Database& db, const JournalRequest& request, AccountingPeriod current) {
    // The history and the current bills as of one moment, however many seats save meanwhile.
    Transaction tx(db, TransactionKind::Snapshot);
    db.prepare(QStringLiteral("DELETE FROM Ttemaccdet")).run();
    const int copied = copyHistory(db, request);
    if (reachesCurrentPeriod(request, current))
        appendCurrentBills(db, request, current, copied);
    tx.commit();
}
