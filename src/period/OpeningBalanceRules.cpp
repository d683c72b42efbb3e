#include "period/OpeningBalanceRules.h"

#include "data/Money.h"
#include "period/LedgerRow.h"

namespace {
const QString Balance = QStringLiteral("bala");

Money balanceOf(const FormValues& values) {
    // The box is a numeric spin box; anything it cannot hold counts as no balance.
    return Money::parse(values.value(Balance)).value_or(Money());
}

RecordForm makeForm() {
    using namespace OpeningBalanceRules;
    RecordForm f;
    f.caption = QStringLiteral("期初余额");
    f.pageCaption = QStringLiteral("期初余额");
    const FormBox number = FormBox::code(
        QStringLiteral("accnumb"), QStringLiteral("Faccnumb"), QStringLiteral("编码"),
        QStringLiteral("系统提示：账户编码不能为空！"), QStringLiteral("系统提示：期初余额账户不能重复！"));
    const FormBox name = FormBox::of(QStringLiteral("accname"), QStringLiteral("Faccname"),
                                     QStringLiteral("名称"), QStringLiteral("系统提示：账户名称不能为空！"));
    FormBox direction =
        FormBox::of(QStringLiteral("dc"), QStringLiteral("Fdebicred"), QStringLiteral("方向"));
    direction.choices = {Debit, Credit};
    const FormBox balance = FormBox::of(Balance, QStringLiteral("Fbala"), QStringLiteral("余额"));
    f.boxes = {number, name, direction, balance};
    f.extraChecks = [](const FormValues& v) -> Verdict {
        if (balanceOf(v).isZero())
            return Refusal{QStringLiteral("系统提示：账户余额不能为零！"), Balance};
        return std::nullopt;
    };
    f.adjustRow = [](QVariantMap& row, EntryMode mode, const FormValues& v) {
        row.insert(QStringLiteral("Fbala"), QVariant::fromValue(balanceOf(v)));
        // The name belongs to the number: a revision writes neither, only direction and balance.
        if (mode == EntryMode::Revise)
            row.remove(QStringLiteral("Faccname"));
        else
            row.insert(QStringLiteral("Fdesc"), LedgerTexts::Opening);
    };
    return f;
}
} // namespace

const RecordForm& OpeningBalanceRules::form() {
    static const RecordForm f = makeForm();
    return f;
}
