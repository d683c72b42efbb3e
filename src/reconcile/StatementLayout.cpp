/*
 * Holds the layouts that ship with the program and finds a statement's header row by matching
 * normalised cell texts against each layout's header names. find() scans the first rows from the
 * top; on each row every layout is tried, a layout fits only when each of its required roles finds
 * a column, and among the fits the one finding the most roles wins. The first row with any fit is
 * taken as the header, so a preamble row never wins over the real header below it. Each shipped
 * layout also gets the shared settlement-number names added by common().
 */
#include "reconcile/StatementLayout.h"

#include <QRegularExpression>

namespace {
// Banks put a few lines of account name, number and period above the header; a header further
// down than this is not one.
constexpr int HeaderSearchRows = 40;

using Role = StatementRole;

QHash<Role, QStringList> common(QHash<Role, QStringList> own) {
    // insert replaces any SettleNo names a layout had with the shared list.
    own.insert(Role::SettleNo,
               {QStringLiteral("凭证号"), QStringLiteral("凭证号码"), QStringLiteral("票据号"),
                QStringLiteral("票据号码"), QStringLiteral("支票号"), QStringLiteral("结算号")});
    return own;
}

// A column the header row has under one of the names, or -1.
int columnOf(const QStringList& keys, const QStringList& names) {
    // Names are tried in the layout's order, so when a row has columns under several names the
    // likeliest one wins; for one name, the leftmost such column.
    for (const QString& name : names) {
        // The layout's name is normalised the same way as the cells, so spacing and English parts
        // do not matter on either side.
        const int at = int(keys.indexOf(StatementLayouts::headerKey(name)));
        if (at >= 0)
            return at;
    }
    return -1;
}

std::optional<HeaderMatch> matchRow(const StatementLayout& layout, const QStringList& row, int rowIndex) {
    QStringList keys;
    for (const QString& cell : row)
        keys << StatementLayouts::headerKey(cell);
    HeaderMatch match{layout, rowIndex, {}};
    for (auto it = layout.headers.cbegin(); it != layout.headers.cend(); ++it)
        if (const int column = columnOf(keys, it.value()); column >= 0)
            match.columns.insert(it.key(), column);
    // Optional roles may be missing; a single missing required role rejects the row for this
    // layout.
    for (const Role role : layout.requiredRoles())
        if (!match.columns.contains(role))
            return std::nullopt;
    return match;
}
} // namespace

QList<StatementRole> StatementLayout::requiredRoles() const {
    switch (style) {
    case AmountStyle::TwoColumns:
        return {Role::Date, Role::Out, Role::In};
    case AmountStyle::Signed:
        return {Role::Date, Role::Signed};
    case AmountStyle::Flagged:
        return {Role::Date, Role::Amount, Role::Flag};
    }
    // Reached only for a style outside the three; the empty list would then require nothing.
    return {};
}

const QList<StatementLayout>& StatementLayouts::shipped() {
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    // Built once on the first call and shared by every later caller.
    static const QList<StatementLayout> layouts{
        {s("工商银行"), AmountStyle::TwoColumns,
         common({{Role::Date, {s("交易时间"), s("交易日期")}},
                 {Role::Name, {s("对方单位"), s("对方单位名称"), s("对方户名")}},
                 {Role::Account, {s("对方账号")}},
                 {Role::Summary, {s("摘要"), s("用途"), s("附言")}},
                 {Role::Out, {s("转出金额")}},
                 {Role::In, {s("转入金额")}},
                 {Role::Balance, {s("余额")}}})},
        {s("建设银行"), AmountStyle::TwoColumns,
         common({{Role::Date, {s("交易时间"), s("交易日期")}},
                 {Role::Serial, {s("账户明细编号-交易流水号"), s("交易流水号")}},
                 {Role::Name, {s("对方户名")}},
                 {Role::Account, {s("对方账号")}},
                 {Role::Summary, {s("摘要"), s("备注")}},
                 {Role::Out, {s("借方发生额（支取）"), s("借方发生额")}},
                 {Role::In, {s("贷方发生额（收入）"), s("贷方发生额")}},
                 {Role::Balance, {s("余额")}}})},
        {s("农业银行"), AmountStyle::TwoColumns,
         common({{Role::Date, {s("交易时间"), s("交易日期")}},
                 {Role::Name, {s("对方户名")}},
                 {Role::Account, {s("对方账号")}},
                 {Role::Summary, {s("摘要"), s("交易用途")}},
                 {Role::Out, {s("支出金额")}},
                 {Role::In, {s("收入金额")}},
                 {Role::Balance, {s("账户余额"), s("余额")}}})},
        {s("招商银行"), AmountStyle::TwoColumns,
         common({{Role::Date, {s("交易日")}},
                 {Role::Time, {s("交易时间")}},
                 {Role::Serial, {s("流水号")}},
                 {Role::Name, {s("收(付)方名称"), s("收（付）方名称")}},
                 {Role::Account, {s("收(付)方账号"), s("收（付）方账号")}},
                 {Role::Summary, {s("业务摘要"), s("用途"), s("交易类型")}},
                 {Role::Out, {s("借方金额")}},
                 {Role::In, {s("贷方金额")}},
                 {Role::Balance, {s("余额")}}})},
        {s("中国银行"), AmountStyle::Signed,
         common({{Role::Date, {s("交易日期")}},
                 {Role::Time, {s("交易时间")}},
                 {Role::Serial, {s("交易流水号")}},
                 {Role::Name, {s("对方户名"), s("对方账户名称"), s("收款人名称"), s("付款人名称")}},
                 {Role::Account, {s("对方账号"), s("收款人账号"), s("付款人账号")}},
                 {Role::Summary, {s("摘要"), s("用途")}},
                 {Role::Signed, {s("交易金额")}},
                 {Role::Balance, {s("交易后余额")}}})},
        {s("交通银行"), AmountStyle::Flagged,
         common({{Role::Date, {s("交易时间"), s("交易日期")}},
                 {Role::Serial, {s("流水号"), s("交易流水号")}},
                 {Role::Name, {s("对方户名")}},
                 {Role::Account, {s("对方账号")}},
                 {Role::Summary, {s("摘要")}},
                 {Role::Amount, {s("发生额"), s("交易金额")}},
                 {Role::Flag, {s("借贷标志")}},
                 {Role::Balance, {s("余额")}}})},
    };
    return layouts;
}

QString StatementLayouts::headerKey(const QString& cell) {
    QString key = cell;
    // Cut only when the bracket comes after the first character, so "交易日期[ Transaction Date ]"
    // becomes "交易日期" while a cell that starts with '[' is kept whole.
    if (const qsizetype english = key.indexOf(u'['); english > 0)
        key.truncate(english);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Removes every run of whitespace, inner ones included, so "交易 日期" compares equal to "交易日期".
    return key.remove(blanks);
}

std::optional<HeaderMatch> StatementLayouts::find(const QList<StatementLayout>& layouts,
                                                  const QList<QStringList>& rows) {
    // Scans at most the first 40 rows, fewer when the file is shorter.
    const int last = int(qMin<qsizetype>(rows.size(), HeaderSearchRows));
    for (int r = 0; r < last; ++r) {
        std::optional<HeaderMatch> best;
        for (const StatementLayout& layout : layouts)
            if (std::optional<HeaderMatch> m = matchRow(layout, rows[r], r);
                m && (!best || m->columns.size() > best->columns.size()))
                best = std::move(m);
        if (best)
            return best;
    }
    return std::nullopt;
}
