#include "data/SchemaUpgrade.h"

#include "data/AccountingMonth.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"

namespace {

// Version 2 remembers the first accounting period. A started book of version 1 never recorded
// it, so it is taken as the earliest month the ledger shows: the month after the opening rows
// of a start in February to December, or the month of any other row. A guess that is too early
// only lets a harmless reversal through; the one reversal that destroys data, from a first
// period in January, is always refused, because that January holds the start's opening rows.
void rememberFirstPeriod(Database& db) {
    db.execute(
        QStringLiteral("ALTER TABLE Tsystem ADD COLUMN Fbegdate TEXT "
                       "CHECK (Fbegdate IS NULL OR coalesce(date(julianday(Fbegdate)) = Fbegdate, 0))"));
    db.execute(QStringLiteral("CREATE INDEX Trecpaybill_account_date ON Trecpaybill (Faccnumb, Fdate)"));

    Statement earliest = db.prepare(QStringLiteral(
        "SELECT min(m) FROM ("
        " SELECT Fyea * 12 + Fmon - 1 + (CASE WHEN Fisbeg = 1 AND Fmon >= 2 THEN 1 ELSE 0 END) AS m"
        " FROM Taccdet WHERE Fyea IS NOT NULL AND Fmon IS NOT NULL"
        " UNION ALL"
        " SELECT Faccyea * 12 + Faccmon - 1 FROM Tsystem"
        " WHERE Fsysini = 1 AND Faccyea IS NOT NULL AND Faccmon IS NOT NULL)"));
    if (!earliest.step() || earliest.isNull(0))
        return;
    const qint64 index = earliest.integer(0);
    const int year = int(index / 12);
    const int month = int(index % 12) + 1;
    db.prepare(QStringLiteral("UPDATE Tsystem SET Fbegdate = ? WHERE Fsysini = 1"))
        .bind(1, AccountingMonth::firstDay(year, month))
        .run();
}

// Version 3 finds a month's ledger rows by their period, which the closing's reversal deletes.
void indexLedgerPeriods(Database& db) {
    db.execute(QStringLiteral("CREATE INDEX Taccdet_period ON Taccdet (Fyea, Fmon)"));
}

} // namespace

void SchemaUpgrade::run(Database& db) {
    // The write lock is held from here on: two programs opening an older file at once upgrade it
    // once, the second finding the version the first wrote.
    Transaction tx(db);
    Statement version = db.prepare(QStringLiteral("PRAGMA user_version"));
    const int fromVersion = version.step() ? int(version.integer(0)) : 0;
    version.reset();
    if (fromVersion >= Database::SchemaVersion)
        return;
    if (fromVersion < 2)
        rememberFirstPeriod(db);
    if (fromVersion < 3)
        indexLedgerPeriods(db);
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(Database::SchemaVersion));
    tx.commit();
}
