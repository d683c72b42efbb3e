#include "ledgers/JournalRequest.h"

JournalRequest JournalRequest::proposed(AccountingPeriod current) {
    JournalRequest request;
    request.year = current.year;
    request.startMonth = 1;
    request.endMonth = current.month;
    return request;
}

Verdict JournalRequest::check() const {
    if (startMonth > endMonth)
        return Refusal{QStringLiteral("系统提示：开始月份不能大于结束月份！"), QStringLiteral("tsmon")};
    if (accountNumber.isEmpty())
        return Refusal{QStringLiteral("系统提示：账户编码不能为空！"), QStringLiteral("accnumb")};
    if (accountName.isEmpty())
        return Refusal{QStringLiteral("系统提示：账户名称不能为空！"), QStringLiteral("accname")};
    return std::nullopt;
}
