-- A book's schema as the twelfth version wrote it from this text, kept to hold the schema
-- description's rendering against.
-- The Tesvor database. Money columns hold integer cents, dates ISO text YYYY-MM-DD, booleans 0/1.
-- Tables without an Fid carry a hidden key Fkey, so the current row of a list can be revised and
-- deleted even when two rows agree in every column. The CHECKs are the last guard behind the
-- entry boxes; single-row tables may hold only the row with key 1.

CREATE TABLE Taccount (
    Fkey  INTEGER PRIMARY KEY,
    Fnumb TEXT CHECK (length(Fnumb) <= 10),
    Fname TEXT CHECK (length(Fname) <= 40),
    Fbank TEXT CHECK (length(Fbank) <= 40),
    Facco TEXT CHECK (length(Facco) <= 30),
    Ftype TEXT CHECK (Ftype IN ('现金', '银行存款')),
    -- a cash account's 库存现金限额; the daily report marks a balance above it
    Flimit INTEGER CHECK (Flimit IS NULL OR (typeof(Flimit) = 'integer' AND Flimit BETWEEN 0 AND 999999999999999999)),
    -- the account's own subject in the accountant's ledger (1001 库存现金, 1002.01 银行存款-工行)
    Fsubject TEXT CHECK (length(Fsubject) <= 40)
);
CREATE UNIQUE INDEX Taccount_Fnumb ON Taccount (Fnumb);

CREATE TABLE Tbankbill (
    Fkey  INTEGER PRIMARY KEY,
    Fbank TEXT CHECK (length(Fbank) <= 40),
    Fname TEXT CHECK (length(Fname) <= 30),
    Fpath TEXT CHECK (length(Fpath) <= 100)
);
CREATE INDEX Tbankbill_Fbank ON Tbankbill (Fbank, Fname);

CREATE TABLE Tclient (
    Fkey     INTEGER PRIMARY KEY,
    Fprov    TEXT CHECK (length(Fprov) <= 20),
    Fcity    TEXT CHECK (length(Fcity) <= 20),
    Fnumb    TEXT CHECK (length(Fnumb) <= 15),
    Fname    TEXT CHECK (length(Fname) <= 50),
    Fshoname TEXT CHECK (length(Fshoname) <= 20),
    Fbank    TEXT CHECK (length(Fbank) <= 40),
    Facco    TEXT CHECK (length(Facco) <= 30),
    Fmemo    TEXT CHECK (length(Fmemo) <= 30),
    -- the 往来科目 its bills are booked against, the party itself as the 辅助核算
    Fsubject TEXT CHECK (length(Fsubject) <= 40)
);
CREATE UNIQUE INDEX Tclient_Fnumb ON Tclient (Fnumb);

CREATE TABLE Tvender (
    Fkey     INTEGER PRIMARY KEY,
    Fprov    TEXT CHECK (length(Fprov) <= 20),
    Fcity    TEXT CHECK (length(Fcity) <= 20),
    Fnumb    TEXT CHECK (length(Fnumb) <= 15),
    Fname    TEXT CHECK (length(Fname) <= 50),
    Fshoname TEXT CHECK (length(Fshoname) <= 20),
    Fbank    TEXT CHECK (length(Fbank) <= 40),
    Facco    TEXT CHECK (length(Facco) <= 30),
    Fmemo    TEXT CHECK (length(Fmemo) <= 30),
    -- the 往来科目 its bills are booked against, the party itself as the 辅助核算
    Fsubject TEXT CHECK (length(Fsubject) <= 40)
);
CREATE UNIQUE INDEX Tvender_Fnumb ON Tvender (Fnumb);

CREATE TABLE Tdesc (
    Fkey  INTEGER PRIMARY KEY,
    Fnumb TEXT CHECK (length(Fnumb) <= 15),
    Fname TEXT CHECK (length(Fname) <= 30),
    -- the 对方科目 a bill with this description is booked against, unless the bill names its own
    Fsubject TEXT CHECK (length(Fsubject) <= 40)
);
CREATE UNIQUE INDEX Tdesc_Fnumb ON Tdesc (Fnumb);

CREATE TABLE Trecpaybill (
    Fkey     INTEGER PRIMARY KEY,
    Faccnumb TEXT CHECK (length(Faccnumb) <= 10),
    Faccname TEXT CHECK (length(Faccname) <= 40),
    Fnumb    TEXT CHECK (length(Fnumb) <= 12),
    Fvouc    TEXT CHECK (length(Fvouc) <= 10),
    Fdesc    TEXT CHECK (length(Fdesc) <= 40 AND Fdesc <> '期初余额'),
    Fdate    TEXT CHECK (Fdate IS NULL OR coalesce(date(julianday(Fdate)) = Fdate, 0)),
    Fdebi    INTEGER CHECK (Fdebi IS NULL OR (typeof(Fdebi) = 'integer' AND abs(Fdebi) <= 999999999999999999)),
    Fcred    INTEGER CHECK (Fcred IS NULL OR (typeof(Fcred) = 'integer' AND abs(Fcred) <= 999999999999999999)),
    Fname    TEXT CHECK (length(Fname) <= 50),
    Fshoname TEXT CHECK (length(Fshoname) <= 20),
    Fprov    TEXT CHECK (length(Fprov) <= 20),
    Fcity    TEXT CHECK (length(Fcity) <= 20),
    Fbank    TEXT CHECK (length(Fbank) <= 40),
    Facco    TEXT CHECK (length(Facco) <= 30),
    Ftype    TEXT CHECK (Ftype IN ('收款', '付款')),
    Fmemone  TEXT CHECK (length(Fmemone) <= 20),
    Fmemtwo  TEXT CHECK (length(Fmemtwo) <= 20),
    Fsettle  TEXT CHECK (Fsettle IN ('现金', '转账支票', '现金支票', '电汇', '网银', '银行汇票', '其他')),
    Fsettleno TEXT CHECK (length(Fsettleno) <= 30),
    -- the bill's own 对方科目, over the one of its description or counterpart
    Fsubject TEXT CHECK (length(Fsubject) <= 40),
    -- the voucher hand-over that took the bill, and the voucher number it held before it
    Fbatch   INTEGER REFERENCES Tvoucherbatch (Fid),
    Fvoucprev TEXT CHECK (length(Fvoucprev) <= 10)
);
CREATE INDEX Trecpaybill_account ON Trecpaybill (Faccnumb, Ftype, Fdate);
-- An account's bills by date and, within a day, entry order (the rowid ends every index).
CREATE INDEX Trecpaybill_account_date ON Trecpaybill (Faccnumb, Fdate);
CREATE INDEX Trecpaybill_type ON Trecpaybill (Ftype, Fdate);
CREATE INDEX Trecpaybill_batch ON Trecpaybill (Fbatch) WHERE Fbatch IS NOT NULL;

CREATE TABLE Tbillnumber (
    Fkey           INTEGER PRIMARY KEY CHECK (Fkey = 1),
    Frecbillprofix TEXT CHECK (length(Frecbillprofix) <= 4),
    Frecbillcurnum INTEGER CHECK (Frecbillcurnum BETWEEN 0 AND 99999999),
    Fpaybillprofix TEXT CHECK (length(Fpaybillprofix) <= 4),
    Fpaybillcurnum INTEGER CHECK (Fpaybillcurnum BETWEEN 0 AND 99999999)
);

CREATE TABLE Taccdet (
    Fid       INTEGER PRIMARY KEY AUTOINCREMENT,
    Faccnumb  TEXT CHECK (length(Faccnumb) <= 10),
    Faccname  TEXT CHECK (length(Faccname) <= 40),
    Fyea      INTEGER,
    Fmon      INTEGER CHECK (Fmon BETWEEN 1 AND 12),
    Fday      INTEGER CHECK (Fday BETWEEN 1 AND 31),
    Fnumb     TEXT CHECK (length(Fnumb) <= 12),
    Fvouc     TEXT CHECK (length(Fvouc) <= 10),
    Fdesc     TEXT CHECK (length(Fdesc) <= 40),
    Fdebi     INTEGER CHECK (Fdebi IS NULL OR (typeof(Fdebi) = 'integer' AND abs(Fdebi) <= 999999999999999999)),
    Fcred     INTEGER CHECK (Fcred IS NULL OR (typeof(Fcred) = 'integer' AND abs(Fcred) <= 999999999999999999)),
    Fdebicred TEXT CHECK (Fdebicred IN ('借', '贷', '平')),
    Fbala     INTEGER CHECK (Fbala IS NULL OR (typeof(Fbala) = 'integer' AND abs(Fbala) <= 999999999999999999)),
    Fname     TEXT CHECK (length(Fname) <= 50),
    Fisbeg    INTEGER NOT NULL DEFAULT 0 CHECK (Fisbeg IN (0, 1))
);
CREATE INDEX Taccdet_ledger ON Taccdet (Faccnumb, Fyea, Fmon, Fid);
-- A month's rows, as a closing's reversal deletes them.
CREATE INDEX Taccdet_period ON Taccdet (Fyea, Fmon);

CREATE TABLE Ttemaccdet (
    Fid       INTEGER PRIMARY KEY AUTOINCREMENT,
    Faccnumb  TEXT CHECK (length(Faccnumb) <= 10),
    Faccname  TEXT CHECK (length(Faccname) <= 40),
    Fyea      INTEGER,
    Fmon      INTEGER CHECK (Fmon BETWEEN 1 AND 12),
    Fday      INTEGER CHECK (Fday BETWEEN 1 AND 31),
    Fnumb     TEXT CHECK (length(Fnumb) <= 12),
    Fvouc     TEXT CHECK (length(Fvouc) <= 10),
    Fdesc     TEXT CHECK (length(Fdesc) <= 40),
    Fdebi     INTEGER CHECK (Fdebi IS NULL OR (typeof(Fdebi) = 'integer' AND abs(Fdebi) <= 999999999999999999)),
    Fcred     INTEGER CHECK (Fcred IS NULL OR (typeof(Fcred) = 'integer' AND abs(Fcred) <= 999999999999999999)),
    Fdebicred TEXT CHECK (Fdebicred IN ('借', '贷', '平')),
    Fbala     INTEGER CHECK (Fbala IS NULL OR (typeof(Fbala) = 'integer' AND abs(Fbala) <= 999999999999999999)),
    Fname     TEXT CHECK (length(Fname) <= 50)
);
CREATE INDEX Ttemaccdet_ledger ON Ttemaccdet (Faccnumb, Fyea, Fmon, Fid);

CREATE TABLE Taccbal (
    Fid      INTEGER PRIMARY KEY AUTOINCREMENT,
    Fyea     INTEGER,
    Fmon     INTEGER CHECK (Fmon BETWEEN 1 AND 12),
    Faccnumb TEXT CHECK (length(Faccnumb) <= 40),
    Faccname TEXT CHECK (length(Faccname) <= 40),
    Fbegamou INTEGER CHECK (Fbegamou IS NULL OR (typeof(Fbegamou) = 'integer' AND abs(Fbegamou) <= 999999999999999999)),
    Frecamou INTEGER CHECK (Frecamou IS NULL OR (typeof(Frecamou) = 'integer' AND abs(Frecamou) <= 999999999999999999)),
    Fpayamou INTEGER CHECK (Fpayamou IS NULL OR (typeof(Fpayamou) = 'integer' AND abs(Fpayamou) <= 999999999999999999)),
    Fteramou INTEGER CHECK (Fteramou IS NULL OR (typeof(Fteramou) = 'integer' AND abs(Fteramou) <= 999999999999999999))
);

-- The daily fund report's rows in order: Fkind 0 an account, 1 the subtotal of an account type,
-- 2 the total of the money funds.
CREATE TABLE Tdaybal (
    Fid       INTEGER PRIMARY KEY AUTOINCREMENT,
    Fdate     TEXT,
    Fkind     INTEGER CHECK (Fkind IN (0, 1, 2)),
    Facctype  TEXT CHECK (Facctype IN ('现金', '银行存款')),
    Faccnumb  TEXT CHECK (length(Faccnumb) <= 10),
    Faccname  TEXT CHECK (length(Faccname) <= 40),
    Fbegamou  INTEGER CHECK (Fbegamou IS NULL OR (typeof(Fbegamou) = 'integer' AND abs(Fbegamou) <= 999999999999999999)),
    Frecamou  INTEGER CHECK (Frecamou IS NULL OR (typeof(Frecamou) = 'integer' AND abs(Frecamou) <= 999999999999999999)),
    Freccount INTEGER,
    Fpayamou  INTEGER CHECK (Fpayamou IS NULL OR (typeof(Fpayamou) = 'integer' AND abs(Fpayamou) <= 999999999999999999)),
    Fpaycount INTEGER,
    Fteramou  INTEGER CHECK (Fteramou IS NULL OR (typeof(Fteramou) = 'integer' AND abs(Fteramou) <= 999999999999999999)),
    Fwarn     TEXT CHECK (length(Fwarn) <= 80)
);

-- The denominations a cash count offers, in their order; the list is the users' to keep.
CREATE TABLE Tcashdenom (
    Fkey   INTEGER PRIMARY KEY,
    Fname  TEXT CHECK (length(Fname) <= 20),
    Fvalue INTEGER CHECK (typeof(Fvalue) = 'integer' AND Fvalue BETWEEN 1 AND 999999999999)
);
INSERT INTO Tcashdenom (Fname, Fvalue) VALUES
    ('100元纸币', 10000), ('50元纸币', 5000), ('20元纸币', 2000), ('10元纸币', 1000), ('5元纸币', 500),
    ('1元纸币', 100), ('5角纸币', 50), ('1角纸币', 10), ('1元硬币', 100), ('5角硬币', 50), ('1角硬币', 10);

-- A saved count of a cash account on a day: the book balance, the adjustments for what was
-- received or paid but not yet entered, the counted total and the difference, who counted.
CREATE TABLE Tcashcount (
    Fid      INTEGER PRIMARY KEY AUTOINCREMENT,
    Fdate    TEXT CHECK (coalesce(date(julianday(Fdate)) = Fdate, 0)),
    Faccnumb TEXT CHECK (length(Faccnumb) <= 10),
    Faccname TEXT CHECK (length(Faccname) <= 40),
    Fbook    INTEGER CHECK (typeof(Fbook) = 'integer' AND abs(Fbook) <= 999999999999999999),
    Frecnot  INTEGER CHECK (typeof(Frecnot) = 'integer' AND abs(Frecnot) <= 999999999999999999),
    Fpaynot  INTEGER CHECK (typeof(Fpaynot) = 'integer' AND abs(Fpaynot) <= 999999999999999999),
    Fcount   INTEGER CHECK (typeof(Fcount) = 'integer' AND abs(Fcount) <= 999999999999999999),
    Fdiff    INTEGER CHECK (typeof(Fdiff) = 'integer' AND abs(Fdiff) <= 999999999999999999),
    Freason  TEXT CHECK (length(Freason) <= 100),
    Fcashier TEXT CHECK (length(Fcashier) <= 20),
    Fwitness TEXT CHECK (length(Fwitness) <= 20),
    Fchief   TEXT CHECK (length(Fchief) <= 20)
);
CREATE INDEX Tcashcount_day ON Tcashcount (Fdate, Faccnumb);

CREATE TABLE Tcashcountline (
    Fid      INTEGER PRIMARY KEY AUTOINCREMENT,
    Fcountid INTEGER NOT NULL,
    Fname    TEXT CHECK (length(Fname) <= 20),
    Fvalue   INTEGER CHECK (typeof(Fvalue) = 'integer'),
    Fqty     INTEGER CHECK (typeof(Fqty) = 'integer' AND Fqty >= 0),
    Famount  INTEGER CHECK (typeof(Famount) = 'integer' AND abs(Famount) <= 999999999999999999)
);
CREATE INDEX Tcashcountline_count ON Tcashcountline (Fcountid, Fid);

-- The program's settings that travel with the books, one row per setting ("backupfolder").
CREATE TABLE Tsetting (
    Fname  TEXT PRIMARY KEY CHECK (length(Fname) <= 40),
    Fvalue TEXT CHECK (length(Fvalue) <= 1000)
);

CREATE TABLE Tsystem (
    Fkey      INTEGER PRIMARY KEY CHECK (Fkey = 1),
    Faccyea   INTEGER CHECK (Faccyea BETWEEN 0 AND 9999),
    Faccmon   INTEGER CHECK (Faccmon BETWEEN 1 AND 12),
    Faccsdate TEXT CHECK (Faccsdate IS NULL OR coalesce(date(julianday(Faccsdate)) = Faccsdate, 0)),
    Faccedate TEXT CHECK (Faccedate IS NULL OR coalesce(date(julianday(Faccedate)) = Faccedate, 0)),
    Fsysini   INTEGER NOT NULL DEFAULT 0 CHECK (Fsysini IN (0, 1)),
    -- first day of the first accounting period; a reversal never goes back past it
    Fbegdate  TEXT CHECK (Fbegdate IS NULL OR coalesce(date(julianday(Fbegdate)) = Fbegdate, 0))
);

CREATE TABLE Tuser (
    Fkey     INTEGER PRIMARY KEY,
    Fuser    TEXT CHECK (length(Fuser) <= 10),
    Fpass    TEXT CHECK (length(Fpass) <= 128),
    Frecbill INTEGER NOT NULL DEFAULT 0 CHECK (Frecbill IN (0, 1)),
    Fpaybill INTEGER NOT NULL DEFAULT 0 CHECK (Fpaybill IN (0, 1)),
    Frecdet  INTEGER NOT NULL DEFAULT 0 CHECK (Frecdet IN (0, 1)),
    Fpaydet  INTEGER NOT NULL DEFAULT 0 CHECK (Fpaydet IN (0, 1)),
    Faccdet  INTEGER NOT NULL DEFAULT 0 CHECK (Faccdet IN (0, 1)),
    Faccbal  INTEGER NOT NULL DEFAULT 0 CHECK (Faccbal IN (0, 1)),
    Faccount INTEGER NOT NULL DEFAULT 0 CHECK (Faccount IN (0, 1)),
    Fbanbill INTEGER NOT NULL DEFAULT 0 CHECK (Fbanbill IN (0, 1)),
    Fvender  INTEGER NOT NULL DEFAULT 0 CHECK (Fvender IN (0, 1)),
    Fclient  INTEGER NOT NULL DEFAULT 0 CHECK (Fclient IN (0, 1)),
    Fuseman  INTEGER NOT NULL DEFAULT 0 CHECK (Fuseman IN (0, 1)),
    Fsetacc  INTEGER NOT NULL DEFAULT 0 CHECK (Fsetacc IN (0, 1)),
    Fdesc    INTEGER NOT NULL DEFAULT 0 CHECK (Fdesc IN (0, 1)),
    Fbankrec INTEGER NOT NULL DEFAULT 0 CHECK (Fbankrec IN (0, 1)),
    Fcheque  INTEGER NOT NULL DEFAULT 0 CHECK (Fcheque IN (0, 1)),
    Fvoucher INTEGER NOT NULL DEFAULT 0 CHECK (Fvoucher IN (0, 1))
);
CREATE UNIQUE INDEX Tuser_Fuser ON Tuser (Fuser);

CREATE TABLE Tcorp (
    Fkey    INTEGER PRIMARY KEY CHECK (Fkey = 1),
    Fname   TEXT CHECK (length(Fname) <= 50),
    Fshonam TEXT CHECK (length(Fshonam) <= 20),
    Fprov   TEXT CHECK (length(Fprov) <= 20),
    Fcity   TEXT CHECK (length(Fcity) <= 20)
);

-- A bank account's statement as imported, one row per line of the bank's file. A row is known
-- again by the bank's serial where the bank gives one, else by the fingerprint of its cells with
-- the count of the same fingerprint before it in its file, so two genuine identical fees of one
-- day both stay while a second import of an overlapping file adds nothing.
CREATE TABLE Tstatbatch (
    Fid      INTEGER PRIMARY KEY AUTOINCREMENT,
    Faccnumb TEXT NOT NULL CHECK (length(Faccnumb) <= 10),
    Ffile    TEXT CHECK (length(Ffile) <= 260),
    Fprofile TEXT CHECK (length(Fprofile) <= 30),
    Fuser    TEXT CHECK (length(Fuser) <= 10),
    Ftime    TEXT NOT NULL CHECK (length(Ftime) = 19),
    Fread    INTEGER NOT NULL DEFAULT 0 CHECK (Fread >= 0),
    Fadded   INTEGER NOT NULL DEFAULT 0 CHECK (Fadded >= 0),
    Fskipped INTEGER NOT NULL DEFAULT 0 CHECK (Fskipped >= 0),
    Frefused INTEGER NOT NULL DEFAULT 0 CHECK (Frefused >= 0)
);
CREATE TABLE Tbankstat (
    Fid       INTEGER PRIMARY KEY AUTOINCREMENT,
    Faccnumb  TEXT NOT NULL CHECK (length(Faccnumb) <= 10),
    Fbatch    INTEGER NOT NULL REFERENCES Tstatbatch (Fid),
    Frowno    INTEGER NOT NULL CHECK (Frowno >= 1),
    Fdate     TEXT NOT NULL CHECK (coalesce(date(julianday(Fdate)) = Fdate, 0)),
    Ftime     TEXT CHECK (length(Ftime) <= 8),
    Fdesc     TEXT CHECK (length(Fdesc) <= 100),
    Fname     TEXT CHECK (length(Fname) <= 100),
    Facco     TEXT CHECK (length(Facco) <= 40),
    Fdirect   TEXT NOT NULL CHECK (Fdirect IN ('收', '付')),
    Famount   INTEGER NOT NULL CHECK (typeof(Famount) = 'integer' AND Famount <> 0 AND abs(Famount) <= 999999999999999999),
    Fbala     INTEGER CHECK (Fbala IS NULL OR (typeof(Fbala) = 'integer' AND abs(Fbala) <= 999999999999999999)),
    Fserial   TEXT CHECK (length(Fserial) <= 60),
    Fsettleno TEXT CHECK (length(Fsettleno) <= 30),
    Ffinger   TEXT NOT NULL CHECK (length(Ffinger) = 40),
    Foccur    INTEGER NOT NULL CHECK (Foccur >= 1)
);
CREATE INDEX Tbankstat_account_date ON Tbankstat (Faccnumb, Fdate);
CREATE UNIQUE INDEX Tbankstat_serial ON Tbankstat (Faccnumb, Fserial) WHERE Fserial IS NOT NULL;
CREATE UNIQUE INDEX Tbankstat_finger ON Tbankstat (Faccnumb, Ffinger, Foccur);

-- A statement layout the cashier mapped by hand for a bank the program does not know, kept under
-- its name: the header row (found again by its names, else by its number), the column of each
-- field with its header text, how the amount gives its direction, and the date's format.
CREATE TABLE Tstatprofile (
    Fid      INTEGER PRIMARY KEY AUTOINCREMENT,
    Fname    TEXT NOT NULL CHECK (length(Fname) BETWEEN 1 AND 30),
    Fheadrow INTEGER NOT NULL CHECK (Fheadrow >= 1),
    Fcolumns TEXT NOT NULL CHECK (length(Fcolumns) <= 4000),
    Fstyle   TEXT NOT NULL CHECK (Fstyle IN ('收支两列', '正负金额', '借贷标志')),
    Foutword TEXT CHECK (length(Foutword) <= 10),
    Finword  TEXT CHECK (length(Finword) <= 10),
    Fdatefmt TEXT CHECK (length(Fdatefmt) <= 30)
);
CREATE UNIQUE INDEX Tstatprofile_name ON Tstatprofile (Fname);

-- Statement rows matched with bills: the rows of one match share its group, one to one, one to
-- many or many to one; a statement row or a bill belongs to one match at most.
CREATE TABLE Tstatmatch (
    Fid     INTEGER PRIMARY KEY AUTOINCREMENT,
    Fgroup  INTEGER NOT NULL,
    Fstatid INTEGER REFERENCES Tbankstat (Fid),
    Fbillkey INTEGER REFERENCES Trecpaybill (Fkey),
    Fmethod TEXT NOT NULL CHECK (Fmethod IN ('自动', '手工')),
    Fuser   TEXT CHECK (length(Fuser) <= 10),
    Ftime   TEXT NOT NULL CHECK (length(Ftime) = 19),
    CHECK ((Fstatid IS NULL) <> (Fbillkey IS NULL))
);
CREATE UNIQUE INDEX Tstatmatch_statement ON Tstatmatch (Fstatid) WHERE Fstatid IS NOT NULL;
CREATE UNIQUE INDEX Tstatmatch_bill ON Tstatmatch (Fbillkey) WHERE Fbillkey IS NOT NULL;
CREATE INDEX Tstatmatch_group ON Tstatmatch (Fgroup);

-- The cheque books bought for a bank account, and one row per cheque of each book from its
-- purchase on: its state and what each step recorded. A cheque is never deleted; a voided one
-- stays with its reason. The steps themselves, each with its day and its user, are kept apart.
CREATE TABLE Tchequebook (
    Fid      INTEGER PRIMARY KEY AUTOINCREMENT,
    Faccnumb TEXT NOT NULL CHECK (length(Faccnumb) <= 10),
    Fkind    TEXT NOT NULL CHECK (Fkind IN ('现金支票', '转账支票')),
    Fdate    TEXT NOT NULL CHECK (coalesce(date(julianday(Fdate)) = Fdate, 0)),
    Ffirst   TEXT NOT NULL CHECK (length(Ffirst) = 8 AND Ffirst NOT GLOB '*[^0-9]*'),
    Flast    TEXT NOT NULL CHECK (length(Flast) = 8 AND Flast NOT GLOB '*[^0-9]*'),
    Fcost    INTEGER CHECK (Fcost IS NULL OR (typeof(Fcost) = 'integer' AND Fcost BETWEEN 0 AND 999999999999999999)),
    Fuser    TEXT CHECK (length(Fuser) <= 10)
);
CREATE TABLE Tcheque (
    Fid        INTEGER PRIMARY KEY AUTOINCREMENT,
    Fbook      INTEGER NOT NULL REFERENCES Tchequebook (Fid),
    Faccnumb   TEXT NOT NULL CHECK (length(Faccnumb) <= 10),
    Fkind      TEXT NOT NULL CHECK (Fkind IN ('现金支票', '转账支票')),
    Fserial    TEXT NOT NULL CHECK (length(Fserial) = 8 AND Fserial NOT GLOB '*[^0-9]*'),
    Fstate     TEXT NOT NULL CHECK (Fstate IN ('空白', '已领用', '已签发', '已报销', '作废', '挂失')),
    Fclaimdate TEXT CHECK (Fclaimdate IS NULL OR coalesce(date(julianday(Fclaimdate)) = Fclaimdate, 0)),
    Fclaimer   TEXT CHECK (length(Fclaimer) <= 20),
    Fdept      TEXT CHECK (length(Fdept) <= 30),
    Fpurpose   TEXT CHECK (length(Fpurpose) <= 40),
    Flimit     INTEGER CHECK (Flimit IS NULL OR (typeof(Flimit) = 'integer' AND Flimit BETWEEN 0 AND 999999999999999999)),
    Fissuedate TEXT CHECK (Fissuedate IS NULL OR coalesce(date(julianday(Fissuedate)) = Fissuedate, 0)),
    Fpayee     TEXT CHECK (length(Fpayee) <= 50),
    Famount    INTEGER CHECK (Famount IS NULL OR (typeof(Famount) = 'integer' AND abs(Famount) <= 999999999999999999)),
    Fbillkey   INTEGER REFERENCES Trecpaybill (Fkey),
    Fbillnumb  TEXT CHECK (length(Fbillnumb) <= 12),
    Fdonedate  TEXT CHECK (Fdonedate IS NULL OR coalesce(date(julianday(Fdonedate)) = Fdonedate, 0)),
    Fstub      TEXT CHECK (length(Fstub) <= 40),
    Fvoiddate  TEXT CHECK (Fvoiddate IS NULL OR coalesce(date(julianday(Fvoiddate)) = Fvoiddate, 0)),
    Fvoidnote  TEXT CHECK (length(Fvoidnote) <= 40),
    Fuser      TEXT CHECK (length(Fuser) <= 10)
);
CREATE UNIQUE INDEX Tcheque_serial ON Tcheque (Faccnumb, Fserial);
CREATE UNIQUE INDEX Tcheque_bill ON Tcheque (Fbillkey) WHERE Fbillkey IS NOT NULL;
CREATE INDEX Tcheque_state ON Tcheque (Faccnumb, Fkind, Fstate, Fserial);
CREATE TABLE Tchequestep (
    Fid     INTEGER PRIMARY KEY AUTOINCREMENT,
    Fcheque INTEGER NOT NULL REFERENCES Tcheque (Fid),
    Ffrom   TEXT CHECK (Ffrom IN ('空白', '已领用', '已签发', '已报销', '作废', '挂失')),
    Fto     TEXT NOT NULL CHECK (Fto IN ('空白', '已领用', '已签发', '已报销', '作废', '挂失')),
    Fdate   TEXT NOT NULL CHECK (coalesce(date(julianday(Fdate)) = Fdate, 0)),
    Fuser   TEXT CHECK (length(Fuser) <= 10)
);
CREATE INDEX Tchequestep_cheque ON Tchequestep (Fcheque, Fid);

-- The audit trail: one row per change of the books' records and per period operation, in the
-- change's own transaction. Each row's Fhash covers its fields and the hash of the row before it
-- (audit/AuditChain), so an edited, removed or reordered row breaks the chain.
CREATE TABLE Taudit (
    Fid      INTEGER PRIMARY KEY,
    Ftime    TEXT NOT NULL CHECK (length(Ftime) = 19),
    Fuser    TEXT CHECK (length(Fuser) <= 40),
    Ftable   TEXT NOT NULL CHECK (length(Ftable) <= 30),
    Fkey     TEXT CHECK (length(Fkey) <= 60),
    Faction  TEXT NOT NULL CHECK (length(Faction) <= 20),
    Fchanges TEXT CHECK (length(Fchanges) <= 4000),
    Fhash    TEXT NOT NULL CHECK (length(Fhash) = 64)
);
CREATE INDEX Taudit_time ON Taudit (Ftime);

-- The recycle bin of bills: a deleted receipt or payment with its own columns, the key it had,
-- who deleted it and when. Restoring moves it back; closing its month ends it for good.
CREATE TABLE Tbillbin (
    Fid      INTEGER PRIMARY KEY AUTOINCREMENT,
    Fbillkey INTEGER NOT NULL,
    Faccnumb TEXT CHECK (length(Faccnumb) <= 10),
    Faccname TEXT CHECK (length(Faccname) <= 40),
    Fnumb    TEXT CHECK (length(Fnumb) <= 12),
    Fvouc    TEXT CHECK (length(Fvouc) <= 10),
    Fdesc    TEXT CHECK (length(Fdesc) <= 40),
    Fdate    TEXT CHECK (Fdate IS NULL OR coalesce(date(julianday(Fdate)) = Fdate, 0)),
    Fdebi    INTEGER CHECK (Fdebi IS NULL OR (typeof(Fdebi) = 'integer' AND abs(Fdebi) <= 999999999999999999)),
    Fcred    INTEGER CHECK (Fcred IS NULL OR (typeof(Fcred) = 'integer' AND abs(Fcred) <= 999999999999999999)),
    Fname    TEXT CHECK (length(Fname) <= 50),
    Fshoname TEXT CHECK (length(Fshoname) <= 20),
    Fprov    TEXT CHECK (length(Fprov) <= 20),
    Fcity    TEXT CHECK (length(Fcity) <= 20),
    Fbank    TEXT CHECK (length(Fbank) <= 40),
    Facco    TEXT CHECK (length(Facco) <= 30),
    Ftype    TEXT CHECK (Ftype IN ('收款', '付款')),
    Fmemone  TEXT CHECK (length(Fmemone) <= 20),
    Fmemtwo  TEXT CHECK (length(Fmemtwo) <= 20),
    Fsettle  TEXT CHECK (Fsettle IN ('现金', '转账支票', '现金支票', '电汇', '网银', '银行汇票', '其他')),
    Fsettleno TEXT CHECK (length(Fsettleno) <= 30),
    Fdeluser TEXT CHECK (length(Fdeluser) <= 10),
    Fdeltime TEXT NOT NULL CHECK (length(Fdeltime) <= 19),
    Fsubject TEXT CHECK (length(Fsubject) <= 40),
    Fbatch   INTEGER,
    Fvoucprev TEXT CHECK (length(Fvoucprev) <= 10)
);
-- A closing ends the bin's bills of its month.
CREATE INDEX Tbillbin_date ON Tbillbin (Fdate);

-- The accountant's chart of subjects, as exported from the ledger program: code, name, balance
-- direction and whether it is a leaf (末级), the only kind a voucher line may name.
CREATE TABLE Tsubject (
    Fkey       INTEGER PRIMARY KEY,
    Fcode      TEXT NOT NULL CHECK (length(Fcode) <= 40 AND Fcode <> ''),
    Fname      TEXT NOT NULL CHECK (length(Fname) <= 60 AND Fname <> ''),
    Fdirection TEXT NOT NULL CHECK (Fdirection IN ('借', '贷')),
    Fleaf      INTEGER NOT NULL DEFAULT 1 CHECK (Fleaf IN (0, 1))
);
CREATE UNIQUE INDEX Tsubject_Fcode ON Tsubject (Fcode);

-- One hand-over of vouchers to the accountant: the month, how the vouchers were made, who made
-- them and when, and whether the accountant has taken them (then they can no longer be withdrawn).
CREATE TABLE Tvoucherbatch (
    Fid       INTEGER PRIMARY KEY AUTOINCREMENT,
    Fyea      INTEGER NOT NULL CHECK (Fyea BETWEEN 1 AND 9999),
    Fmon      INTEGER NOT NULL CHECK (Fmon BETWEEN 1 AND 12),
    Fgrouping TEXT NOT NULL CHECK (Fgrouping IN ('每单', '每日')),
    Fwords    TEXT NOT NULL CHECK (Fwords IN ('记', '收付转')),
    Fcount    INTEGER NOT NULL CHECK (Fcount >= 0),
    Fuser     TEXT CHECK (length(Fuser) <= 10),
    Ftime     TEXT NOT NULL CHECK (length(Ftime) = 19),
    Ftaken    INTEGER NOT NULL DEFAULT 0 CHECK (Ftaken IN (0, 1))
);
CREATE INDEX Tvoucherbatch_month ON Tvoucherbatch (Fyea, Fmon);
