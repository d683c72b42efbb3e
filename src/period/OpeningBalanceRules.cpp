#include "period/OpeningBalanceRules.h"

#include "books/LedgerTexts.h"
#include "data/Money.h"

namespace {
const QString Balance = QStringLiteral("bala");

Money balanceOf(const FormValues& values) {
    // An empty box counts as no balance; a mistyped one is refused before this is read.
    return Money::parse(values.value(Balance)).value_or(Money());
}

Verdict checkBalance(const FormValues& values) {
    const QString text = values.value(Balance);
    if (!text.trimmed().isEmpty()) {
        if (const QString why = Money::parseRefusal(text); !why.isEmpty())
            return Refusal{QStringLiteral("系统提示：余额“%1”不对：%2").arg(text, why), Balance};
    }
    if (balanceOf(values).isZero())
        return Refusal{QStringLiteral("系统提示：账户余额不能为零！"), Balance};
    return std::nullopt;
}

RecordForm makeForm() {
    using namespace OpeningBalanceRules;
    RecordForm f;
    f.caption = QStringLiteral("期初余额");
    f.pageCaption = QStringLiteral("期初余额");
    f.cancelButton = QStringLiteral("cxButton4");
    FormBox number = FormBox::code(QStringLiteral("accnumb"), QStringLiteral("Faccnumb"),
                                   QStringLiteral("编码"), QStringLiteral("系统提示：账户编码不能为空！"),
                                   QStringLiteral("系统提示：期初余额账户不能重复！"));
    number.kind = BoxKind::Lookup;
    FormBox name = FormBox::of(QStringLiteral("accname"), QStringLiteral("Faccname"), QStringLiteral("名称"),
                               QStringLiteral("系统提示：账户名称不能为空！"));
    name.kind = BoxKind::ReadOnly;
    FormBox direction =
        FormBox::of(QStringLiteral("dc"), QStringLiteral("Fdebicred"), QStringLiteral("方向"));
    direction.kind = BoxKind::DropDown;
    direction.choices = {Debit, Credit};
    FormBox balance = FormBox::of(Balance, QStringLiteral("Fbala"), QStringLiteral("余额"));
    balance.kind = BoxKind::Amount;
    f.boxes = {number, name, direction, balance};
    f.extraChecks = checkBalance;
    // Lands before a start of the books on another seat, and is dated by it, or after it.
    f.seatLock = SeatLock::BooksShared;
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
