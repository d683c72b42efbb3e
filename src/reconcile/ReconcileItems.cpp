/*
 * Reads an account's statement lines and its bills as ReconcileItem rows for the matching window.
 * Both queries left-join the match table, so each item carries its match group, 0 when it is in
 * none, and both feed one reader that maps the same nine columns in the same order. Bills are read
 * from the first statement day on, so the two lists cover a comparable span.
 */
#include "reconcile/ReconcileItems.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace {
// The last day items are taken up to: all of them when no day is given.
QDate lastDay(const QDate& upTo) {
    // An invalid day means no limit, so the same "<= ?" bind serves both cases without a second
    // query.
    return upTo.isValid() ? upTo : QDate(9999, 12, 31);
}

// Columns: id, date, number, summary, name, whether money comes in, amount, settlement number, group.
QList<ReconcileItem> read(Statement& st) {
    QList<ReconcileItem> items;
    while (st.step()) {
        ReconcileItem item;
        item.id = st.integer(0);
        item.date = QDate::fromString(st.text(1), Qt::ISODate);
        item.number = st.text(2);
        item.summary = st.text(3);
        item.name = st.text(4);
        // The query gives a true-or-false for money coming in; any non-zero value reads as In.
        item.direction = st.integer(5) ? Direction::In : Direction::Out;
        item.amount = Money::fromCents(st.integer(6));
        item.settleNo = st.text(7);
        item.group = st.integer(8);
        items << item;
    }
    return items;
}
} // namespace

QDate ReconcileItems::firstStatementDay(Database& db, const QString& account) {
    Statement first = db.prepare(QStringLiteral("SELECT min(Fdate) FROM Tbankstat WHERE Faccnumb = ?"));
    first.bind(1, account);
    // min() over no rows still gives one row, holding NULL, so step() is not checked; that empty
    // text fails the ISO parse and gives the invalid day callers test for.
    first.step();
    return QDate::fromString(first.text(0), Qt::ISODate);
}

QList<ReconcileItem> ReconcileItems::lines(Database& db, const QString& account, const QDate& upTo,
                                           bool withMatched) {
    Statement st = db.prepare(QStringLiteral(
        "SELECT s.Fid, s.Fdate, s.Fserial, s.Fdesc, s.Fname, s.Fdirect = '收', s.Famount, s.Fsettleno, "
        "coalesce(m.Fgroup, 0) FROM Tbankstat s LEFT JOIN Tstatmatch m ON m.Fstatid = s.Fid "
        "WHERE s.Faccnumb = ? AND s.Fdate <= ? AND (? OR m.Fgroup IS NULL) "
        "ORDER BY s.Fdate, coalesce(s.Ftime, ''), s.Fid"));
    // The third placeholder takes withMatched: true keeps every row, false keeps only rows with no
    // match group.
    st.bindAll({account, lastDay(upTo), withMatched});
    return read(st);
}

QList<ReconcileItem> ReconcileItems::bills(Database& db, const QString& account, const QDate& upTo,
                                           bool withMatched) {
    QDate from = firstStatementDay(db, account);
    // With no statement imported, bills start on the first of upTo's month (upTo 2024-05-17 gives
    // 2024-05-01); with no upTo either, on the earliest day, so nothing is cut.
    if (!from.isValid())
        from = upTo.isValid() ? QDate(upTo.year(), upTo.month(), 1) : QDate(1, 1, 1);
    Statement st = db.prepare(
        QStringLiteral("SELECT b.Fkey, b.Fdate, b.Fnumb, b.Fdesc, b.Fname, b.Ftype = '收款', "
                       "coalesce(b.Fdebi, 0) + coalesce(b.Fcred, 0), b.Fsettleno, coalesce(m.Fgroup, 0) "
                       "FROM Trecpaybill b LEFT JOIN Tstatmatch m ON m.Fbillkey = b.Fkey "
                       "WHERE b.Faccnumb = ? AND b.Fdate BETWEEN ? AND ? AND (? OR m.Fgroup IS NULL) "
                       "ORDER BY b.Fdate, b.Fkey"));
    st.bindAll({account, from, lastDay(upTo), withMatched});
    return read(st);
}
