#include "masterdata/AccountRules.h"

#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Statement.h"

namespace {
bool referenced(Database& db, const QString& sql, const QString& number) {
    Statement st = db.prepare(sql);
    st.bind(1, number);
    return st.step();
}
} // namespace

QVariantMap AccountRules::rowOf(const AccountForm& form, EntryMode mode) {
    const bool cash = form.type == Cash;
    QVariantMap row{{QStringLiteral("Ftype"), form.type},
                    {QStringLiteral("Fname"), form.name},
                    {QStringLiteral("Fbank"), cash ? QVariant() : QVariant(form.bank)},
                    {QStringLiteral("Facco"), cash ? QVariant() : QVariant(form.account)}};
    if (mode == EntryMode::Add)
        row.insert(QStringLiteral("Fnumb"), form.number);
    return row;
}

Verdict AccountRules::save(Dataset& accounts, EntryMode mode, const AccountForm& form) {
    if (form.number.isEmpty())
        return Refusal{QStringLiteral("系统提示：编码不能为空！"), QStringLiteral("anumb")};
    if (form.name.isEmpty())
        return Refusal{QStringLiteral("系统提示：名称不能为空！"), QStringLiteral("aname")};
    if (form.type == BankDeposit) {
        if (form.bank.isEmpty())
            return Refusal{QStringLiteral("系统提示：开户行不能为空！"), QStringLiteral("abank")};
        if (form.account.isEmpty())
            return Refusal{QStringLiteral("系统提示：账号不能为空！"), QStringLiteral("aacco")};
    }
    if (mode == EntryMode::Add) {
        if (accounts.locate(QStringLiteral("Fnumb"), form.number))
            return Refusal{QStringLiteral("系统提示：编码不能重复！"), QStringLiteral("anumb")};
        accounts.append(rowOf(form, mode));
    } else {
        accounts.edit(accounts.currentRow(), rowOf(form, mode));
    }
    return std::nullopt;
}

Verdict AccountRules::checkDeletion(Database& db, const QString& number) {
    if (referenced(db, QStringLiteral("SELECT 1 FROM Taccdet WHERE Faccnumb = ? LIMIT 1"), number))
        return Refusal{QStringLiteral("系统提示:在日记账中已引用账户不能删除!"), {}};
    if (referenced(db, QStringLiteral("SELECT 1 FROM Trecpaybill WHERE Faccnumb = ? LIMIT 1"), number))
        return Refusal{QStringLiteral("系统提示:在收付款明细中已引用账户不能删除!"), {}};
    return std::nullopt;
}
