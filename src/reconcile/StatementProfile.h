// A statement layout the cashier mapped by hand, for a bank whose export the program does not
// know, kept in the file under a name of its own: which row is the header, which column holds
// each field, how the amount gives its direction and how the dates are written. The import uses
// it by name in place of the shipped layouts.
#pragma once

#include "reconcile/StatementLines.h"

#include <QMap>

#include <optional>

class Database;

struct StatementProfile {
    QString name;
    int headerRow = 0; // 0-based, as the rows of the file
    // The column of each field, and the header text that column had when mapped, by which the
    // header is found again when the bank adds or drops a line above it. An amount that gives its
    // own direction, or has a flag beside it, is StatementRole::Amount whatever the style.
    QMap<StatementRole, int> columns;
    QMap<StatementRole, QString> headerTexts;
    AmountStyle style = AmountStyle::TwoColumns;
    QString outWord; // the flag of money out, for AmountStyle::Flagged
    QString inWord;
    QString dateFormat; // empty: the usual ways of writing a day

    friend bool operator==(const StatementProfile&, const StatementProfile&) = default;
};

namespace StatementProfiles {
// The fields a column may be mapped to, as the cashier picks them: 日期, 时间, 摘要, 对方户名,
// 对方账号, 收入, 支出, 金额, 借贷标志, 余额, 流水号, 票据号.
const QList<std::pair<QString, StatementRole>>& fields();
QString fieldName(StatementRole role);
// The longest name a profile may have.
constexpr int MaxNameLength = 30;

// Why the profile cannot be used or saved (no name, no date, the amounts its style needs, the
// same column for two fields, flag words missing or alike); empty when it can.
QString problem(const StatementProfile& profile);
// The profile as a layout the reader takes, named after it.
StatementLayout layout(const StatementProfile& profile);
// The profile's header in `rows`: the first row within the first rows of the file that has every
// mapped header text in its column, else the row of its number; none when neither is there.
std::optional<HeaderMatch> header(const StatementProfile& profile, const QList<QStringList>& rows);

// The saved profiles' names, in order.
QStringList names(Database& db);
std::optional<StatementProfile> load(Database& db, const QString& name);
// Saves the profile under its name, replacing one of that name. Throws StatementError when
// problem() names one.
void save(Database& db, const StatementProfile& profile);
} // namespace StatementProfiles
