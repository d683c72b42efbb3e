/*
 * Keeps the books' state in the Tsystem row whose key is 1: read derives the started flag and the
 * current and first periods from it, requireCurrent checks a caller's period against them, and
 * recordStart and moveCurrent write the row.
 */
#include "period/BooksState.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Statement.h"
#include "data/SystemRecord.h"

BooksState BooksState::read(Database& db) {
    const SystemRecord record = SystemRecord::read(db);
    BooksState state;
    state.started = record.started;
    state.current = AccountingPeriod::current(record);
    // An invalid first day leaves `first` empty, as it is before the start.
    if (record.firstDay.isValid())
        state.first = AccountingPeriod::containing(record.firstDay);
    return state;
}

Verdict BooksState::requireCurrent(AccountingPeriod expected, const QString& notStartedMessage) const {
    // Not-started is checked first, so books that are not started give the caller's message rather
    // than PeriodChanged.
    if (!started || !current.isValid())
        return Refusal{notStartedMessage, {}};
    if (current != expected)
        return Refusal{BooksMessages::PeriodChanged, {}};
    return std::nullopt;
}

void BooksState::recordStart(Database& db, AccountingPeriod first) {
    // The first day is bound twice, as the current period's start and as the books' beginning
    // date.
    const QVariantList values{first.year, first.month, first.firstDay(), first.lastDay(), first.firstDay()};
    Statement update =
        db.prepare(QStringLiteral("UPDATE Tsystem SET Fsysini = 1, Faccyea = ?, Faccmon = ?, "
                                  "Faccsdate = ?, Faccedate = ?, Fbegdate = ? WHERE Fkey = 1"));
    update.bindAll(values).run();
    // An update that touched a row has recorded the start; with no row of key 1, the insert below
    // writes the same values.
    if (db.changes() > 0)
        return;
    // A delivered database has no system row yet; the first write makes it.
    db.prepare(QStringLiteral("INSERT INTO Tsystem (Fkey, Fsysini, Faccyea, Faccmon, Faccsdate, Faccedate, "
                              "Fbegdate) VALUES (1, 1, ?, ?, ?, ?, ?)"))
        .bindAll(values)
        .run();
}

void BooksState::moveCurrent(Database& db, AccountingPeriod period) {
    db
        .prepare(QStringLiteral(
            "UPDATE Tsystem SET Faccyea = ?, Faccmon = ?, Faccsdate = ?, Faccedate = ? WHERE Fkey = 1"))
        .bindAll({period.year, period.month, period.firstDay(), period.lastDay()})
        .run();
    // Unlike recordStart, a missing row is an error here; the throw skips the caller's commit.
    if (db.changes() != 1)
        throw DbError("系统记录不存在，无法写入会计期间");
}
