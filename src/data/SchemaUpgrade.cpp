#include "data/SchemaUpgrade.h"

#include "data/AccountingMonth.h"
#include "data/Database.h"
#include "data/Dialect.h"
#include "data/SchemaModel.h"
#include "data/Statement.h"
#include "data/Transaction.h"

#include <algorithm>

namespace {

// The last step written out as statements of its own; no book on the server is older.
constexpr int LastWrittenStep = 12;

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

// Version 5 keeps each day's money: a cash account's limit, the work table of the daily fund
// report, and the cash counts with their lines and the denominations they offer.
void keepDailyFunds(Database& db) {
    db.execute(QStringLiteral("ALTER TABLE Taccount ADD COLUMN Flimit INTEGER CHECK (Flimit IS NULL OR "
                              "(typeof(Flimit) = 'integer' AND Flimit BETWEEN 0 AND 999999999999999999))"));
    db.execute(QStringLiteral(
        "CREATE TABLE Tdaybal (Fid INTEGER PRIMARY KEY AUTOINCREMENT, Fdate TEXT, "
        "Fkind INTEGER CHECK (Fkind IN (0, 1, 2)), Facctype TEXT CHECK (Facctype IN ('现金', '银行存款')), "
        "Faccnumb TEXT CHECK (length(Faccnumb) <= 10), Faccname TEXT CHECK (length(Faccname) <= 40), "
        "Fbegamou INTEGER CHECK (Fbegamou IS NULL OR (typeof(Fbegamou) = 'integer' AND abs(Fbegamou) <= "
        "999999999999999999)), "
        "Frecamou INTEGER CHECK (Frecamou IS NULL OR (typeof(Frecamou) = 'integer' AND abs(Frecamou) <= "
        "999999999999999999)), "
        "Freccount INTEGER, "
        "Fpayamou INTEGER CHECK (Fpayamou IS NULL OR (typeof(Fpayamou) = 'integer' AND abs(Fpayamou) <= "
        "999999999999999999)), "
        "Fpaycount INTEGER, "
        "Fteramou INTEGER CHECK (Fteramou IS NULL OR (typeof(Fteramou) = 'integer' AND abs(Fteramou) <= "
        "999999999999999999)), "
        "Fwarn TEXT CHECK (length(Fwarn) <= 80))"));
    db.execute(QStringLiteral(
        "CREATE TABLE Tcashdenom (Fkey INTEGER PRIMARY KEY, Fname TEXT CHECK (length(Fname) <= 20), "
        "Fvalue INTEGER CHECK (typeof(Fvalue) = 'integer' AND Fvalue BETWEEN 1 AND 999999999999)); "
        "INSERT INTO Tcashdenom (Fname, Fvalue) VALUES "
        "('100元纸币', 10000), ('50元纸币', 5000), ('20元纸币', 2000), ('10元纸币', 1000), ('5元纸币', 500), "
        "('1元纸币', 100), ('5角纸币', 50), ('1角纸币', 10), ('1元硬币', 100), ('5角硬币', 50), ('1角硬币', "
        "10); "
        "CREATE TABLE Tcashcount (Fid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "Fdate TEXT CHECK (coalesce(date(julianday(Fdate)) = Fdate, 0)), "
        "Faccnumb TEXT CHECK (length(Faccnumb) <= 10), Faccname TEXT CHECK (length(Faccname) <= 40), "
        "Fbook INTEGER CHECK (typeof(Fbook) = 'integer' AND abs(Fbook) <= 999999999999999999), "
        "Frecnot INTEGER CHECK (typeof(Frecnot) = 'integer' AND abs(Frecnot) <= 999999999999999999), "
        "Fpaynot INTEGER CHECK (typeof(Fpaynot) = 'integer' AND abs(Fpaynot) <= 999999999999999999), "
        "Fcount INTEGER CHECK (typeof(Fcount) = 'integer' AND abs(Fcount) <= 999999999999999999), "
        "Fdiff INTEGER CHECK (typeof(Fdiff) = 'integer' AND abs(Fdiff) <= 999999999999999999), "
        "Freason TEXT CHECK (length(Freason) <= 100), Fcashier TEXT CHECK (length(Fcashier) <= 20), "
        "Fwitness TEXT CHECK (length(Fwitness) <= 20), Fchief TEXT CHECK (length(Fchief) <= 20)); "
        "CREATE INDEX Tcashcount_day ON Tcashcount (Fdate, Faccnumb); "
        "CREATE TABLE Tcashcountline (Fid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "Fcountid INTEGER NOT NULL, "
        "Fname TEXT CHECK (length(Fname) <= 20), Fvalue INTEGER CHECK (typeof(Fvalue) = 'integer'), "
        "Fqty INTEGER CHECK (typeof(Fqty) = 'integer' AND Fqty >= 0), "
        "Famount INTEGER CHECK (typeof(Famount) = 'integer' AND abs(Famount) <= 999999999999999999)); "
        "CREATE INDEX Tcashcountline_count ON Tcashcountline (Fcountid, Fid)"));
}

// Version 6: settings that travel with the books, such as where automatic backups go.
void keepSettings(Database& db) {
    db.execute(QStringLiteral("CREATE TABLE Tsetting (Fname TEXT PRIMARY KEY CHECK (length(Fname) <= 40), "
                              "Fvalue TEXT CHECK (length(Fvalue) <= 1000))"));
}

// Version 7 keeps the statement layouts a cashier maps by hand, by name.
void addStatementProfiles(Database& db) {
    db.execute(QStringLiteral(
        "CREATE TABLE Tstatprofile (Fid INTEGER PRIMARY KEY AUTOINCREMENT,"
        " Fname TEXT NOT NULL CHECK (length(Fname) BETWEEN 1 AND 30),"
        " Fheadrow INTEGER NOT NULL CHECK (Fheadrow >= 1),"
        " Fcolumns TEXT NOT NULL CHECK (length(Fcolumns) <= 4000),"
        " Fstyle TEXT NOT NULL CHECK (Fstyle IN ('收支两列', '正负金额', '借贷标志')),"
        " Foutword TEXT CHECK (length(Foutword) <= 10), Finword TEXT CHECK (length(Finword) <= 10),"
        " Fdatefmt TEXT CHECK (length(Fdatefmt) <= 30));"
        "CREATE UNIQUE INDEX Tstatprofile_name ON Tstatprofile (Fname)"));
}

// Version 8 gives bank reconciliation a right of its own. Whoever saw the fund reports saw the
// accounts' money already, so they keep seeing it through the new window.
void grantBankReconciliation(Database& db) {
    db.execute(QStringLiteral(
        "ALTER TABLE Tuser ADD COLUMN Fbankrec INTEGER NOT NULL DEFAULT 0 CHECK (Fbankrec IN (0, 1))"));
    db.execute(QStringLiteral("UPDATE Tuser SET Fbankrec = 1 WHERE Faccbal = 1"));
}

// Version 9 keeps the cheque register: the books bought, each cheque with its state, and every
// step of a cheque. The register has a right of its own, given to whoever may enter payments.
void keepChequeRegister(Database& db) {
    db.execute(QStringLiteral(
        "ALTER TABLE Tuser ADD COLUMN Fcheque INTEGER NOT NULL DEFAULT 0 CHECK (Fcheque IN (0, 1)); "
        "UPDATE Tuser SET Fcheque = Fpaybill; "
        "CREATE TABLE Tchequebook (Fid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "Faccnumb TEXT NOT NULL CHECK (length(Faccnumb) <= 10), "
        "Fkind TEXT NOT NULL CHECK (Fkind IN ('现金支票', '转账支票')), "
        "Fdate TEXT NOT NULL CHECK (coalesce(date(julianday(Fdate)) = Fdate, 0)), "
        "Ffirst TEXT NOT NULL CHECK (length(Ffirst) = 8 AND Ffirst NOT GLOB '*[^0-9]*'), "
        "Flast TEXT NOT NULL CHECK (length(Flast) = 8 AND Flast NOT GLOB '*[^0-9]*'), "
        "Fcost INTEGER CHECK (Fcost IS NULL OR (typeof(Fcost) = 'integer' AND Fcost BETWEEN 0 AND "
        "999999999999999999)), "
        "Fuser TEXT CHECK (length(Fuser) <= 10)); "
        "CREATE TABLE Tcheque (Fid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "Fbook INTEGER NOT NULL REFERENCES Tchequebook (Fid), "
        "Faccnumb TEXT NOT NULL CHECK (length(Faccnumb) <= 10), "
        "Fkind TEXT NOT NULL CHECK (Fkind IN ('现金支票', '转账支票')), "
        "Fserial TEXT NOT NULL CHECK (length(Fserial) = 8 AND Fserial NOT GLOB '*[^0-9]*'), "
        "Fstate TEXT NOT NULL CHECK (Fstate IN ('空白', '已领用', '已签发', '已报销', '作废', '挂失')), "
        "Fclaimdate TEXT CHECK (Fclaimdate IS NULL OR coalesce(date(julianday(Fclaimdate)) = Fclaimdate, "
        "0)), "
        "Fclaimer TEXT CHECK (length(Fclaimer) <= 20), Fdept TEXT CHECK (length(Fdept) <= 30), "
        "Fpurpose TEXT CHECK (length(Fpurpose) <= 40), "
        "Flimit INTEGER CHECK (Flimit IS NULL OR (typeof(Flimit) = 'integer' AND Flimit BETWEEN 0 AND "
        "999999999999999999)), "
        "Fissuedate TEXT CHECK (Fissuedate IS NULL OR coalesce(date(julianday(Fissuedate)) = Fissuedate, "
        "0)), "
        "Fpayee TEXT CHECK (length(Fpayee) <= 50), "
        "Famount INTEGER CHECK (Famount IS NULL OR (typeof(Famount) = 'integer' AND abs(Famount) <= "
        "999999999999999999)), "
        "Fbillkey INTEGER REFERENCES Trecpaybill (Fkey), Fbillnumb TEXT CHECK (length(Fbillnumb) <= 12), "
        "Fdonedate TEXT CHECK (Fdonedate IS NULL OR coalesce(date(julianday(Fdonedate)) = Fdonedate, 0)), "
        "Fstub TEXT CHECK (length(Fstub) <= 40), "
        "Fvoiddate TEXT CHECK (Fvoiddate IS NULL OR coalesce(date(julianday(Fvoiddate)) = Fvoiddate, 0)), "
        "Fvoidnote TEXT CHECK (length(Fvoidnote) <= 40), Fuser TEXT CHECK (length(Fuser) <= 10)); "
        "CREATE UNIQUE INDEX Tcheque_serial ON Tcheque (Faccnumb, Fserial); "
        "CREATE UNIQUE INDEX Tcheque_bill ON Tcheque (Fbillkey) WHERE Fbillkey IS NOT NULL; "
        "CREATE INDEX Tcheque_state ON Tcheque (Faccnumb, Fkind, Fstate, Fserial); "
        "CREATE TABLE Tchequestep (Fid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "Fcheque INTEGER NOT NULL REFERENCES Tcheque (Fid), "
        "Ffrom TEXT CHECK (Ffrom IN ('空白', '已领用', '已签发', '已报销', '作废', '挂失')), "
        "Fto TEXT NOT NULL CHECK (Fto IN ('空白', '已领用', '已签发', '已报销', '作废', '挂失')), "
        "Fdate TEXT NOT NULL CHECK (coalesce(date(julianday(Fdate)) = Fdate, 0)), "
        "Fuser TEXT CHECK (length(Fuser) <= 10)); "
        "CREATE INDEX Tchequestep_cheque ON Tchequestep (Fcheque, Fid)"));
}

// Version 10 keeps the audit trail. Its chain starts empty: what happened before was never recorded.
void keepAuditTrail(Database& db) {
    db.execute(QStringLiteral(
        "CREATE TABLE Taudit (Fid INTEGER PRIMARY KEY, Ftime TEXT NOT NULL CHECK (length(Ftime) = 19), "
        "Fuser TEXT CHECK (length(Fuser) <= 40), Ftable TEXT NOT NULL CHECK (length(Ftable) <= 30), "
        "Fkey TEXT CHECK (length(Fkey) <= 60), Faction TEXT NOT NULL CHECK (length(Faction) <= 20), "
        "Fchanges TEXT CHECK (length(Fchanges) <= 4000), Fhash TEXT NOT NULL CHECK (length(Fhash) = 64)); "
        "CREATE INDEX Taudit_time ON Taudit (Ftime)"));
}

// Version 11 keeps deleted bills in a recycle bin, from where they can be restored.
void keepBillBin(Database& db) {
    db.execute(QStringLiteral(
        "CREATE TABLE Tbillbin (Fid INTEGER PRIMARY KEY AUTOINCREMENT, Fbillkey INTEGER NOT NULL, "
        "Faccnumb TEXT CHECK (length(Faccnumb) <= 10), Faccname TEXT CHECK (length(Faccname) <= 40), "
        "Fnumb TEXT CHECK (length(Fnumb) <= 12), Fvouc TEXT CHECK (length(Fvouc) <= 10), "
        "Fdesc TEXT CHECK (length(Fdesc) <= 40), "
        "Fdate TEXT CHECK (Fdate IS NULL OR coalesce(date(julianday(Fdate)) = Fdate, 0)), "
        "Fdebi INTEGER CHECK (Fdebi IS NULL OR (typeof(Fdebi) = 'integer' AND abs(Fdebi) <= "
        "999999999999999999)), "
        "Fcred INTEGER CHECK (Fcred IS NULL OR (typeof(Fcred) = 'integer' AND abs(Fcred) <= "
        "999999999999999999)), "
        "Fname TEXT CHECK (length(Fname) <= 50), Fshoname TEXT CHECK (length(Fshoname) <= 20), "
        "Fprov TEXT CHECK (length(Fprov) <= 20), Fcity TEXT CHECK (length(Fcity) <= 20), "
        "Fbank TEXT CHECK (length(Fbank) <= 40), Facco TEXT CHECK (length(Facco) <= 30), "
        "Ftype TEXT CHECK (Ftype IN ('收款', '付款')), Fmemone TEXT CHECK (length(Fmemone) <= 20), "
        "Fmemtwo TEXT CHECK (length(Fmemtwo) <= 20), "
        "Fsettle TEXT CHECK (Fsettle IN ('现金', '转账支票', '现金支票', '电汇', '网银', '银行汇票', "
        "'其他')), "
        "Fsettleno TEXT CHECK (length(Fsettleno) <= 30), Fdeluser TEXT CHECK (length(Fdeluser) <= 10), "
        "Fdeltime TEXT NOT NULL CHECK (length(Fdeltime) <= 19)); "
        "CREATE INDEX Tbillbin_date ON Tbillbin (Fdate)"));
}

// Version 12 hands vouchers over to the accountant: the chart of subjects, the subject of each
// account, description, client, vendor and bill, the hand-overs with each bill's mark, and a right
// of its own, given to whoever saw the fund reports (the month's money is theirs to hand over).
void handOverVouchers(Database& db) {
    db.execute(QStringLiteral(
        "ALTER TABLE Taccount ADD COLUMN Fsubject TEXT CHECK (length(Fsubject) <= 40); "
        "ALTER TABLE Tclient ADD COLUMN Fsubject TEXT CHECK (length(Fsubject) <= 40); "
        "ALTER TABLE Tvender ADD COLUMN Fsubject TEXT CHECK (length(Fsubject) <= 40); "
        "ALTER TABLE Tdesc ADD COLUMN Fsubject TEXT CHECK (length(Fsubject) <= 40); "
        "ALTER TABLE Trecpaybill ADD COLUMN Fsubject TEXT CHECK (length(Fsubject) <= 40); "
        "ALTER TABLE Trecpaybill ADD COLUMN Fbatch INTEGER REFERENCES Tvoucherbatch (Fid); "
        "ALTER TABLE Trecpaybill ADD COLUMN Fvoucprev TEXT CHECK (length(Fvoucprev) <= 10); "
        "ALTER TABLE Tbillbin ADD COLUMN Fsubject TEXT CHECK (length(Fsubject) <= 40); "
        "ALTER TABLE Tbillbin ADD COLUMN Fbatch INTEGER; "
        "ALTER TABLE Tbillbin ADD COLUMN Fvoucprev TEXT CHECK (length(Fvoucprev) <= 10); "
        "CREATE INDEX Trecpaybill_batch ON Trecpaybill (Fbatch) WHERE Fbatch IS NOT NULL; "
        "ALTER TABLE Tuser ADD COLUMN Fvoucher INTEGER NOT NULL DEFAULT 0 CHECK (Fvoucher IN (0, 1)); "
        "UPDATE Tuser SET Fvoucher = Faccbal; "
        "CREATE TABLE Tsubject (Fkey INTEGER PRIMARY KEY, "
        "Fcode TEXT NOT NULL CHECK (length(Fcode) <= 40 AND Fcode <> ''), "
        "Fname TEXT NOT NULL CHECK (length(Fname) <= 60 AND Fname <> ''), "
        "Fdirection TEXT NOT NULL CHECK (Fdirection IN ('借', '贷')), "
        "Fleaf INTEGER NOT NULL DEFAULT 1 CHECK (Fleaf IN (0, 1))); "
        "CREATE UNIQUE INDEX Tsubject_Fcode ON Tsubject (Fcode); "
        "CREATE TABLE Tvoucherbatch (Fid INTEGER PRIMARY KEY AUTOINCREMENT, "
        "Fyea INTEGER NOT NULL CHECK (Fyea BETWEEN 1 AND 9999), "
        "Fmon INTEGER NOT NULL CHECK (Fmon BETWEEN 1 AND 12), "
        "Fgrouping TEXT NOT NULL CHECK (Fgrouping IN ('每单', '每日')), "
        "Fwords TEXT NOT NULL CHECK (Fwords IN ('记', '收付转')), "
        "Fcount INTEGER NOT NULL CHECK (Fcount >= 0), "
        "Fuser TEXT CHECK (length(Fuser) <= 10), "
        "Ftime TEXT NOT NULL CHECK (length(Ftime) = 19), "
        "Ftaken INTEGER NOT NULL DEFAULT 0 CHECK (Ftaken IN (0, 1))); "
        "CREATE INDEX Tvoucherbatch_month ON Tvoucherbatch (Fyea, Fmon)"));
}

} // namespace

void SchemaUpgrade::run(Database& db) {
    run(db, SchemaModel::tables(), Database::SchemaVersion);
}

void SchemaUpgrade::run(Database& db, const QList<SchemaModel::Table>& tables, int toVersion) {
    // The lock is held from here on: two programs opening an older book at once upgrade it once,
    // the second finding the version the first wrote.
    Transaction tx(db);
    if (const QString lock = db.dialect().upgradeLock(); !lock.isEmpty())
        db.execute(lock);
    Statement version = db.prepare(db.dialect().versionRead());
    const int fromVersion = version.step() ? int(version.integer(0)) : 0;
    version.reset();
    if (fromVersion >= toVersion)
        return;
    if (db.onServer() && fromVersion < LastWrittenStep)
        throw DbError(QStringLiteral("服务器上的数据库版本 %1 不是本程序建立的，不能升级").arg(fromVersion));
    if (fromVersion < 2)
        rememberFirstPeriod(db);
    if (fromVersion < 3)
        indexLedgerPeriods(db);
    if (fromVersion < 4) {
        addSettlementFields(db);
        addBankStatements(db);
    }
    if (fromVersion < 5)
        keepDailyFunds(db);
    if (fromVersion < 6)
        keepSettings(db);
    if (fromVersion < 7)
        addStatementProfiles(db);
    if (fromVersion < 8)
        grantBankReconciliation(db);
    if (fromVersion < 9)
        keepChequeRegister(db);
    if (fromVersion < 10)
        keepAuditTrail(db);
    if (fromVersion < 11)
        keepBillBin(db);
    if (fromVersion < 12)
        handOverVouchers(db);
    // From here on a step is what the description carries with its number.
    for (int step = std::max(fromVersion, LastWrittenStep) + 1; step <= toVersion; ++step)
        for (const QString& sql : db.dialect().schemaChanges(SchemaModel::delta(tables, step)))
            db.execute(sql);
    db.execute(db.dialect().versionWrite(toVersion));
    tx.commit();
}
