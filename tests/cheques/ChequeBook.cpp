/*
 * Seeds a test database with one cash and one bank account and, unless the kind is empty, buys one
 * book of 25 cheques for the bank account through ChequeBooks::buy. The other two helpers read the
 * cheque register back with SQL.
 */
#include "ChequeBook.h"

#include "cheques/ChequeBooks.h"

#include "data/Statement.h"

#include <QTest>

void ChequeBook::setUp(const TempDatabase& t, const QString& kind) {
    t.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
           "('1001', '现金', NULL, NULL, '现金'), ('1002', '工行', '工商银行', '6222', '银行存款')");
    // An empty kind stops after the accounts, so the register stays empty.
    if (kind.isEmpty())
        return;
    auto db = t.open();
    const Verdict v = ChequeBooks::buy(*db, {Bank, kind, Bought, "10203301", "10203325", "25.00"}, "SA");
    QVERIFY2(!v, v ? qPrintable(v->message) : "");
}

QString ChequeBook::state(const TempDatabase& t, const QString& serial) {
    const QVariant s = t.scalar("SELECT Fstate FROM Tcheque WHERE Fserial = ?", {serial});
    return s.isValid() ? s.toString() : QStringLiteral("-");
}

QStringList ChequeBook::used(const TempDatabase& t) {
    auto db = t.open();
    Statement st =
        db->prepare("SELECT Fserial || ' ' || Fstate || ' ' || coalesce(Fbillnumb, '-') FROM Tcheque "
                    "WHERE Fstate <> '空白' ORDER BY Fserial");
    QStringList rows;
    while (st.step())
        rows << st.text(0);
    return rows;
}
