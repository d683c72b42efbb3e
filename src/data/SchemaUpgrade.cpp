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

// Version 4 records how a bill was settled (a cheque, a wire) and the settlement's number, which
// reconciling against the bank's statement matches on. Older bills keep both empty.
void addSettlementFields(Database& db) {
    db.execute(QStringLiteral("ALTER TABLE Trecpaybill ADD COLUMN Fsettle TEXT CHECK (Fsettle IN "
                              "('现金', '转账支票', '现金支票', '电汇', '网银', '银行汇票', '其他'))"));
    db.execute(
        QStringLiteral("ALTER TABLE Trecpaybill ADD COLUMN Fsettleno TEXT CHECK (length(Fsettleno) <= 30)"));
}

// Version 4 also keeps the bank's statements and their matches with the bills, for reconciling
// an account against its bank.
void addBankStatements(Database& db) {
    db.execute(QStringLiteral(
        "CREATE TABLE Tstatbatch (Fid INTEGER PRIMARY KEY AUTOINCREMENT,"
        " Faccnumb TEXT NOT NULL CHECK (length(Faccnumb) <= 10), Ffile TEXT CHECK (length(Ffile) <= 260),"
        " Fprofile TEXT CHECK (length(Fprofile) <= 30), Fuser TEXT CHECK (length(Fuser) <= 10),"
        " Ftime TEXT NOT NULL CHECK (length(Ftime) = 19), Fread INTEGER NOT NULL DEFAULT 0 CHECK (Fread >= "
        "0),"
        " Fadded INTEGER NOT NULL DEFAULT 0 CHECK (Fadded >= 0),"
        " Fskipped INTEGER NOT NULL DEFAULT 0 CHECK (Fskipped >= 0),"
        " Frefused INTEGER NOT NULL DEFAULT 0 CHECK (Frefused >= 0));"
        "CREATE TABLE Tbankstat (Fid INTEGER PRIMARY KEY AUTOINCREMENT,"
        " Faccnumb TEXT NOT NULL CHECK (length(Faccnumb) <= 10),"
        " Fbatch INTEGER NOT NULL REFERENCES Tstatbatch (Fid), Frowno INTEGER NOT NULL CHECK (Frowno >= 1),"
        " Fdate TEXT NOT NULL CHECK (coalesce(date(julianday(Fdate)) = Fdate, 0)),"
        " Ftime TEXT CHECK (length(Ftime) <= 8), Fdesc TEXT CHECK (length(Fdesc) <= 100),"
        " Fname TEXT CHECK (length(Fname) <= 100), Facco TEXT CHECK (length(Facco) <= 40),"
        " Fdirect TEXT NOT NULL CHECK (Fdirect IN ('收', '付')),"
        " Famount INTEGER NOT NULL CHECK (typeof(Famount) = 'integer' AND Famount <> 0"
        " AND abs(Famount) <= 999999999999999999),"
        " Fbala INTEGER CHECK (Fbala IS NULL OR (typeof(Fbala) = 'integer' AND abs(Fbala) <= "
        "999999999999999999)),"
        " Fserial TEXT CHECK (length(Fserial) <= 60), Fsettleno TEXT CHECK (length(Fsettleno) <= 30),"
        " Ffinger TEXT NOT NULL CHECK (length(Ffinger) = 40), Foccur INTEGER NOT NULL CHECK (Foccur >= 1));"
        "CREATE INDEX Tbankstat_account_date ON Tbankstat (Faccnumb, Fdate);"
        "CREATE UNIQUE INDEX Tbankstat_serial ON Tbankstat (Faccnumb, Fserial) WHERE Fserial IS NOT NULL;"
        "CREATE UNIQUE INDEX Tbankstat_finger ON Tbankstat (Faccnumb, Ffinger, Foccur);"
        "CREATE TABLE Tstatmatch (Fid INTEGER PRIMARY KEY AUTOINCREMENT, Fgroup INTEGER NOT NULL,"
        " Fstatid INTEGER REFERENCES Tbankstat (Fid), Fbillkey INTEGER REFERENCES Trecpaybill (Fkey),"
        " Fmethod TEXT NOT NULL CHECK (Fmethod IN ('自动', '手工')), Fuser TEXT CHECK (length(Fuser) <= 10),"
        " Ftime TEXT NOT NULL CHECK (length(Ftime) = 19), CHECK ((Fstatid IS NULL) <> (Fbillkey IS NULL)));"
        "CREATE UNIQUE INDEX Tstatmatch_statement ON Tstatmatch (Fstatid) WHERE Fstatid IS NOT NULL;"
        "CREATE UNIQUE INDEX Tstatmatch_bill ON Tstatmatch (Fbillkey) WHERE Fbillkey IS NOT NULL;"
        "CREATE INDEX Tstatmatch_group ON Tstatmatch (Fgroup);"));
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
    if (fromVersion < 4) {
        addSettlementFields(db);
        addBankStatements(db);
    }
    db.execute(QStringLiteral("PRAGMA user_version = %1").arg(Database::SchemaVersion));
    tx.commit();
}
