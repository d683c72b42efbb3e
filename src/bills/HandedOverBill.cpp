/*
 * Refuses any change to a bill that belongs to a voucher batch. The message tells the cashier
 * either to withdraw the hand-over or, once the accountant has taken it, to enter a correcting
 * bill.
 */
#include "bills/HandedOverBill.h"

#include "data/Database.h"
#include "data/Statement.h"

Verdict HandedOverBill::refuseChange(Database& db, qint64 billKey, ClosedMonth::Change change) {
    Statement st =
        db.prepare(QStringLiteral("SELECT r.Fvouc, b.Ftaken FROM Trecpaybill r JOIN Tvoucherbatch b "
                                  "ON b.Fid = r.Fbatch WHERE r.Fkey = ?"));
    st.bind(1, billKey);
    // The inner join yields no row when the bill has no batch or no longer exists, and then the
    // change may go ahead.
    if (!st.step())
        return std::nullopt;
    const QString what =
        change == ClosedMonth::Change::Delete ? QStringLiteral("删除") : QStringLiteral("修改");
    // An Ftaken of 1 means the accountant has received the batch. Any other value leaves
    // withdrawing the hand-over as the way back.
    const QString way = st.integer(1) == 1 ? QStringLiteral("会计已接收，请另填单据更正")
                                           : QStringLiteral("请先撤回这次交接");
    return Refusal{
        QStringLiteral("系统提示：这张单据已生成凭证%1交给会计，不能%2；%3！").arg(st.text(0), what, way),
        {}};
}
