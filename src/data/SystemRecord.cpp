/*
 * Reads the lowest-keyed Tsystem row into a SystemRecord and derives the first day of the current
 * period from it. Null cells become empty optionals or invalid dates. With no row at all, exists
 * stays false and every field keeps its default.
 */
#include "data/SystemRecord.h"

#include "data/AccountingMonth.h"
#include "data/Database.h"
#include "data/Statement.h"

namespace {
std::optional<int> intAt(const Statement& st, int column) {
    return st.isNull(column) ? std::nullopt : std::optional<int>(int(st.integer(column)));
}

QDate dateAt(const Statement& st, int column) {
    return st.isNull(column) ? QDate() : QDate::fromString(st.text(column), Qt::ISODate);
}
} // namespace

SystemRecord SystemRecord::read(Database& db) {
    SystemRecord record;
    Statement st = db.prepare(QStringLiteral("SELECT Fsysini, Faccyea, Faccmon, Faccsdate, Faccedate, "
                                             "Fbegdate FROM Tsystem ORDER BY Fkey LIMIT 1"));
    if (!st.step())
        return record;
    record.exists = true;
    record.started = st.integer(0) != 0;
    record.year = intAt(st, 1);
    record.month = intAt(st, 2);
    record.startDate = dateAt(st, 3);
    record.endDate = dateAt(st, 4);
    record.firstDay = dateAt(st, 5);
    return record;
}

QDate SystemRecord::openFrom() const {
    // Any gap or out-of-range value gives an invalid date: a started record with year 5 and month
    // 13 returns {}.
    if (!started || !year || !month || *year < 1 || *year > 9999 || *month < 1 || *month > 12)
        return {};
    return AccountingMonth::firstDay(*year, *month);
}
