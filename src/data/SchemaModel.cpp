#include "data/SchemaModel.h"

#include <QHash>

namespace SchemaModel {

Column& Column::notNull() {
    presence = Presence::NotNull;
    return *this;
}
Column& Column::checked() {
    presence = Presence::Checked;
    return *this;
}
Column& Column::atLeast(qint64 least) {
    if (kind == Kind::Text)
        minLength = int(least);
    else
        min = least;
    return *this;
}
Column& Column::between(qint64 least, qint64 most) {
    min = least;
    max = most;
    return *this;
}
Column& Column::oneOf(const QStringList& numbers) {
    values = numbers;
    return *this;
}
Column& Column::makeStrict() {
    strict = true;
    return *this;
}
Column& Column::makeNonNegative() {
    nonNegative = true;
    return *this;
}
Column& Column::makeNonZero() {
    nonZero = true;
    return *this;
}
Column& Column::byDefault(const QString& value) {
    defaultValue = value;
    return *this;
}
Column& Column::refers(const QString& row) {
    references = row;
    return *this;
}
Column& Column::also(const QString& condition) {
    extra = condition;
    return *this;
}
Column& Column::asKey() {
    key = true;
    return *this;
}
Column& Column::from(int version) {
    since = version;
    return *this;
}

Index& Index::makeUnique() {
    unique = true;
    return *this;
}
Index& Index::onlyWhereSet(const QString& column) {
    whereNotNull = column;
    return *this;
}
Index& Index::from(int version) {
    since = version;
    return *this;
}

Table& Table::holdingOneRow() {
    singleRow = true;
    return *this;
}
Table& Table::forWork() {
    work = true;
    return *this;
}
Table& Table::checking(const QString& condition) {
    check = condition;
    return *this;
}
Table& Table::with(const QList<Column>& cols) {
    columns = cols;
    return *this;
}
Table& Table::indexed(const QList<Index>& idx) {
    indexes = idx;
    return *this;
}
Table& Table::from(int version) {
    since = version;
    return *this;
}
const Column* Table::column(const QString& name) const {
    for (const Column& c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

namespace {

Column column(const char* name, Kind kind, int width = 0) {
    Column c;
    c.name = QString::fromUtf8(name);
    c.kind = kind;
    c.width = width;
    return c;
}
Column text(const char* name, int width) {
    return column(name, Kind::Text, width);
}
Column fixed(const char* name, int width) {
    return column(name, Kind::Fixed, width);
}
Column digits(const char* name, int width) {
    return column(name, Kind::Digits, width);
}
Column choice(const char* name, const QStringList& values) {
    Column c = column(name, Kind::Choice);
    c.values = values;
    return c;
}
Column money(const char* name) {
    return column(name, Kind::Money);
}
Column integer(const char* name) {
    return column(name, Kind::Integer);
}
Column flag(const char* name, int defaultValue = 0) {
    Column c = column(name, Kind::Flag);
    c.presence = Presence::NotNull;
    c.defaultValue = QString::number(defaultValue);
    return c;
}
Column date(const char* name) {
    return column(name, Kind::Date);
}
Index index(const char* name, const QStringList& columns) {
    Index i;
    i.name = QString::fromUtf8(name);
    i.columns = columns;
    return i;
}
Table table(const char* name, Key key, const char* keyName) {
    Table t;
    t.name = QString::fromUtf8(name);
    t.key = key;
    t.keyName = QString::fromUtf8(keyName);
    return t;
}

// The value sets more than one column shares.
const QStringList SettleWays = {"现金", "转账支票", "现金支票", "电汇", "网银", "银行汇票", "其他"};
const QStringList ChequeStates = {"空白", "已领用", "已签发", "已报销", "作废", "挂失"};
const QStringList AccountTypes = {"现金", "银行存款"};
const QStringList BillTypes = {"收款", "付款"};
const QStringList ChequeKinds = {"现金支票", "转账支票"};

// A client's and a vendor's columns.
QList<Column> partyColumns() {
    return {
        text("Fprov", 20),
        text("Fcity", 20),
        text("Fnumb", 15),
        text("Fname", 50),
        text("Fshoname", 20),
        text("Fbank", 40),
        text("Facco", 30),
        text("Fmemo", 30),
        // the 往来科目 its bills are booked against, the party itself as the 辅助核算
        text("Fsubject", 40),
    };
}

// A ledger row's columns, as the ledger keeps them and as the journal lays them out.
QList<Column> ledgerColumns() {
    return {
        text("Faccnumb", 10),
        text("Faccname", 40),
        integer("Fyea"),
        integer("Fmon").between(1, 12),
        integer("Fday").between(1, 31),
        text("Fnumb", 12),
        text("Fvouc", 10),
        text("Fdesc", 40),
        money("Fdebi"),
        money("Fcred"),
        choice("Fdebicred", {"借", "贷", "平"}),
        money("Fbala"),
        text("Fname", 50),
    };
}

// Money columns hold integer cents, dates ISO text, flags 0/1. The checks are the last guard behind
// the entry boxes.
QList<Table> describe() {
    return {
        table("Taccount", Key::Row, "Fkey")
            .with({
                text("Fnumb", 10),
                text("Fname", 40),
                text("Fbank", 40),
                text("Facco", 30),
                choice("Ftype", AccountTypes),
                // a cash account's 库存现金限额; the daily report marks a balance above it
                money("Flimit").makeNonNegative(),
                // the account's own subject in the accountant's ledger (1001 库存现金, 1002.01 银行存款-工行)
                text("Fsubject", 40),
            })
            .indexed({
                index("Taccount_Fnumb", {"Fnumb"}).makeUnique(),
            }),
        table("Tbankbill", Key::Row, "Fkey")
            .with({
                text("Fbank", 40),
                text("Fname", 30),
                text("Fpath", 100),
            })
            .indexed({
                index("Tbankbill_Fbank", {"Fbank", "Fname"}),
            }),
        table("Tclient", Key::Row, "Fkey")
            .with(partyColumns())
            .indexed({
                index("Tclient_Fnumb", {"Fnumb"}).makeUnique(),
            }),
        table("Tvender", Key::Row, "Fkey")
            .with(partyColumns())
            .indexed({
                index("Tvender_Fnumb", {"Fnumb"}).makeUnique(),
            }),
        table("Tdesc", Key::Row, "Fkey")
            .with({
                text("Fnumb", 15),
                text("Fname", 30),
                // the 对方科目 a bill with this description is booked against, unless the bill names its own
                text("Fsubject", 40),
            })
            .indexed({
                index("Tdesc_Fnumb", {"Fnumb"}).makeUnique(),
            }),
        table("Trecpaybill", Key::Row, "Fkey")
            .with({
                text("Faccnumb", 10),
                text("Faccname", 40),
                text("Fnumb", 12),
                text("Fvouc", 10),
                text("Fdesc", 40).also("Fdesc <> '期初余额'"),
                date("Fdate"),
                money("Fdebi"),
                money("Fcred"),
                text("Fname", 50),
                text("Fshoname", 20),
                text("Fprov", 20),
                text("Fcity", 20),
                text("Fbank", 40),
                text("Facco", 30),
                choice("Ftype", BillTypes),
                text("Fmemone", 20),
                text("Fmemtwo", 20),
                choice("Fsettle", SettleWays),
                text("Fsettleno", 30),
                // the bill's own 对方科目, over the one of its description or counterpart
                text("Fsubject", 40),
                // the voucher hand-over that took the bill, and the voucher number it held before it
                integer("Fbatch").refers("Tvoucherbatch (Fid)"),
                text("Fvoucprev", 10),
            })
            .indexed({
                index("Trecpaybill_account", {"Faccnumb", "Ftype", "Fdate"}),
                // An account's bills by date and, within a day, entry order: the key ends every index.
                index("Trecpaybill_account_date", {"Faccnumb", "Fdate"}),
                index("Trecpaybill_type", {"Ftype", "Fdate"}),
                index("Trecpaybill_batch", {"Fbatch"}).onlyWhereSet("Fbatch"),
            }),
        table("Tbillnumber", Key::Row, "Fkey")
            .holdingOneRow()
            .with({
                text("Frecbillprofix", 4),
                integer("Frecbillcurnum").between(0, 99999999),
                text("Fpaybillprofix", 4),
                integer("Fpaybillcurnum").between(0, 99999999),
            }),
        table("Taccdet", Key::Identity, "Fid")
            .with(ledgerColumns() << flag("Fisbeg"))
            .indexed({
                index("Taccdet_ledger", {"Faccnumb", "Fyea", "Fmon", "Fid"}),
                // A month's rows, as a closing's reversal deletes them.
                index("Taccdet_period", {"Fyea", "Fmon"}),
            }),
        table("Ttemaccdet", Key::Identity, "Fid")
            .forWork()
            .with(ledgerColumns())
            .indexed({
                index("Ttemaccdet_ledger", {"Faccnumb", "Fyea", "Fmon", "Fid"}),
            }),
        table("Taccbal", Key::Identity, "Fid")
            .forWork()
            .with({
                integer("Fyea"),
                integer("Fmon").between(1, 12),
                text("Faccnumb", 40),
                text("Faccname", 40),
                money("Fbegamou"),
                money("Frecamou"),
                money("Fpayamou"),
                money("Fteramou"),
            }),
        // The daily fund report's rows in order: Fkind 0 an account, 1 the subtotal of an account type,
        // 2 the total of the money funds.
        table("Tdaybal", Key::Identity, "Fid")
            .forWork()
            .with({
                text("Fdate", 0),
                integer("Fkind").oneOf({"0", "1", "2"}),
                choice("Facctype", AccountTypes),
                text("Faccnumb", 10),
                text("Faccname", 40),
                money("Fbegamou"),
                money("Frecamou"),
                integer("Freccount"),
                money("Fpayamou"),
                integer("Fpaycount"),
                money("Fteramou"),
                text("Fwarn", 80),
            }),
        // The denominations a cash count offers, in their order; the list is the users' to keep.
        table("Tcashdenom", Key::Row, "Fkey")
            .with({
                text("Fname", 20),
                integer("Fvalue").makeStrict().between(1, Q_INT64_C(999999999999)).checked(),
            }),
        // A saved count of a cash account on a day: the book balance, the adjustments for what was
        // received or paid but not yet entered, the counted total and the difference, who counted.
        table("Tcashcount", Key::Identity, "Fid")
            .with({
                date("Fdate").checked(),
                text("Faccnumb", 10),
                text("Faccname", 40),
                money("Fbook").checked(),
                money("Frecnot").checked(),
                money("Fpaynot").checked(),
                money("Fcount").checked(),
                money("Fdiff").checked(),
                text("Freason", 100),
                text("Fcashier", 20),
                text("Fwitness", 20),
                text("Fchief", 20),
            })
            .indexed({
                index("Tcashcount_day", {"Fdate", "Faccnumb"}),
            }),
        table("Tcashcountline", Key::Identity, "Fid")
            .with({
                integer("Fcountid").notNull(),
                text("Fname", 20),
                integer("Fvalue").makeStrict().checked(),
                integer("Fqty").makeStrict().atLeast(0).checked(),
                money("Famount").checked(),
            })
            .indexed({
                index("Tcashcountline_count", {"Fcountid", "Fid"}),
            }),
        // The program's settings that travel with the books, one row per setting ("backupfolder").
        table("Tsetting", Key::None, "")
            .with({
                text("Fname", 40).asKey(),
                text("Fvalue", 1000),
            }),
        table("Tsystem", Key::Row, "Fkey")
            .holdingOneRow()
            .with({
                integer("Faccyea").between(0, 9999),
                integer("Faccmon").between(1, 12),
                date("Faccsdate"),
                date("Faccedate"),
                flag("Fsysini"),
                // first day of the first accounting period; a reversal never goes back past it
                date("Fbegdate"),
            }),
        table("Tuser", Key::Row, "Fkey")
            .with({
                text("Fuser", 10),
                text("Fpass", 128),
                flag("Frecbill"),
                flag("Fpaybill"),
                flag("Frecdet"),
                flag("Fpaydet"),
                flag("Faccdet"),
                flag("Faccbal"),
                flag("Faccount"),
                flag("Fbanbill"),
                flag("Fvender"),
                flag("Fclient"),
                flag("Fuseman"),
                flag("Fsetacc"),
                flag("Fdesc"),
                flag("Fbankrec"),
                flag("Fcheque"),
                flag("Fvoucher"),
            })
            .indexed({
                index("Tuser_Fuser", {"Fuser"}).makeUnique(),
            }),
        table("Tcorp", Key::Row, "Fkey")
            .holdingOneRow()
            .with({
                text("Fname", 50),
                text("Fshonam", 20),
                text("Fprov", 20),
                text("Fcity", 20),
            }),
        // A bank account's statement as imported, one row per line of the bank's file. A row is known
        // again by the bank's serial where the bank gives one, else by the fingerprint of its cells with
        // the count of the same fingerprint before it in its file, so two genuine identical fees of one
        // day both stay while a second import of an overlapping file adds nothing.
        table("Tstatbatch", Key::Identity, "Fid")
            .with({
                text("Faccnumb", 10).notNull(),
                text("Ffile", 260),
                text("Fprofile", 30),
                text("Fuser", 10),
                fixed("Ftime", 19).notNull(),
                integer("Fread").atLeast(0).notNull().byDefault("0"),
                integer("Fadded").atLeast(0).notNull().byDefault("0"),
                integer("Fskipped").atLeast(0).notNull().byDefault("0"),
                integer("Frefused").atLeast(0).notNull().byDefault("0"),
            }),
        table("Tbankstat", Key::Identity, "Fid")
            .with({
                text("Faccnumb", 10).notNull(),
                integer("Fbatch").notNull().refers("Tstatbatch (Fid)"),
                integer("Frowno").atLeast(1).notNull(),
                date("Fdate").notNull(),
                text("Ftime", 8),
                text("Fdesc", 100),
                text("Fname", 100),
                text("Facco", 40),
                choice("Fdirect", {"收", "付"}).notNull(),
                money("Famount").makeNonZero().notNull(),
                money("Fbala"),
                text("Fserial", 60),
                text("Fsettleno", 30),
                fixed("Ffinger", 40).notNull(),
                integer("Foccur").atLeast(1).notNull(),
            })
            .indexed({
                index("Tbankstat_account_date", {"Faccnumb", "Fdate"}),
                index("Tbankstat_serial", {"Faccnumb", "Fserial"}).makeUnique().onlyWhereSet("Fserial"),
                index("Tbankstat_finger", {"Faccnumb", "Ffinger", "Foccur"}).makeUnique(),
            }),
        // A statement layout the cashier mapped by hand for a bank the program does not know, kept under
        // its name: the header row (found again by its names, else by its number), the column of each
        // field with its header text, how the amount gives its direction, and the date's format.
        table("Tstatprofile", Key::Identity, "Fid")
            .with({
                text("Fname", 30).atLeast(1).notNull(),
                integer("Fheadrow").atLeast(1).notNull(),
                text("Fcolumns", 4000).notNull(),
                choice("Fstyle", {"收支两列", "正负金额", "借贷标志"}).notNull(),
                text("Foutword", 10),
                text("Finword", 10),
                text("Fdatefmt", 30),
            })
            .indexed({
                index("Tstatprofile_name", {"Fname"}).makeUnique(),
            }),
        // Statement rows matched with bills: the rows of one match share its group, one to one, one to
        // many or many to one; a statement row or a bill belongs to one match at most.
        table("Tstatmatch", Key::Identity, "Fid")
            .checking("(Fstatid IS NULL) <> (Fbillkey IS NULL)")
            .with({
                integer("Fgroup").notNull(),
                integer("Fstatid").refers("Tbankstat (Fid)"),
                integer("Fbillkey").refers("Trecpaybill (Fkey)"),
                choice("Fmethod", {"自动", "手工"}).notNull(),
                text("Fuser", 10),
                fixed("Ftime", 19).notNull(),
            })
            .indexed({
                index("Tstatmatch_statement", {"Fstatid"}).makeUnique().onlyWhereSet("Fstatid"),
                index("Tstatmatch_bill", {"Fbillkey"}).makeUnique().onlyWhereSet("Fbillkey"),
                index("Tstatmatch_group", {"Fgroup"}),
            }),
        // The cheque books bought for a bank account, and one row per cheque of each book from its
        // purchase on: its state and what each step recorded. A cheque is never deleted; a voided one
        // stays with its reason. The steps themselves, each with its day and its user, are kept apart.
        table("Tchequebook", Key::Identity, "Fid")
            .with({
                text("Faccnumb", 10).notNull(),
                choice("Fkind", ChequeKinds).notNull(),
                date("Fdate").notNull(),
                digits("Ffirst", 8).notNull(),
                digits("Flast", 8).notNull(),
                money("Fcost").makeNonNegative(),
                text("Fuser", 10),
            }),
        table("Tcheque", Key::Identity, "Fid")
            .with({
                integer("Fbook").notNull().refers("Tchequebook (Fid)"),
                text("Faccnumb", 10).notNull(),
                choice("Fkind", ChequeKinds).notNull(),
                digits("Fserial", 8).notNull(),
                choice("Fstate", ChequeStates).notNull(),
                date("Fclaimdate"),
                text("Fclaimer", 20),
                text("Fdept", 30),
                text("Fpurpose", 40),
                money("Flimit").makeNonNegative(),
                date("Fissuedate"),
                text("Fpayee", 50),
                money("Famount"),
                integer("Fbillkey").refers("Trecpaybill (Fkey)"),
                text("Fbillnumb", 12),
                date("Fdonedate"),
                text("Fstub", 40),
                date("Fvoiddate"),
                text("Fvoidnote", 40),
                text("Fuser", 10),
            })
            .indexed({
                index("Tcheque_serial", {"Faccnumb", "Fserial"}).makeUnique(),
                index("Tcheque_bill", {"Fbillkey"}).makeUnique().onlyWhereSet("Fbillkey"),
                index("Tcheque_state", {"Faccnumb", "Fkind", "Fstate", "Fserial"}),
            }),
        table("Tchequestep", Key::Identity, "Fid")
            .with({
                integer("Fcheque").notNull().refers("Tcheque (Fid)"),
                choice("Ffrom", ChequeStates),
                choice("Fto", ChequeStates).notNull(),
                date("Fdate").notNull(),
                text("Fuser", 10),
            })
            .indexed({
                index("Tchequestep_cheque", {"Fcheque", "Fid"}),
            }),
        // The audit trail: one row per change of the books' records and per period operation, in the
        // change's own transaction. Each row's Fhash covers its fields and the hash of the row before it
        // (audit/AuditChain), so an edited, removed or reordered row breaks the chain.
        table("Taudit", Key::Row, "Fid")
            .with({
                fixed("Ftime", 19).notNull(),
                text("Fuser", 40),
                text("Ftable", 30).notNull(),
                text("Fkey", 60),
                text("Faction", 20).notNull(),
                text("Fchanges", 4000),
                fixed("Fhash", 64).notNull(),
            })
            .indexed({
                index("Taudit_time", {"Ftime"}),
            }),
        // The recycle bin of bills: a deleted receipt or payment with its own columns, the key it had,
        // who deleted it and when. Restoring moves it back; closing its month ends it for good.
        table("Tbillbin", Key::Identity, "Fid")
            .with({
                integer("Fbillkey").notNull(),
                text("Faccnumb", 10),
                text("Faccname", 40),
                text("Fnumb", 12),
                text("Fvouc", 10),
                text("Fdesc", 40),
                date("Fdate"),
                money("Fdebi"),
                money("Fcred"),
                text("Fname", 50),
                text("Fshoname", 20),
                text("Fprov", 20),
                text("Fcity", 20),
                text("Fbank", 40),
                text("Facco", 30),
                choice("Ftype", BillTypes),
                text("Fmemone", 20),
                text("Fmemtwo", 20),
                choice("Fsettle", SettleWays),
                text("Fsettleno", 30),
                text("Fdeluser", 10),
                text("Fdeltime", 19).notNull(),
                text("Fsubject", 40),
                integer("Fbatch"),
                text("Fvoucprev", 10),
            })
            .indexed({
                // A closing ends the bin's bills of its month.
                index("Tbillbin_date", {"Fdate"}),
            }),
        // The accountant's chart of subjects, as exported from the ledger program: code, name, balance
        // direction and whether it is a leaf (末级), the only kind a voucher line may name.
        table("Tsubject", Key::Row, "Fkey")
            .with({
                text("Fcode", 40).also("Fcode <> ''").notNull(),
                text("Fname", 60).also("Fname <> ''").notNull(),
                choice("Fdirection", {"借", "贷"}).notNull(),
                flag("Fleaf", 1),
            })
            .indexed({
                index("Tsubject_Fcode", {"Fcode"}).makeUnique(),
            }),
        // One hand-over of vouchers to the accountant: the month, how the vouchers were made, who made
        // them and when, and whether the accountant has taken them (then they can no longer be withdrawn).
        table("Tvoucherbatch", Key::Identity, "Fid")
            .with({
                integer("Fyea").between(1, 9999).notNull(),
                integer("Fmon").between(1, 12).notNull(),
                choice("Fgrouping", {"每单", "每日"}).notNull(),
                choice("Fwords", {"记", "收付转"}).notNull(),
                integer("Fcount").atLeast(0).notNull(),
                text("Fuser", 10),
                fixed("Ftime", 19).notNull(),
                flag("Ftaken"),
            })
            .indexed({
                index("Tvoucherbatch_month", {"Fyea", "Fmon"}),
            }),
    };
}

} // namespace

Delta delta(const QList<Table>& tables, int version) {
    Delta d;
    for (const Table& t : tables) {
        if (t.since == version) {
            d.tables << &t;
            continue;
        }
        if (t.since > version)
            continue;
        for (const Column& c : t.columns)
            if (c.since == version)
                d.columns.append({&t, &c});
        for (const Index& i : t.indexes)
            if (i.since == version)
                d.indexes.append({&t, &i});
    }
    return d;
}

const QList<Table>& tables() {
    static const QList<Table> all = describe();
    return all;
}

const Table* table(const QString& name) {
    for (const Table& t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString columnSpelling(const QString& folded) {
    static const QHash<QString, QString> spellings = [] {
        QHash<QString, QString> all;
        for (const Table& t : tables()) {
            if (t.key != Key::None)
                all.insert(t.keyName.toLower(), t.keyName);
            for (const Column& c : t.columns)
                all.insert(c.name.toLower(), c.name);
        }
        return all;
    }();
    return spellings.value(folded, folded);
}

const QList<SeedRows>& seeds() {
    // The denominations a cash count offers, in their order; the list is the users' to keep.
    static const QList<SeedRows> rows = {
        {QStringLiteral("Tcashdenom"),
         {QStringLiteral("Fname"), QStringLiteral("Fvalue")},
         {{QStringLiteral("100元纸币"), 10000},
          {QStringLiteral("50元纸币"), 5000},
          {QStringLiteral("20元纸币"), 2000},
          {QStringLiteral("10元纸币"), 1000},
          {QStringLiteral("5元纸币"), 500},
          {QStringLiteral("1元纸币"), 100},
          {QStringLiteral("5角纸币"), 50},
          {QStringLiteral("1角纸币"), 10},
          {QStringLiteral("1元硬币"), 100},
          {QStringLiteral("5角硬币"), 50},
          {QStringLiteral("1角硬币"), 10}}},
    };
    return rows;
}

QStringList valueConditions(const Column& c) {
    static const QString MaxCents = QStringLiteral("999999999999999999");
    QStringList parts;
    switch (c.kind) {
    case Kind::Text:
        if (c.width > 0)
            parts << (c.minLength > 0 ? QStringLiteral("length(%1) BETWEEN %2 AND %3")
                                            .arg(c.name)
                                            .arg(c.minLength)
                                            .arg(c.width)
                                      : QStringLiteral("length(%1) <= %2").arg(c.name).arg(c.width));
        break;
    case Kind::Fixed:
        parts << QStringLiteral("length(%1) = %2").arg(c.name).arg(c.width);
        break;
    case Kind::Choice: {
        QStringList quoted;
        for (const QString& v : c.values)
            quoted << u'\'' + QString(v).replace(u'\'', QStringLiteral("''")) + u'\'';
        parts << QStringLiteral("%1 IN (%2)").arg(c.name, quoted.join(QStringLiteral(", ")));
        break;
    }
    case Kind::Money:
        if (c.nonZero)
            parts << QStringLiteral("%1 <> 0").arg(c.name);
        parts << (c.nonNegative ? QStringLiteral("%1 BETWEEN 0 AND %2").arg(c.name, MaxCents)
                                : QStringLiteral("abs(%1) <= %2").arg(c.name, MaxCents));
        break;
    case Kind::Integer:
        if (!c.values.isEmpty())
            parts << QStringLiteral("%1 IN (%2)").arg(c.name, c.values.join(QStringLiteral(", ")));
        else if (c.min && c.max)
            parts << QStringLiteral("%1 BETWEEN %2 AND %3").arg(c.name).arg(*c.min).arg(*c.max);
        else if (c.min)
            parts << QStringLiteral("%1 >= %2").arg(c.name).arg(*c.min);
        break;
    case Kind::Flag:
        parts << QStringLiteral("%1 IN (0, 1)").arg(c.name);
        break;
    case Kind::Digits:
    case Kind::Date:
        break;
    }
    if (!c.extra.isEmpty())
        parts << c.extra;
    return parts;
}

} // namespace SchemaModel
