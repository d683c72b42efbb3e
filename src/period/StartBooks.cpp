#include "period/StartBooks.h"

#include "bills/BillBin.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "period/BooksState.h"
#include "period/OpeningRowGuard.h"
#include "period/PeriodAudit.h"

#include <stdexcept>

Verdict StartBooks::check(Database& db) {
    if (BooksState::read(db).started)
        return Refusal{AlreadyStarted, {}};
    // A missing or reset system record must not let the closed months become opening rows.
    if (OpeningRowGuard::startedRows(db) > 0)
        return Refusal{LedgerStarted, {}};
    return std::nullopt;
}

int StartBooks::billCount(Database& db) {
    Statement st = db.prepare(QStringLiteral("SELECT count(*) FROM Trecpaybill"));
    st.step();
    return int(st.integer(0));
}

QString StartBooks::deleteBillsQuestion(int count) {
    return QStringLiteral("系统提示：启用将删除现有的%1张收付款单据，真的要启用吗？").arg(count);
}

Verdict StartBooks::start(Database& db, AccountingPeriod first, int agreedBills) {
    if (!first.isValid())
        throw std::invalid_argument("no accounting period to start the books with");
    Transaction tx(db);
    db.lock(SeatLock::BooksExclusive);
    if (Verdict refusal = check(db))
        return refusal;
    if (billCount(db) != agreedBills)
        return Refusal{BillsChanged, {}};
    // Before the start the ledger holds only the entered opening balances.
    db.prepare(QStringLiteral("UPDATE Taccdet SET Fyea = ?, Fmon = ?, Fday = NULL, Fisbeg = 1"))
        .bindAll({first.year, first.openingRowMonth()})
        .run();
    // Every match holds a bill, and every bill goes: a match left behind would tick off a
    // statement line against nothing.
    db.prepare(QStringLiteral("DELETE FROM Tstatmatch")).run();
    db.prepare(QStringLiteral("DELETE FROM Trecpaybill")).run();
    // A binned bill belongs to the books being replaced: restored later, it would land in a month
    // the new books never opened.
    BillBin::empty(db);
    BooksState::recordStart(db, first);
    PeriodAudit::record(db, AuditActions::StartBooks, {}, first,
                        agreedBills > 0 ? QList<FieldChange>{{QStringLiteral("删除的单据"), QString(),
                                                              QStringLiteral("%1 张").arg(agreedBills)}}
                                        : QList<FieldChange>{});
    tx.commit();
    return std::nullopt;
}
