#include "bills/BillBin.h"

#include "audit/AuditTrail.h"
#include "bills/BillSave.h"
#include "bills/ClosedMonth.h"
#include "bills/SettlementLink.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"

namespace {
// A bill's own columns, the same in both tables.
const QString BillColumns = QStringLiteral(
    "Faccnumb, Faccname, Fnumb, Fvouc, Fdesc, Fdate, Fdebi, Fcred, Fname, Fshoname, Fprov, Fcity, Fbank, "
    "Facco, Ftype, Fmemone, Fmemtwo, Fsettle, Fsettleno, Fsubject, Fbatch, Fvoucprev");

BillKind kindOf(const QString& type) {
    return type == Bills::typeText(BillKind::Payment) ? BillKind::Payment : BillKind::Receipt;
}

Refusal refuse(const QString& why) {
    return Refusal{QStringLiteral("系统提示：%1，不能恢复该单据！").arg(why), {}};
}

// A refusal's message as the reason a bill cannot come back.
QString reasonOf(QString message) {
    message.remove(QStringLiteral("系统提示："));
    while (message.endsWith(u'！'))
        message.chop(1);
    return message;
}

// What the settlement link needs to tie the restored bill's settlement up again.
BillForm formOf(Statement& bill, BillKind kind) {
    BillForm form;
    form.accountNumber = bill.text(0);
    form.accountName = bill.text(1);
    form.date = QDate::fromString(bill.text(3), Qt::ISODate);
    form.amount = Money::fromCents(bill.integer(kind == BillKind::Receipt ? 4 : 5)).toPlainString();
    form.settlement = bill.text(6);
    form.settlementNumber = bill.text(7);
    form.payee = bill.text(8);
    return form;
}

bool exists(Database& db, const QString& sql, const QVariantList& values) {
    Statement st = db.prepare(sql);
    st.bindAll(values);
    return st.step();
}

// A bill leaving the bin for good is gone from the file, so the trail keeps what it was: one row
// per bill, under its number, with the fields a person would look for.
void recordEnded(Database& db, const QString& where, const QVariantList& values, const QString& action) {
    Statement bill = db.prepare(QStringLiteral("SELECT Fnumb, Ftype, Faccnumb, Fdate, Fdebi, Fcred, Fdesc, "
                                               "Fname, Fdeluser, Fdeltime FROM Tbillbin %1 ORDER BY Fid")
                                    .arg(where));
    bill.bindAll(values);
    while (bill.step()) {
        const BillKind kind = kindOf(bill.text(1));
        const Money amount = Money::fromCents(bill.integer(kind == BillKind::Receipt ? 4 : 5));
        const QList<FieldChange> fields = {
            {QStringLiteral("类型"), bill.text(1), QString()},
            {QStringLiteral("账户"), bill.text(2), QString()},
            {QStringLiteral("日期"), bill.text(3), QString()},
            {QStringLiteral("金额"), amount.toDisplayString(), QString()},
            {QStringLiteral("摘要"), bill.text(6), QString()},
            {QStringLiteral("对方单位"), bill.text(7), QString()},
            {QStringLiteral("删除人"), bill.text(8), QString()},
            {QStringLiteral("删除时间"), bill.text(9), QString()},
        };
        AuditTrail::record(db, QStringLiteral("Tbillbin"), bill.text(0), action, fields);
    }
}

bool hasRight(Database& db, const QString& user, const QString& column) {
    Statement st = db.prepare(QStringLiteral("SELECT %1 FROM Tuser WHERE Fuser = ?").arg(column));
    st.bind(1, user);
    return st.step() && st.integer(0) == 1;
}
} // namespace

bool BillBin::mayRestore(Database& db, const QString& user, BillKind kind) {
    return hasRight(db, user,
                    kind == BillKind::Receipt ? QStringLiteral("Frecbill") : QStringLiteral("Fpaybill"));
}

bool BillBin::mayEmpty(Database& db, const QString& user) {
    return hasRight(db, user, QStringLiteral("Fuseman"));
}

BillQuery BillBin::listing(Database& db, const QString& user) {
    QVariantList kinds;
    for (const BillKind kind : {BillKind::Receipt, BillKind::Payment})
        kinds << (mayRestore(db, user, kind) ? QVariant(Bills::typeText(kind)) : QVariant());
    return {QStringLiteral("SELECT Fid, Faccnumb, Faccname, Ftype, Fnumb, Fdate, coalesce(Fdebi, Fcred) AS "
                           "Famount, Fdesc, Fname, Fdeluser, Fdeltime FROM Tbillbin WHERE Ftype IN (?, ?) "
                           "ORDER BY Fdeltime DESC, Fid DESC"),
            kinds};
}

void BillBin::moveIn(Database& db, qint64 billKey, const BillDeletion& deletion) {
    db.prepare(QStringLiteral("INSERT INTO Tbillbin (Fbillkey, %1, Fdeluser, Fdeltime) "
                              "SELECT Fkey, %1, ?, ? FROM Trecpaybill WHERE Fkey = ?")
                   .arg(BillColumns))
        .bindAll({deletion.user.isEmpty() ? QVariant() : QVariant(deletion.user),
                  deletion.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), billKey})
        .run();
}

QList<BinnedBill> BillBin::list(Database& db) {
    Statement st = db.prepare(
        QStringLiteral("SELECT Fid, Ftype, Faccnumb, Fnumb, Fdate, coalesce(Fdebi, Fcred, 0), Fdesc, Fname, "
                       "Fdeluser, Fdeltime FROM Tbillbin ORDER BY Fdeltime, Fid"));
    QList<BinnedBill> bills;
    while (st.step())
        bills << BinnedBill{st.integer(0),
                            kindOf(st.text(1)),
                            st.text(2),
                            st.text(3),
                            QDate::fromString(st.text(4), Qt::ISODate),
                            Money::fromCents(st.integer(5)),
                            st.text(6),
                            st.text(7),
                            st.text(8),
                            st.text(9)};
    return bills;
}

Verdict BillBin::restore(Database& db, qint64 id, const QDate& signedInStart) {
    Transaction tx(db);
    db.lock(SeatLock::BooksShared);
    Statement bill =
        db.prepare(QStringLiteral("SELECT Faccnumb, Faccname, Fnumb, Fdate, Fdebi, Fcred, "
                                  "Fsettle, Fsettleno, Fname, Ftype, Fbillkey FROM Tbillbin WHERE Fid = ?"));
    bill.bind(1, id);
    if (!bill.step())
        return Refusal{QStringLiteral("系统提示：回收站中已没有这张单据！"), {}};
    const BillKind kind = kindOf(bill.text(9));
    const BillForm form = formOf(bill, kind);
    const QString number = bill.text(2);
    const qint64 ownKey = bill.integer(10);
    const Money amount = Money::fromCents(bill.integer(kind == BillKind::Receipt ? 4 : 5));
    bill.reset();

    const QDate openFrom = ClosedMonth::openFrom(db, signedInStart);
    if (form.date.isValid() && openFrom.isValid() && form.date < openFrom)
        return refuse(QStringLiteral("%1年%2月已经结账")
                          .arg(QString::number(form.date.year()), QString::number(form.date.month())));
    if (!exists(db, QStringLiteral("SELECT 1 FROM Taccount WHERE Fnumb = ?"), {form.accountNumber}))
        return refuse(QStringLiteral("账户%1已不存在").arg(form.accountNumber));
    if (exists(db, QStringLiteral("SELECT 1 FROM Trecpaybill WHERE Ftype = ? AND Fnumb = ?"),
               {Bills::typeText(kind), number}))
        return refuse(QStringLiteral("单据号%1已被另一张%2单使用").arg(number, Bills::typeText(kind)));
    // The bill takes its own key back unless a later bill has it meanwhile; then it draws a new one.
    const bool keyTaken = exists(db, QStringLiteral("SELECT 1 FROM Trecpaybill WHERE Fkey = ?"), {ownKey});
    db.prepare(keyTaken
                   ? QStringLiteral("INSERT INTO Trecpaybill (%1) SELECT %1 FROM Tbillbin WHERE Fid = ?")
                         .arg(BillColumns)
                   : QStringLiteral("INSERT INTO Trecpaybill (Fkey, %1) SELECT Fbillkey, %1 FROM Tbillbin "
                                    "WHERE Fid = ?")
                         .arg(BillColumns))
        .bind(1, id)
        .run();
    const qint64 key = keyTaken ? db.lastInsertRowId() : ownKey;
    db.prepare(QStringLiteral("DELETE FROM Tbillbin WHERE Fid = ?")).bind(1, id).run();
    AuditTrail::record(db, QStringLiteral("Trecpaybill"),
                       QStringLiteral("%1 %2").arg(QString::number(key), number), AuditActions::Restore,
                       {{QStringLiteral("账户"), QString(), form.accountNumber},
                        {QStringLiteral("日期"), QString(), form.date.toString(Qt::ISODate)},
                        {QStringLiteral("金额"), QString(), amount.toDisplayString()}});
    // A refusal here rolls the bill back into the bin.
    if (SettlementLink* link = SettlementLink::installed())
        if (Verdict v = link->restored(db, kind, form, key, number))
            return refuse(reasonOf(v->message));
    tx.commit();
    return std::nullopt;
}

int BillBin::empty(Database& db) {
    Transaction tx(db);
    recordEnded(db, QString(), {}, AuditActions::EmptyBin);
    db.prepare(QStringLiteral("DELETE FROM Tbillbin")).run();
    const int removed = db.changes();
    tx.commit();
    return removed;
}

int BillBin::emptyMonth(Database& db, AccountingPeriod period) {
    recordEnded(db, QStringLiteral("WHERE Fdate BETWEEN ? AND ?"), {period.firstDay(), period.lastDay()},
                AuditActions::ClosingEndsBin);
    db.prepare(QStringLiteral("DELETE FROM Tbillbin WHERE Fdate BETWEEN ? AND ?"))
        .bindAll({period.firstDay(), period.lastDay()})
        .run();
    return db.changes();
}
