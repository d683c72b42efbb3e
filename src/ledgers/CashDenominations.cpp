#include "ledgers/CashDenominations.h"

#include "data/Money.h"

namespace {
// The largest piece the table takes: 9,999,999,999.99.
constexpr qint64 LargestValueCents = 999999999999;

std::optional<Money> valueOf(const FormValues& v) {
    return Money::parse(v.value(QStringLiteral("dvalue")));
}
} // namespace

RecordList CashDenominations::list() {
    RecordList l;
    l.dataset = QStringLiteral("Tcashdenom");
    l.statement = QStringLiteral("SELECT * FROM Tcashdenom ORDER BY Fkey");
    l.title = QStringLiteral("现金面值设置");
    l.grid = QStringLiteral("denomgrid");
    // The order is the order of the count's lines, so the grid does not sort.
    l.columns = {ListColumn::fixed(QStringLiteral("Fname"), 140),
                 ListColumn::fixed(QStringLiteral("Fvalue"), 110)};
    l.rowIndicator = true;
    l.toolbar = {{ListAction::Add, ListAction::Revise, ListAction::Delete}, {ListAction::Exit}};
    return l;
}

const RecordForm& CashDenominations::form() {
    static const RecordForm f = [] {
        RecordForm f;
        f.caption = QStringLiteral("现金面值");
        f.pageCaption = QStringLiteral("现金面值");
        const FormBox name = FormBox::code(
            QStringLiteral("dname"), QStringLiteral("Fname"), QStringLiteral("券  别"),
            QStringLiteral("系统提示：券别不能为空！"), QStringLiteral("系统提示：券别不能重复！"));
        FormBox value = FormBox::of(QStringLiteral("dvalue"), QStringLiteral("Fvalue"),
                                    QStringLiteral("面  值"), QStringLiteral("系统提示：面值不能为空！"));
        value.kind = BoxKind::Amount;
        f.boxes = {name, value};
        f.extraChecks = [](const FormValues& v) -> Verdict {
            const QString text = v.value(QStringLiteral("dvalue"));
            if (const QString why = Money::parseRefusal(text); !why.isEmpty())
                return Refusal{QStringLiteral("系统提示：面值“%1”不对：%2").arg(text, why),
                               QStringLiteral("dvalue")};
            const qint64 cents = valueOf(v)->cents();
            if (cents <= 0)
                return Refusal{QStringLiteral("系统提示：面值必须大于零！"), QStringLiteral("dvalue")};
            if (cents > LargestValueCents)
                return Refusal{QStringLiteral("系统提示：面值不能超过9,999,999,999.99！"),
                               QStringLiteral("dvalue")};
            return std::nullopt;
        };
        f.adjustRow = [](QVariantMap& row, EntryMode, const FormValues& v) {
            row.insert(QStringLiteral("Fvalue"), QVariant::fromValue(*valueOf(v)));
        };
        return f;
    }();
    return f;
}
