/*
 * Reads the common descriptions, the clients or vendors and the chart to suggest, name and check a
 * bill's 对方科目. Each lookup runs one prepared query and keeps only the first column of its first
 * row, and a blank key gives an empty result without querying.
 */
#include "bills/BillSubject.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace {
// Binds `value` as the only parameter. A blank value returns empty before any query runs, so an
// empty description or counterpart never picks up a subject.
QString firstText(Database& db, const QString& sql, const QString& value) {
    if (value.trimmed().isEmpty())
        return {};
    Statement st = db.prepare(sql);
    st.bind(1, value);
    return st.step() ? st.text(0) : QString();
}
} // namespace

QString BillSubject::suggested(Database& db, BillKind kind, const QString& description,
                               const QString& counterpart) {
    // The description's subject wins, and the counterpart's table is read only when the
    // description gives none. Of rows with the same name, the lowest Fnumb counts through ORDER BY
    // and LIMIT 1.
    const QString ofDescription = firstText(
        db,
        QStringLiteral(
            "SELECT Fsubject FROM Tdesc WHERE Fname = ? AND Fsubject IS NOT NULL ORDER BY Fnumb LIMIT 1"),
        description);
    if (!ofDescription.isEmpty())
        return ofDescription;
    // A receipt looks among the clients and a payment among the vendors. The table name goes into
    // the text because SQL cannot bind a table name as a parameter.
    const QString parties = kind == BillKind::Receipt ? QStringLiteral("Tclient") : QStringLiteral("Tvender");
    return firstText(
        db,
        QStringLiteral(
            "SELECT Fsubject FROM %1 WHERE Fname = ? AND Fsubject IS NOT NULL ORDER BY Fnumb LIMIT 1")
            .arg(parties),
        counterpart);
}

QString BillSubject::filled(const QString& current, bool typedByHand, const QString& suggested) {
    // Example: typed by hand as "1002", the box stays "1002". If it was typed but is now blank, or
    // was never typed, the box takes the suggestion, even an empty one.
    return typedByHand && !current.trimmed().isEmpty() ? current : suggested;
}

QString BillSubject::nameOf(Database& db, const QString& code) {
    return firstText(db, QStringLiteral("SELECT Fname FROM Tsubject WHERE Fcode = ?"), code.trimmed());
}

Verdict BillSubject::check(Database& db, const QString& code, const QString& box) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // One row answers both questions: the code's leaf flag, which is NULL when the code is absent,
    // and whether the chart holds any subject at all.
    Statement st = db.prepare(QStringLiteral(
        "SELECT (SELECT Fleaf FROM Tsubject WHERE Fcode = ?), EXISTS (SELECT 1 FROM Tsubject)"));
    st.bind(1, trimmed);
    // A SELECT with no FROM gives exactly one row, so a single step reaches it.
    st.step();
    if (st.integer(1) == 0)
        return std::nullopt; // no chart yet: the voucher checks hold the code to it later
    // A NULL flag (code not in the chart) is told apart from a flag of 0 (in the chart but not a
    // leaf), so each gets its own message.
    if (st.isNull(0))
        return Refusal{QStringLiteral("系统提示：对方科目“%1”不在会计科目中！").arg(trimmed), box};
    if (st.integer(0) == 0)
        return Refusal{QStringLiteral("系统提示：对方科目“%1”不是末级科目！").arg(trimmed), box};
    return std::nullopt;
}
