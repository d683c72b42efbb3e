/*
 * Builds the program's dataset definitions once and serves them by name. The small builders make
 * fields with no width, and buildCatalog lists every dataset with its statement, target table, key
 * and fields, setting `follows` or `guarded` on the entry just appended. On first use, catalog()
 * copies each definition through withSchemaWidths, which reads the width of every text field from
 * SchemaWidths for the table that field comes from, and keeps the result in a function-local
 * static hash. get and names read only that hash, so definitions never change after the first
 * call.
 */
#include "data/DatasetCatalog.h"

#include "data/SchemaWidths.h"

#include <QHash>

#include <stdexcept>

namespace {
// A text's width is filled in from the schema afterwards (withSchemaWidths).
FieldDef text(const char* name, const char* caption) {
    // Width starts at 0 and is replaced from the schema in withSchemaWidths. Text fields are never
    // formatted and are visible unless a caller clears `visible`.
    return {QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Text, 0, false, true};
}
FieldDef integer(const char* name, const char* caption) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Integer, 0, false, true};
}
// Money defaults to the display format; Trecbill passes false so its amount shows as plain text.
FieldDef money(const char* name, const char* caption, bool formatted = true) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Money, 0, formatted, true};
}
FieldDef date(const char* name, const char* caption) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Date, 0, false, true};
}
FieldDef boolean(const char* name, const char* caption) {
    return {QString::fromLatin1(name), QString::fromUtf8(caption), FieldKind::Boolean, 0, false, true};
}

// Shared by Taccount and Taccsel, so the unordered and ordered lists of accounts show the same
// columns.
QList<FieldDef> accountFields() {
    return {text("Fnumb", "编码"),       text("Fname", "名称"), text("Fbank", "开户行"),
            text("Facco", "账号"),       text("Ftype", "类型"), money("Flimit", "库存现金限额"),
            text("Fsubject", "科目代码")};
}

// One field list serves clients and vendors and their ordered "sel" variants, so all four show the
// same columns.
QList<FieldDef> partyFields() {
    return {text("Fprov", "省份"), text("Fcity", "市/县"),   text("Fnumb", "编码"),
            text("Fname", "名称"), text("Fshoname", "简称"), text("Fbank", "开户行"),
            text("Facco", "账号"), text("Fmemo", "备注"),    text("Fsubject", "往来科目")};
}

// Taccdet and Ttempaccdet differ only in these three captions. Fid has an empty caption, so its
// header falls back to the name "Fid".
QList<FieldDef> ledgerFields(const char* accnumbCaption, const char* accnameCaption,
                             const char* voucCaption) {
    return {integer("Fid", ""),
            text("Faccnumb", accnumbCaption),
            text("Faccname", accnameCaption),
            integer("Fyea", "年"),
            integer("Fmon", "月"),
            integer("Fday", "日"),
            text("Fnumb", "单据号"),
            text("Fvouc", voucCaption),
            text("Fdesc", "摘要"),
            money("Fdebi", "借方"),
            money("Fcred", "贷方"),
            text("Fdebicred", "方向"),
            money("Fbala", "余额"),
            text("Fname", "对方单位")};
}

QList<FieldDef> userFields() {
    // The password column is kept in the dataset so it can be written, but `visible` false keeps
    // grids from showing it.
    FieldDef pass = text("Fpass", "");
    pass.visible = false;
    return {text("Fuser", "用户名"),          pass,
            boolean("Frecbill", "收款单"),    boolean("Fpaybill", "付款单"),
            boolean("Frecdet", "收款明细"),   boolean("Fpaydet", "付款明细"),
            boolean("Faccdet", "日记账"),     boolean("Faccbal", "资金报表"),
            boolean("Faccount", "账户设置"),  boolean("Fbanbill", "银行单据"),
            boolean("Fvender", "供应商"),     boolean("Fclient", "客户"),
            boolean("Fuseman", "用户管理"),   boolean("Fsetacc", "月未处理"),
            boolean("Fdesc", "常用摘要"),     boolean("Fbankrec", "银行对账"),
            boolean("Fcheque", "支票登记簿"), boolean("Fvoucher", "凭证生成")};
}

// A QHash replaces an entry with the same name, so each name here must be distinct or the later
// definition silently wins. The order of this list does not matter once it is hashed.
QList<DatasetDef> buildCatalog() {
    const QString fkey = QStringLiteral("Fkey");
    const QString fid = QStringLiteral("Fid");
    // Every definition starts with no `follows` and `guarded` false. Those are set afterwards
    // through c.last(), so each such assignment must come right after the `<<` of the dataset it
    // belongs to.
    auto def = [](const char* name, const char* table, const QString& key, const char* sql,
                  QList<FieldDef> fields) {
        return DatasetDef{QString::fromLatin1(name), QString::fromLatin1(table), key,
                          QString::fromUtf8(sql),    std::move(fields),          {}};
    };
    QList<DatasetDef> c;
    c << def("Taccount", "Taccount", fkey, "SELECT * FROM Taccount", accountFields());
    c << def("Taccsel", "Taccount", fkey, "SELECT * FROM Taccount ORDER BY Fnumb", accountFields());
    // An empty table and key make this a read-only statement. sourceTable gives Taccount for its
    // text widths.
    c << def("Trecbank", "", {}, "SELECT Fnumb, Fbank, Facco FROM Taccount WHERE Fbank IS NOT NULL",
             {text("Fnumb", "编码"), text("Fbank", "开户银"), text("Facco", "账号")});
    c << def("Tbankbill", "Tbankbill", fkey, "SELECT * FROM Tbankbill",
             {text("Fbank", "开户行"), text("Fname", "单据名称"), text("Fpath", "模板路径")});
    // A join with no table of its own: sourceTable takes Fname and Fpath widths from Tbankbill and
    // Fbank and Facco from Taccount.
    c << def("Tpaybank", "", {},
             "SELECT Taccount.Fbank AS Fbank, Taccount.Facco AS Facco, Tbankbill.Fname AS Fname, "
             "Tbankbill.Fpath AS Fpath FROM Taccount LEFT JOIN Tbankbill ON Taccount.Fbank = Tbankbill.Fbank "
             "WHERE Taccount.Fbank IS NOT NULL ORDER BY Tbankbill.Fbank, Tbankbill.Fname",
             {text("Fbank", "开户行"), text("Facco", "账号"), text("Fname", "单据名称"),
              text("Fpath", "模板路径")});
    // The payment list's strip of templates follows the templates window's edits.
    c.last().follows = {QStringLiteral("Tbankbill")};
    c << def("Tclient", "Tclient", fkey, "SELECT * FROM Tclient", partyFields());
    c << def("Tclientsel", "Tclient", fkey, "SELECT * FROM Tclient ORDER BY Fprov, Fcity, Fnumb",
             partyFields());
    c << def("Tvender", "Tvender", fkey, "SELECT * FROM Tvender", partyFields());
    c << def("Tvendersel", "Tvender", fkey, "SELECT * FROM Tvender ORDER BY Fprov, Fcity, Fnumb",
             partyFields());
    c << def("Tdesc", "Tdesc", fkey, "SELECT * FROM Tdesc",
             {text("Fnumb", "编码"), text("Fname", "名称"), text("Fsubject", "对方科目")});
    c << def("Tsubject", "Tsubject", fkey, "SELECT * FROM Tsubject ORDER BY Fcode",
             {text("Fcode", "科目代码"), text("Fname", "科目名称"), text("Fdirection", "方向"),
              boolean("Fleaf", "末级")});
    // The hand-overs of vouchers, the latest first.
    c << def("Tvoucherbatch", "Tvoucherbatch", fid, "SELECT * FROM Tvoucherbatch ORDER BY Fid DESC",
             {integer("Fid", "交接号"), integer("Fyea", "年度"), integer("Fmon", "月份"),
              text("Fgrouping", "方式"), text("Fwords", "凭证字"), integer("Fcount", "凭证数"),
              text("Fuser", "制单人"), text("Ftime", "生成时间"), boolean("Ftaken", "已交接")});
    // Trecbill and Tpaybill both write to Trecpaybill and differ by the Ftype filter in their
    // statements. Each shows columns of that table alone, which is the condition for `guarded`.
    c << def("Trecbill", "Trecpaybill", fkey, "SELECT * FROM Trecpaybill WHERE Ftype = '收款' ORDER BY Fdate",
             {text("Faccnumb", "编码"), text("Faccname", "名称"), text("Fnumb", "单据号"),
              text("Fvouc", "凭证号"), text("Fdesc", "摘要"), date("Fdate", "日期"),
              money("Fdebi", "金额", false), text("Fname", "对方单位"), text("Ftype", "类型"),
              text("Fsettle", "结算方式"), text("Fsettleno", "结算号"), text("Fsubject", "对方科目")});
    // Applies to Trecbill, the definition appended just above.
    c.last().guarded = true;
    c << def("Tpaybill", "Trecpaybill", fkey, "SELECT * FROM Trecpaybill WHERE Ftype = '付款' ORDER BY Fdate",
             {text("Faccnumb", "编码"), text("Faccname", "名称"), text("Fnumb", "单据号"),
              text("Fvouc", "凭证号"), text("Fdesc", "摘要"), date("Fdate", "日期"), money("Fcred", "金额"),
              text("Fname", "对方单位"), text("Fshoname", "简称"), text("Fprov", "省份"),
              text("Fcity", "市/县"), text("Fbank", "开户行"), text("Facco", "账号"), text("Ftype", "类型"),
              text("Fmemone", "备注壹"), text("Fmemtwo", "备注贰"), text("Fsettle", "结算方式"),
              text("Fsettleno", "结算号"), text("Fsubject", "对方科目")});
    c.last().guarded = true;
    // All captions are empty, so headers show the column names.
    c << def("Tbillnumber", "Tbillnumber", fkey, "SELECT * FROM Tbillnumber",
             {text("Frecbillprofix", ""), integer("Frecbillcurnum", ""), text("Fpaybillprofix", ""),
              integer("Fpaybillcurnum", "")});
    // Taccdet has the shared ledger columns plus the opening-entry flag Fisbeg, which Ttempaccdet
    // lacks.
    QList<FieldDef> accdet = ledgerFields("编码", "名称", "凭证");
    accdet << boolean("Fisbeg", "期初");
    c << def("Taccdet", "Taccdet", fid, "SELECT * FROM Taccdet ORDER BY Faccnumb, Fyea, Fmon, Fid", accdet);
    // The dataset's name and its table differ here. Widths are looked up under the table,
    // "Ttemaccdet", not the dataset's name.
    c << def("Ttempaccdet", "Ttemaccdet", fid, "SELECT * FROM Ttemaccdet ORDER BY Faccnumb, Fyea, Fmon, Fid",
             ledgerFields("账户编码", "账户名称", "凭证号"));
    c << def("Taccbal", "Taccbal", fid, "SELECT * FROM Taccbal ORDER BY Faccnumb",
             {integer("Fid", ""), integer("Fyea", "年度"), integer("Fmon", "月份"), text("Faccnumb", "编码"),
              text("Faccname", "名称"), money("Fbegamou", "期初余额"), money("Frecamou", "本期收入"),
              money("Fpayamou", "本期支出"), money("Fteramou", "期未余额")});
    c << def("Tdaybal", "Tdaybal", fid, "SELECT * FROM Tdaybal ORDER BY Fid",
             {integer("Fid", ""), date("Fdate", "日期"), integer("Fkind", ""), text("Facctype", "类型"),
              text("Faccnumb", "账户编码"), text("Faccname", "账户名称"), money("Fbegamou", "上日余额"),
              money("Frecamou", "本日收入"), integer("Freccount", "收入笔数"), money("Fpayamou", "本日支出"),
              integer("Fpaycount", "支出笔数"), money("Fteramou", "本日余额"), text("Fwarn", "提示")});
    c << def("Tcashdenom", "Tcashdenom", fkey, "SELECT * FROM Tcashdenom ORDER BY Fkey",
             {text("Fname", "券别"), money("Fvalue", "面值")});
    c << def("Tcashcount", "Tcashcount", fid, "SELECT * FROM Tcashcount ORDER BY Fdate DESC, Fid DESC",
             {integer("Fid", ""), date("Fdate", "盘点日期"), text("Faccnumb", "账户编码"),
              text("Faccname", "账户名称"), money("Fbook", "账面余额"), money("Frecnot", "已收未入账"),
              money("Fpaynot", "已付未入账"), money("Fcount", "实点现金"), money("Fdiff", "差异"),
              text("Freason", "差异原因"), text("Fcashier", "出纳"), text("Fwitness", "监盘人"),
              text("Fchief", "会计主管")});
    c << def("Tcashcountline", "Tcashcountline", fid, "SELECT * FROM Tcashcountline ORDER BY Fcountid, Fid",
             {integer("Fid", ""), integer("Fcountid", ""), text("Fname", "券别"), money("Fvalue", "面值"),
              integer("Fqty", "数量"), money("Famount", "金额")});
    // The cheque register's list; its window selects the rows by its filter, with the day of each
    // cheque's state and its book's purchase day beside the columns of the table.
    c << def("Tcheque", "Tcheque", fid, "SELECT * FROM Tcheque ORDER BY Faccnumb, Fkind, Fserial",
             {integer("Fid", ""),
              text("Faccnumb", "账户"),
              text("Fkind", "类型"),
              text("Fserial", "支票号码"),
              text("Fstate", "状态"),
              date("Fday", "日期"),
              date("Fbuydate", "购置日期"),
              date("Fclaimdate", "领用日期"),
              text("Fclaimer", "领用人"),
              text("Fdept", "部门"),
              text("Fpurpose", "用途"),
              money("Flimit", "限额"),
              date("Fissuedate", "出票日期"),
              text("Fpayee", "收款单位"),
              money("Famount", "金额"),
              text("Fbillnumb", "付款单号"),
              date("Fdonedate", "报销日期"),
              text("Fstub", "存根"),
              date("Fvoiddate", "作废/挂失日期"),
              text("Fvoidnote", "原因"),
              text("Fuser", "经办人")});
    // Set on Tcheque, appended just above. Its window shows each book's purchase day, which comes
    // from Tchequebook.
    c.last().follows = {QStringLiteral("Tchequebook")};
    c << def("Tchequebook", "Tchequebook", fid, "SELECT * FROM Tchequebook ORDER BY Faccnumb, Ffirst",
             {integer("Fid", ""), text("Faccnumb", "账户"), text("Fkind", "类型"), date("Fdate", "购置日期"),
              text("Ffirst", "起始号码"), text("Flast", "终止号码"), money("Fcost", "工本费"),
              text("Fuser", "经办人")});
    // The recycle bin's list: a binned bill's amount from whichever side holds it.
    c << def("Tbillbin", "Tbillbin", fid,
             "SELECT Fid, Faccnumb, Faccname, Ftype, Fnumb, Fdate, coalesce(Fdebi, Fcred) AS Famount, Fdesc, "
             "Fname, Fdeluser, Fdeltime FROM Tbillbin ORDER BY Fdeltime DESC, Fid DESC",
             {integer("Fid", ""), text("Faccnumb", "账户"), text("Faccname", "账户名称"),
              text("Ftype", "类型"), text("Fnumb", "单据号"), date("Fdate", "日期"), money("Famount", "金额"),
              text("Fdesc", "摘要"), text("Fname", "对方单位"), text("Fdeluser", "删除人"),
              text("Fdeltime", "删除时间")});
    // All captions are empty, so any header shows the raw column name.
    c << def("Tsystem", "Tsystem", fkey, "SELECT * FROM Tsystem",
             {integer("Faccyea", ""), integer("Faccmon", ""), date("Faccsdate", ""), date("Faccedate", ""),
              boolean("Fsysini", ""), date("Fbegdate", "")});
    c << def("Tuser", "Tuser", fkey, "SELECT * FROM Tuser", userFields());
    c << def("Tcorp", "Tcorp", fkey, "SELECT * FROM Tcorp",
             {text("Fname", "名称"), text("Fshonam", "简称"), text("Fprov", "省份"), text("Fcity", "市/县")});
    // The audit trail is only read through its lists; its hashes stay out of them.
    c << def("Taudit", "Taudit", fid,
             "SELECT Fid, Ftime, Fuser, Ftable, Fkey, Faction, Fchanges FROM Taudit ORDER BY Fid",
             {integer("Fid", "序号"), text("Ftime", "时间"), text("Fuser", "用户"), text("Ftable", "数据表"),
              text("Fkey", "记录"), text("Faction", "操作"), text("Fchanges", "变动内容")});
    return c;
}

// The table whose columns a dataset shows: its own, or for the read-only statements over joins
// the table each field comes from.
QString sourceTable(const DatasetDef& d, const FieldDef& f) {
    // A dataset with a table takes every width from that table, even for computed columns.
    // Non-text columns such as Tbillbin's Famount never reach this lookup.
    if (!d.table.isEmpty())
        return d.table;
    // In Tpaybank, only Fname and Fpath are columns of Tbankbill. For example, Tpaybank's Fname
    // reads its width from Tbankbill.
    if (d.name == QStringLiteral("Tpaybank") &&
        (f.name == QStringLiteral("Fname") || f.name == QStringLiteral("Fpath")))
        return QStringLiteral("Tbankbill");
    // Everything else read-only (Trecbank's three fields, Tpaybank's Fbank and Facco) comes from
    // Taccount.
    return QStringLiteral("Taccount");
}

// Takes the definition by value and returns the filled copy. Non-text fields keep width 0, which
// fitsFieldWidth treats as unlimited.
DatasetDef withSchemaWidths(DatasetDef d) {
    for (FieldDef& f : d.fields)
        if (f.kind == FieldKind::Text)
            f.width = SchemaWidths::of(sourceTable(d, f), f.name);
    return d;
}

const QHash<QString, DatasetDef>& catalog() {
    // A function-local static is initialised once, on the first call, and C++ guarantees that even
    // when threads race to it. Later calls return the same hash.
    static const QHash<QString, DatasetDef> byName = [] {
        QHash<QString, DatasetDef> h;
        for (const DatasetDef& d : buildCatalog())
            h.insert(d.name, withSchemaWidths(d));
        return h;
    }();
    return byName;
}
} // namespace

// Linear search that ignores case. It returns the first match, or -1 when no field has that name.
int DatasetDef::fieldIndex(const QString& fieldName) const {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The lookup is case-sensitive, unlike fieldIndex. The returned reference stays valid for the
// program's life because the static hash is never modified.
const DatasetDef& DatasetCatalog::get(const QString& name) {
    const auto it = catalog().constFind(name);
    if (it == catalog().constEnd())
        throw std::out_of_range("unknown dataset " + name.toStdString());
    return *it;
}

QStringList DatasetCatalog::names() {
    // QHash keys come in arbitrary order, so they are sorted to give a stable, alphabetical list.
    QStringList n = catalog().keys();
    n.sort();
    return n;
}
