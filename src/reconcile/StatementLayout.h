// The layout of a bank's statement export: which header names carry the date, the counterpart,
// the amounts and the balance. Banks move their columns about and put a preamble above the header
// and a total below it, so a header row is found by its names, never by its position. The layouts
// of the big banks' corporate exports ship with the program; any other is mapped by hand and kept
// under a name of its own.
#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

// What a column of a statement holds.
enum class StatementRole {
    Date,     // the day, perhaps with the time ("2024-05-03 10:21:07")
    Time,     // the time alone, where the bank gives it a column of its own
    Summary,  // 摘要
    Name,     // the counterpart's name
    Account,  // the counterpart's account number
    Out,      // money out of the account, where a layout has two amount columns
    In,       // money into the account
    Signed,   // one amount, negative when money goes out
    Amount,   // one amount whose direction a flag column gives
    Flag,     // 借 (money out, as the bank sees it) or 贷 (money in)
    Balance,  // the account's balance after the row
    Serial,   // the bank's serial number of the transaction
    SettleNo, // a cheque's or other settlement's number
};

// How a layout gives the direction of the money.
enum class AmountStyle {
    TwoColumns, // 支出/收入, 借方发生额/贷方发生额, 转出金额/转入金额
    Signed,     // one amount with its sign
    Flagged,    // one amount and a 借/贷 flag
};

struct StatementLayout {
    QString name;
    AmountStyle style = AmountStyle::TwoColumns;
    // The header names each role may go by, the likeliest first.
    QHash<StatementRole, QStringList> headers;
    // A layout mapped by hand may name its own flag words ("支出"/"收入", "-"/"+") in place of
    // 借/贷, and the format of its dates ("dd/MM/yyyy") in place of the usual ones.
    QString outWord = {};
    QString inWord = {};
    QString dateFormat = {};

    // The roles a statement cannot be read without.
    QList<StatementRole> requiredRoles() const;
};

// A layout found in a file: the row of its header and the column of each role it found.
struct HeaderMatch {
    StatementLayout layout;
    int headerRow = -1;
    QHash<StatementRole, int> columns;
};

namespace StatementLayouts {
// The shipped layouts, by the bank's short name ("工商银行").
const QList<StatementLayout>& shipped();
// How a header cell compares with a layout's name: blanks removed, a bilingual header's English
// part ("交易日期[ Transaction Date ]") dropped.
QString headerKey(const QString& cell);
// The layout's header in the first rows of the file: the row where every required role finds a
// column; among several layouts the one that finds the most roles.
std::optional<HeaderMatch> find(const QList<StatementLayout>& layouts, const QList<QStringList>& rows);
} // namespace StatementLayouts
