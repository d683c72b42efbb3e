#include "period/OpeningRowGuard.h"

#include "books/LedgerTexts.h"
#include "data/Database.h"
#include "data/Statement.h"

namespace {
int count(Database& db, const QString& sql, const QVariantList& params) {
    Statement st = db.prepare(sql);
    st.bindAll(params);
    st.step();
    return int(st.integer(0));
}

// An opening row by its flag, or by its description should the flag have been lost.
const QString IsOpening = QStringLiteral("(o.Fisbeg = 1 OR o.Fdesc = ?1)");
} // namespace

int OpeningRowGuard::startedRows(Database& db) {
    return count(db,
                 QStringLiteral("SELECT count(*) FROM Taccdet WHERE NOT (Fyea IS NULL AND Fmon IS NULL "
                                "AND Fday IS NULL AND Fisbeg = 0 AND coalesce(Fdesc, '') = ?1)"),
                 {LedgerTexts::Opening});
}

int OpeningRowGuard::lostByReversal(Database& db, AccountingPeriod period) {
    const AccountingPeriod previous = period.previous();
    return count(db,
                 QStringLiteral("SELECT count(*) FROM Taccdet o WHERE %1 AND ("
                                "(o.Fyea = ?2 AND o.Fmon = ?3 AND o.Fisbeg = 0) OR (o.Fyea > ?2 AND NOT ("
                                "?3 = 12 AND o.Fyea = ?2 + 1 AND o.Fmon = 1 AND o.Fisbeg = 1 AND EXISTS ("
                                "SELECT 1 FROM Taccdet p WHERE p.Faccnumb = o.Faccnumb AND p.Fyea = ?2))))")
                     .arg(IsOpening),
                 {LedgerTexts::Opening, previous.year, previous.month});
}
