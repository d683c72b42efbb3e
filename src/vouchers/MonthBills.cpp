/*
 * Reads a month's receipt and payment bills in one query, which also fetches each bill's account
 * subject and three candidate counter subjects, then sorts them into bills already handed over and
 * bills still to hand over. The subjects of all own accounts, and of the chosen accounts only, are
 * read first, because sorting each bill needs both sets.
 */
#include "vouchers/MonthBills.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace {
// With an empty list every account with a subject counts; an account without one is never
// included.
QSet<QString> ownSubjectsOf(Database& db, const QStringList& accounts) {
    QSet<QString> subjects;
    Statement st =
        db.prepare(QStringLiteral("SELECT Fnumb, Fsubject FROM Taccount WHERE Fsubject IS NOT NULL"));
    while (st.step())
        if (accounts.isEmpty() || accounts.contains(st.text(0)))
            subjects.insert(st.text(1));
    return subjects;
}
} // namespace

MonthBills MonthBillsReading::read(Database& db, int year, int month, const QStringList& accounts) {
    MonthBills result;
    result.ownSubjects = ownSubjectsOf(db, {});
    const QSet<QString> chosenSubjects = ownSubjectsOf(db, accounts);
    const QDate first(year, month, 1);
    Statement st = db.prepare(QStringLiteral(
        "SELECT b.Fkey, b.Faccnumb, b.Faccname, a.Fsubject, b.Ftype, b.Fdate, b.Fnumb, b.Fdesc, b.Fname, "
        "b.Fdebi, b.Fcred, b.Fsubject, "
        "(SELECT d.Fsubject FROM Tdesc d WHERE d.Fname = b.Fdesc AND d.Fsubject IS NOT NULL "
        "ORDER BY d.Fnumb LIMIT 1), "
        "CASE b.Ftype WHEN '收款' THEN (SELECT c.Fsubject FROM Tclient c WHERE c.Fname = b.Fname AND "
        "c.Fsubject IS NOT NULL ORDER BY c.Fnumb LIMIT 1) "
        "ELSE (SELECT v.Fsubject FROM Tvender v WHERE v.Fname = b.Fname AND v.Fsubject IS NOT NULL "
        "ORDER BY v.Fnumb LIMIT 1) END, "
        "b.Fbatch, b.Fvouc "
        "FROM Trecpaybill b LEFT JOIN Taccount a ON a.Fnumb = b.Faccnumb "
        "WHERE b.Fdate BETWEEN ? AND ? ORDER BY b.Fdate, b.Fkey"));
    // From the month's first day to its last: the next month's first day less one, so month
    // lengths and leap years need no table.
    st.bindAll({first.toString(Qt::ISODate), first.addMonths(1).addDays(-1).toString(Qt::ISODate)});
    while (st.step()) {
        VoucherBill b;
        b.key = st.integer(0);
        b.account = st.text(1);
        b.accountName = st.text(2);
        b.accountSubject = st.text(3);
        // Any type text other than the receipt's counts as a payment.
        b.kind = st.text(4) == Bills::typeText(BillKind::Receipt) ? BillKind::Receipt : BillKind::Payment;
        b.date = QDate::fromString(st.text(5), Qt::ISODate);
        b.number = st.text(6);
        b.description = st.text(7);
        b.counterpart = st.text(8);
        // A receipt takes its debit column (9), a payment its credit column (10).
        b.amount = Money::fromCents(st.integer(b.kind == BillKind::Receipt ? 9 : 10));
        // The first non-null of the bill's own subject, its description's and its counterpart's
        // wins; counterFromParty is true only when the counterpart gave it.
        for (const int column : {11, 12, 13}) {
            if (!st.isNull(column)) {
                b.counterSubject = st.text(column);
                b.counterFromParty = column == 13;
                break;
            }
        }
        // A non-null batch marks a bill already handed over; its voucher goes into handedOverAs,
        // and the choice of accounts does not apply to it.
        if (!st.isNull(14)) {
            b.handedOverAs = st.text(15);
            result.earlier << b;
            continue;
        }
        const bool chosen = accounts.isEmpty() || accounts.contains(b.account);
        const bool transferOfChosen =
            result.ownSubjects.contains(b.counterSubject) && chosenSubjects.contains(b.counterSubject);
        if (chosen || transferOfChosen)
            result.toHandOver << b;
    }
    return result;
}
