/*
 * Works out the first open day from the signed-in period and the period the file's system record
 * holds now. A revision or deletion of a stored bill dated before that day is refused, with the
 * bill's month named.
 */
#include "bills/ClosedMonth.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "data/SystemRecord.h"

#include <algorithm>

QDate ClosedMonth::openFrom(Database& db, const QDate& signedInStart) {
    // An invalid date sorts before every valid one.
    return std::max(signedInStart, SystemRecord::read(db).openFrom());
}

// Reads the stored date, not the form's, so a bill already in a closed month cannot be moved out
// of it. A stored date that does not parse passes. Example: a bill in month 3 of a year that is
// open from month 4 is refused as that year's 3月.
Verdict ClosedMonth::refuseChange(Database& db, qint64 billKey, const QDate& signedInStart, Change change) {
    Statement st = db.prepare(QStringLiteral("SELECT Fdate FROM Trecpaybill WHERE Fkey = ?"));
    st.bind(1, billKey);
    if (!st.step())
        return std::nullopt; // gone meanwhile: the write itself says so
    const QDate date = QDate::fromString(st.text(0), Qt::ISODate);
    if (!date.isValid() || date >= openFrom(db, signedInStart))
        return std::nullopt;
    const QString month =
        QStringLiteral("%1年%2月").arg(QString::number(date.year()), QString::number(date.month()));
    const QString message =
        change == Change::Revise
            ? QStringLiteral("系统提示：%1已经结账，不能修改该单据；如需修改，请先撤消结账！")
            : QStringLiteral("系统提示：%1已经结账，不能删除该单据；如需删除，请先撤消结账！");
    return Refusal{message.arg(month), {}};
}
