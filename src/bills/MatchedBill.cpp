/*
 * Guards bills that have a row in the bank-statement match table. A deletion of such a bill is
 * refused outright, and a revision only when it alters the stored amount or date.
 */
#include "bills/MatchedBill.h"

#include "bills/BillKindRules.h"
#include "data/Database.h"
#include "data/Statement.h"

bool MatchedBill::isMatched(Database& db, qint64 billKey) {
    Statement st = db.prepare(QStringLiteral("SELECT 1 FROM Tstatmatch WHERE Fbillkey = ?"));
    st.bind(1, billKey);
    return st.step();
}

Verdict MatchedBill::refuseRevision(Database& db, qint64 billKey, BillKind kind, const QDate& date,
                                    qint64 amountCents) {
    if (!isMatched(db, billKey))
        return std::nullopt;
    // The amount column depends on the kind. A NULL amount reads as 0 so that it compares with the
    // form's cents.
    Statement stored =
        db.prepare(QStringLiteral("SELECT Fdate, coalesce(%1, 0) FROM Trecpaybill WHERE Fkey = ?")
                       .arg(Bills::amountField(kind)));
    stored.bind(1, billKey);
    if (!stored.step())
        return std::nullopt;
    const QString prefix = BillKindRules::of(kind).boxPrefix;
    // The amount is checked before the date, so a revision that changes both points the cashier at
    // the amount box first, for example "camou" for a receipt.
    if (stored.integer(1) != amountCents)
        return Refusal{QStringLiteral("系统提示：这张单据已与银行对账单勾对，不能修改金额；请先取消勾对！"),
                       prefix + QStringLiteral("amou")};
    if (QDate::fromString(stored.text(0), Qt::ISODate) != date)
        return Refusal{QStringLiteral("系统提示：这张单据已与银行对账单勾对，不能修改日期；请先取消勾对！"),
                       prefix + QStringLiteral("date")};
    return std::nullopt;
}

Verdict MatchedBill::refuseDeletion(Database& db, qint64 billKey) {
    if (!isMatched(db, billKey))
        return std::nullopt;
    return Refusal{QStringLiteral("系统提示：这张单据已与银行对账单勾对，不能删除；请先取消勾对！"), {}};
}
