#include "masterdata/AccountRules.h"

#include "data/Database.h"
#include "data/Money.h"
#include "data/Statement.h"

namespace {
bool referenced(Database& db, const QString& sql, const QString& number) {
    Statement st = db.prepare(sql);
    st.bind(1, number);
    return st.step();
}

// A cash account's limit as typed; none for a bank account, an empty box or zero, since a cash box
// limited to nothing would be marked every day.
std::optional<Money> cashLimitOf(const FormValues& v) {
    if (v.value(QStringLiteral("atype")) != AccountRules::Cash)
        return std::nullopt;
    const std::optional<Money> limit = Money::parse(v.value(QStringLiteral("alimit")));
    return limit && !limit->isZero() ? limit : std::nullopt;
}

RecordForm makeForm() {
    using namespace AccountRules;
    RecordForm f;
    f.caption = QStringLiteral("账户");
    f.pageCaption = QStringLiteral("账户信息");
    FormBox type = FormBox::of(QStringLiteral("atype"), QStringLiteral("Ftype"), QStringLiteral("类  型"));
    type.kind = BoxKind::DropDown;
    type.choices = {Cash, BankDeposit};
    const FormBox number =
        FormBox::code(QStringLiteral("anumb"), QStringLiteral("Fnumb"), QStringLiteral("编  码"),
                      QStringLiteral("系统提示：编码不能为空！"), QStringLiteral("系统提示：编码不能重复！"));
    FormBox name = FormBox::of(QStringLiteral("aname"), QStringLiteral("Fname"), QStringLiteral("名  称"),
                               QStringLiteral("系统提示：名称不能为空！"));
    // A cash account has no bank: Enter in the name goes to its limit, and from there to the save button.
    name.enterNext = [](const FormValues& v) {
        return v.value(QStringLiteral("atype")) == Cash ? QStringLiteral("alimit") : QStringLiteral("abank");
    };
    FormBox limit =
        FormBox::of(QStringLiteral("alimit"), QStringLiteral("Flimit"), QStringLiteral("库存现金限额"));
    limit.kind = BoxKind::Amount;
    limit.appliesWhen = [](const FormValues& v) { return v.value(QStringLiteral("atype")) == Cash; };
    limit.enterNext = [](const FormValues&) { return QStringLiteral("asubject"); };
    FormBox bank = FormBox::of(QStringLiteral("abank"), QStringLiteral("Fbank"), QStringLiteral("开户行"));
    FormBox account = FormBox::of(QStringLiteral("aacco"), QStringLiteral("Facco"), QStringLiteral("账  号"));
    // A cash account has no bank: its bank boxes do not apply.
    bank.appliesWhen = account.appliesWhen = [](const FormValues& v) {
        return v.value(QStringLiteral("atype")) == BankDeposit;
    };
    // The account's subject in the accountant's ledger, for the vouchers handed over.
    const FormBox subject =
        FormBox::of(QStringLiteral("asubject"), QStringLiteral("Fsubject"), QStringLiteral("科目代码"));
    f.boxes = {type, number, name, limit, bank, account, subject};
    f.extraChecks = [](const FormValues& v) -> Verdict {
        if (v.value(QStringLiteral("atype")) == Cash) {
            const QString text = v.value(QStringLiteral("alimit"));
            if (const QString why = Money::parseRefusal(text); !text.trimmed().isEmpty() && !why.isEmpty())
                return Refusal{QStringLiteral("系统提示：库存现金限额“%1”不对：%2").arg(text, why),
                               QStringLiteral("alimit")};
            if (cashLimitOf(v).value_or(Money()).isNegative())
                return Refusal{QStringLiteral("系统提示：库存现金限额不能为负数！"),
                               QStringLiteral("alimit")};
            return std::nullopt;
        }
        if (v.value(QStringLiteral("atype")) != BankDeposit)
            return std::nullopt;
        if (v.value(QStringLiteral("abank")).isEmpty())
            return Refusal{QStringLiteral("系统提示：开户行不能为空！"), QStringLiteral("abank")};
        if (v.value(QStringLiteral("aacco")).isEmpty())
            return Refusal{QStringLiteral("系统提示：账号不能为空！"), QStringLiteral("aacco")};
        return std::nullopt;
    };
    // Bank accounts are found by a bank that is not null, so a cash account must hold none,
    // whatever was typed while the type read otherwise.
    f.adjustRow = [](QVariantMap& row, EntryMode, const FormValues& v) {
        if (v.value(QStringLiteral("atype")) == Cash) {
            row.insert(QStringLiteral("Fbank"), QVariant());
            row.insert(QStringLiteral("Facco"), QVariant());
        }
        const std::optional<Money> limit = cashLimitOf(v);
        row.insert(QStringLiteral("Flimit"), limit ? QVariant::fromValue(*limit) : QVariant());
    };
    return f;
}
} // namespace

const RecordForm& AccountRules::form() {
    static const RecordForm f = makeForm();
    return f;
}

Verdict AccountRules::checkDeletion(Database& db, const QString& number) {
    if (referenced(db, QStringLiteral("SELECT 1 FROM Taccdet WHERE Faccnumb = ? LIMIT 1"), number))
        return Refusal{QStringLiteral("系统提示:在日记账中已引用账户不能删除!"), {}};
    if (referenced(db, QStringLiteral("SELECT 1 FROM Trecpaybill WHERE Faccnumb = ? LIMIT 1"), number))
        return Refusal{QStringLiteral("系统提示:在收付款明细中已引用账户不能删除!"), {}};
    return std::nullopt;
}
