#include "period/OpeningBalanceRules.h"

#include "data/Dataset.h"
#include "period/LedgerRow.h"

Verdict OpeningBalanceRules::save(Dataset& rows, EntryMode mode, const OpeningBalanceForm& form) {
    if (form.accountNumber.isEmpty())
        return Refusal{QStringLiteral("系统提示：账户编码不能为空！"), QStringLiteral("accnumb")};
    if (form.accountName.isEmpty())
        return Refusal{QStringLiteral("系统提示：账户名称不能为空！"), QStringLiteral("accname")};
    if (form.balance.isZero())
        return Refusal{QStringLiteral("系统提示：账户余额不能为零！"), QStringLiteral("bala")};
    const QVariantMap balance{{QStringLiteral("Fdebicred"), form.direction},
                              {QStringLiteral("Fbala"), QVariant::fromValue(form.balance)}};
    if (mode == EntryMode::Revise) {
        rows.edit(rows.currentRow(), balance);
        return std::nullopt;
    }
    if (rows.locate(QStringLiteral("Faccnumb"), form.accountNumber))
        return Refusal{QStringLiteral("系统提示：期初余额账户不能重复！"), QStringLiteral("accnumb")};
    QVariantMap row = balance;
    row.insert(QStringLiteral("Faccnumb"), form.accountNumber);
    row.insert(QStringLiteral("Faccname"), form.accountName);
    row.insert(QStringLiteral("Fdesc"), LedgerTexts::Opening);
    rows.append(row);
    return std::nullopt;
}
