/*
 * Finds issued cheques past the presentation window with no bank-statement match and counts each
 * account's blank cheques, then formats both as reminder lines; the two queries are independent,
 * and lines only formats their results.
 */
#include "cheques/ChequeReminders.h"

#include "cheques/ChequeState.h"
#include "data/Database.h"
#include "data/Statement.h"

QList<OverdueCheque> ChequeReminders::overdue(Database& db, const QDate& today) {
    Statement st = db.prepare(QStringLiteral(
        "SELECT c.Faccnumb, c.Fkind, c.Fserial, c.Fissuedate, coalesce(c.Fpayee, ''), coalesce(c.Famount, 0) "
        "FROM Tcheque c WHERE c.Fstate = ? AND c.Fissuedate < ? "
        "AND NOT EXISTS (SELECT 1 FROM Tstatmatch m WHERE m.Fbillkey = c.Fbillkey) "
        "ORDER BY c.Fissuedate, c.Faccnumb, c.Fserial"));
    // The cutoff is today minus PresentationDays and the test is strict: on day 20 a cheque issued
    // on day 9 is listed, one issued on day 10 is not. A cheque with no bill key has nothing to
    // match and is listed.
    st.bindAll({ChequeStates::text(ChequeState::Issued), today.addDays(-PresentationDays)});
    QList<OverdueCheque> found;
    while (st.step()) {
        OverdueCheque c{st.text(0), st.text(1),
                        st.text(2), QDate::fromString(st.text(3), Qt::ISODate),
                        st.text(4), Money::fromCents(st.integer(5)),
                        0};
        c.days = int(c.issued.daysTo(today));
        found << c;
    }
    return found;
}

QList<BlankCheques> ChequeReminders::blanks(Database& db) {
    // Groups every account and type that has any cheque, counting only blank ones, so a type used
    // up reports zero.
    Statement st = db.prepare(QStringLiteral("SELECT Faccnumb, Fkind, count(CASE WHEN Fstate = ? THEN 1 END) FROM Tcheque GROUP BY "
                                             "Faccnumb, Fkind ORDER BY Faccnumb, Fkind"));
    st.bind(1, ChequeStates::text(ChequeState::Blank));
    QList<BlankCheques> found;
    while (st.step())
        found << BlankCheques{st.text(0), st.text(1), int(st.integer(2))};
    return found;
}

QStringList ChequeReminders::lines(const QList<OverdueCheque>& overdue, const QList<BlankCheques>& blanks) {
    QStringList out;
    for (const OverdueCheque& c : overdue)
        out << QStringLiteral("逾期未兑付：账户%1 %2 %3，%4签发给%5，金额%6，已%7天")
                   .arg(c.account, c.kind, c.serial, c.issued.toString(Qt::ISODate), c.payee,
                        c.amount.toDisplayString(), QString::number(c.days));
    for (const BlankCheques& b : blanks) {
        QString line =
            QStringLiteral("账户%1 %2 剩余空白%3张").arg(b.account, b.kind, QString::number(b.count));
        // A count below FewBlanks gets the hint: 4 left does, 5 does not.
        if (b.count < FewBlanks)
            line += QStringLiteral("，不足%1张，请及时购置").arg(FewBlanks);
        out << line;
    }
    return out;
}
