#include "period/BooksState.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Statement.h"

namespace {
int intOrZero(const Statement& st, int column) {
    return st.isNull(column) ? 0 : int(st.integer(column));
}
} // namespace

BooksState BooksState::read(Database& db) {
    BooksState state;
    Statement st = db.prepare(
        QStringLiteral("SELECT Fsysini, Faccyea, Faccmon, Fbegdate FROM Tsystem ORDER BY Fkey LIMIT 1"));
    if (!st.step())
        return state;
    state.started = st.integer(0) != 0;
    state.current = {intOrZero(st, 1), intOrZero(st, 2)};
    const QDate first = QDate::fromString(st.text(3), Qt::ISODate);
    if (first.isValid())
        state.first = AccountingPeriod{first.year(), first.month()};
    return state;
}

Verdict BooksState::requireCurrent(AccountingPeriod expected, const QString& notStartedMessage) const {
    if (!started || !current.isValid())
        return Refusal{notStartedMessage, {}};
    if (current != expected)
        return Refusal{BooksMessages::PeriodChanged, {}};
    return std::nullopt;
}

void BooksState::recordStart(Database& db, AccountingPeriod first) {
    const QVariantList values{first.year, first.month, first.firstDay(), first.lastDay(), first.firstDay()};
    Statement update =
        db.prepare(QStringLiteral("UPDATE Tsystem SET Fsysini = 1, Faccyea = ?, Faccmon = ?, "
                                  "Faccsdate = ?, Faccedate = ?, Fbegdate = ? WHERE Fkey = 1"));
    update.bindAll(values).run();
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
    if (db.changes() != 1)
        throw DbError("系统记录不存在，无法写入会计期间");
}
