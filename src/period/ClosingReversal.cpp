/*
 * Reverses a closing in one transaction under the exclusive books lock: every check that can
 * refuse runs before any delete, then the closed month's ledger rows go, the current period moves
 * back and an audit row is written, with progress reported at fixed points.
 */
#include "period/ClosingReversal.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "period/BooksState.h"
#include "period/OpeningRowGuard.h"
#include "period/PeriodAudit.h"

Verdict ClosingReversal::reverse(Database& db, AccountingPeriod period,
                                 const ClosingProgress::Report& report) {
    ClosingProgress progress(report);
    Transaction tx(db);
    // The lock is taken before the state is read, so no other seat can change it between the
    // checks and the writes.
    db.lock(SeatLock::BooksExclusive);
    const BooksState books = BooksState::read(db);
    if (Verdict refusal = books.requireCurrent(period, NotStarted))
        return refusal;
    // With March as the first period, a current March is refused, while a current April may go
    // back to March.
    if (books.first && period <= *books.first)
        return Refusal{FirstPeriod, {}};
    // The record may lack its first period, or name another than the ledger shows.
    if (OpeningRowGuard::lostByReversal(db, period) > 0)
        return Refusal{WouldDeleteOpening, {}};
    const AccountingPeriod previous = period.previous();
    progress.moveTo(1000);
    // Removes every row of a later year, such as the next year's opening rows written by a
    // December closing.
    db.prepare(QStringLiteral("DELETE FROM Taccdet WHERE Fyea > ?")).bind(1, previous.year).run();
    progress.moveTo(2000);
    // Opening rows of the month being reopened stay; only the rows its closing wrote are removed.
    db.prepare(QStringLiteral("DELETE FROM Taccdet WHERE Fyea = ? AND Fmon = ? AND Fisbeg = 0"))
        .bindAll({previous.year, previous.month})
        .run();
    progress.moveTo(3000);
    BooksState::moveCurrent(db, previous);
    PeriodAudit::record(db, AuditActions::Reversal, period, previous);
    tx.commit();
    // Full progress is reported only after the commit; a refusal returns earlier with the bar
    // where it stood.
    progress.moveTo(ClosingProgress::Maximum);
    return std::nullopt;
}
