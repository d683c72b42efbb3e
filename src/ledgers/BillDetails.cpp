#include "ledgers/BillDetails.h"

#include "data/Dialect.h"

QString BillDetails::datasetName(BillKind kind) {
    return kind == BillKind::Receipt ? QStringLiteral("Trecbill") : QStringLiteral("Tpaybill");
}

BillQuery BillDetails::statement(BillKind kind, const BillDetailFilter& filter) {
    BillQuery st;
    st.sql = QStringLiteral("SELECT * FROM Trecpaybill WHERE Fdate BETWEEN ? AND ? AND Ftype = ?");
    st.params = {filter.from, filter.to, Bills::typeText(kind)};
    if (!filter.accountNumber.isEmpty()) {
        st.sql += QStringLiteral(" AND Faccnumb = ?");
        st.params << filter.accountNumber;
    }
    if (!filter.counterpart.isEmpty()) {
        st.sql += QStringLiteral(" AND Fname LIKE ? ESCAPE '\\'");
        st.params << Dialect::likeArgument(filter.counterpart);
    }
    st.sql += QStringLiteral(" ORDER BY Fdate, Fkey");
    return st;
}

Verdict BillDetails::check(const BillDetailFilter& filter) {
    if (filter.from.isNull())
        return Refusal{QStringLiteral("系统提示：开始日期不能为空！"), QStringLiteral("sdate")};
    if (filter.to.isNull())
        return Refusal{QStringLiteral("系统提示：结束日期不能为空！"), QStringLiteral("edate")};
    if (filter.to < filter.from)
        return Refusal{QStringLiteral("系统提示：开始日期不能大于结束日 期！"), QStringLiteral("sdate")};
    return std::nullopt;
}
