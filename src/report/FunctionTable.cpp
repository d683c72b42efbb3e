#include "report/FunctionTable.h"

#include "report/CapitalAmount.h"
#include "report/ReportValue.h"

#include <QLocale>

namespace {

QVariant sum(const QVariantList& values) {
    Money money;
    qint64 integer = 0;
    bool anyMoney = false;
    for (const QVariant& v : values) {
        if (ReportValue::isNull(v))
            continue;
        if (ReportValue::isInteger(v)) {
            if (__builtin_add_overflow(integer, v.toLongLong(), &integer))
                throw MoneyOverflow();
            continue;
        }
        const auto m = ReportValue::toMoney(v);
        if (!m)
            throw FunctionError{QStringLiteral("不能对“%1”求和").arg(ReportValue::toText(v))};
        money += *m;
        anyMoney = true;
    }
    if (!anyMoney && !values.isEmpty())
        return QVariant::fromValue(integer);
    return QVariant::fromValue(money + ReportValue::numberToMoney(QVariant::fromValue(integer)));
}

qint64 countNonNull(const QVariantList& values) {
    return std::count_if(values.begin(), values.end(),
                         [](const QVariant& v) { return !ReportValue::isNull(v); });
}

QVariant average(const QVariantList& values) {
    const qint64 n = countNonNull(values);
    if (n == 0)
        return {};
    const Money total = ReportValue::numberToMoney(sum(values));
    // Rounded half away from zero to the cent.
    const qint64 c = total.cents();
    const qint64 q = (c >= 0 ? c + n / 2 : c - n / 2) / n;
    return QVariant::fromValue(Money::fromCents(q));
}

QString formatNumber(Money m, int decimals) {
    const qint64 divisor = decimals == 0 ? 100 : decimals == 1 ? 10 : 1;
    const qint64 c = m.cents();
    const qint64 rounded = (c >= 0 ? c + divisor / 2 : c - divisor / 2) / divisor * divisor;
    QString plain = Money::fromCents(rounded).toPlainString();
    return plain.left(plain.size() - (2 - decimals) - (decimals == 0 ? 1 : 0));
}

} // namespace

namespace FunctionArgs {

Money money(const QVariantList& args, int index, const QString& parameter) {
    const QVariant& v = args.value(index);
    if (ReportValue::isNull(v))
        return Money();
    const auto m = ReportValue::toMoney(v);
    if (!m)
        throw FunctionError{QStringLiteral("参数“%1”不是金额：%2").arg(parameter, ReportValue::toText(v))};
    return *m;
}

qint64 integer(const QVariantList& args, int index, const QString& parameter) {
    const auto n = ReportValue::toInteger(args.value(index));
    if (!n)
        throw FunctionError{
            QStringLiteral("参数“%1”不是整数：%2").arg(parameter, ReportValue::toText(args.value(index)))};
    return *n;
}

std::optional<QDate> date(const QVariantList& args, int index, const QString& parameter) {
    const QVariant& v = args.value(index);
    if (ReportValue::isNull(v))
        return std::nullopt;
    const auto d = ReportValue::toDate(v);
    if (!d)
        throw FunctionError{QStringLiteral("参数“%1”不是日期：%2").arg(parameter, ReportValue::toText(v))};
    return d;
}

} // namespace FunctionArgs

FunctionTable::FunctionTable() {
    using namespace FunctionArgs;
    const auto aggregate = [this](QString name, QString params, QString description, auto call, int minArgs) {
        add({name, FunctionGroup::Aggregate, params, description, minArgs, 1, true,
             [call](const QVariantList& args, const FunctionContext&) {
                 return call(args.value(0).toList());
             }});
    };
    aggregate(QStringLiteral("Sum"), QStringLiteral("表达式"), QStringLiteral("明细各行表达式值的合计。"),
              sum, 1);
    aggregate(
        QStringLiteral("Count"), QStringLiteral("表达式"),
        QStringLiteral("明细的行数；给出表达式时只数其值不为空的行。"),
        [](const QVariantList& v) { return QVariant::fromValue(countNonNull(v)); }, 0);
    aggregate(QStringLiteral("Avg"), QStringLiteral("表达式"),
              QStringLiteral("明细各行表达式值的平均值，保留两位小数。"), average, 1);

    add({QStringLiteral("Page"), FunctionGroup::Page, QString(), QStringLiteral("当前页的页码。"), 0, 0,
         false,
         [](const QVariantList&, const FunctionContext& c) { return QVariant::fromValue(qint64(c.page)); }});
    add({QStringLiteral("Pages"), FunctionGroup::Page, QString(), QStringLiteral("报表的总页数。"), 0, 0,
         false, [](const QVariantList&, const FunctionContext& c) {
             return QVariant::fromValue(qint64(c.pageCount));
         }});

    add({QStringLiteral("Today"), FunctionGroup::Date, QString(), QStringLiteral("今天的日期。"), 0, 0, false,
         [](const QVariantList&, const FunctionContext& c) { return QVariant(c.today); }});
    add({QStringLiteral("FormatDate"), FunctionGroup::Date, QStringLiteral("日期,格式"),
         QStringLiteral("按格式显示日期，如 FormatDate(Today(), 'yyyy年M月d日')。"), 2, 2, false,
         [](const QVariantList& args, const FunctionContext&) {
             const auto d = date(args, 0, QStringLiteral("日期"));
             return QVariant(d ? QLocale::c().toString(*d, args.value(1).toString()) : QString());
         }});

    add({QStringLiteral("FormatMoney"), FunctionGroup::Number, QStringLiteral("金额"),
         QStringLiteral("金额的显示格式，如 1,234.50；空值显示为空。"), 1, 1, false,
         [](const QVariantList& args, const FunctionContext&) {
             return QVariant(ReportValue::isNull(args.value(0))
                                 ? QString()
                                 : money(args, 0, QStringLiteral("金额")).toDisplayString());
         }});
    add({QStringLiteral("FormatNumber"), FunctionGroup::Number, QStringLiteral("数值,小数位数"),
         QStringLiteral("数值保留 0 到 2 位小数（四舍五入），不分组，如 1234.5。"), 2, 2, false,
         [](const QVariantList& args, const FunctionContext&) {
             const qint64 decimals = integer(args, 1, QStringLiteral("小数位数"));
             if (decimals < 0 || decimals > 2)
                 throw FunctionError{QStringLiteral("小数位数只能是 0、1 或 2")};
             if (ReportValue::isNull(args.value(0)))
                 return QVariant(QString());
             return QVariant(formatNumber(money(args, 0, QStringLiteral("数值")), int(decimals)));
         }});

    add({QStringLiteral("CapitalAmount"), FunctionGroup::Text, QStringLiteral("金额"),
         QStringLiteral("金额的中文大写，如 壹仟肆佰零玖元伍角。"), 1, 1, false,
         [](const QVariantList& args, const FunctionContext&) {
             return QVariant(capitalAmount(money(args, 0, QStringLiteral("金额"))));
         }});
}

void FunctionTable::add(ReportFunction function) {
    for (ReportFunction& f : m_functions) {
        if (f.name == function.name) {
            f = std::move(function);
            return;
        }
    }
    m_functions << std::move(function);
}

const ReportFunction* FunctionTable::find(const QString& name) const {
    for (const ReportFunction& f : m_functions)
        if (f.name == name)
            return &f;
    return nullptr;
}

QStringList FunctionTable::groups() const {
    QStringList groups;
    for (const ReportFunction& f : m_functions)
        if (!groups.contains(f.group))
            groups << f.group;
    return groups;
}

QList<const ReportFunction*> FunctionTable::functionsIn(const QString& group) const {
    QList<const ReportFunction*> list;
    for (const ReportFunction& f : m_functions)
        if (f.group == group)
            list << &f;
    return list;
}
