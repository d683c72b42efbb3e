// The daily fund report ("资金日报表") of one day: per account the balance at the end of the day
// before, the day's receipts and payments with their counts, and the balance at the day's end;
// cash accounts first, then bank deposits, each kind with its subtotal, then the total of the
// money funds. Each day's closing balance is the next day's opening one, across month and year
// ends alike.
#pragma once

#include "books/AccountingPeriod.h"
#include "data/Money.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

class Database;

struct DailyReportRow {
    enum class Kind { Account, Subtotal, Total };
    Kind kind = Kind::Account;
    QString group; // the account type ("现金", "银行存款"); empty on the total row
    QString number;
    QString name;
    Money opening;
    Money receipts;
    int receiptCount = 0;
    Money payments;
    int paymentCount = 0;
    Money closing;
    std::optional<Money> cashLimit; // a cash account's limit, when it has one

    bool moved() const { return receiptCount > 0 || paymentCount > 0; }
    // Why a cash account's closing balance needs a look (over its limit, or below zero); empty
    // when it needs none, and always for bank accounts and the sum rows.
    QString warning() const;
};

namespace DailyReport {
inline const QString DatasetName = QStringLiteral("Tdaybal");
inline const QString ReportName = QStringLiteral("资金日报表");
inline const QString TemplateFile = QStringLiteral("daybal.apt");
inline const QString TotalName = QStringLiteral("货币资金合计");

// The grid's columns, in order.
QStringList columns();

// Each account's balance at the end of the day before `day`, by account number, every account
// of the account table included. In a closed month (before the current period `current`) it is
// read from the ledger: the balance carried into the month plus the month's ledger rows of the
// days before. Otherwise it is the balance the ledger carries into the current period plus the
// bills dated from its first day up to the day before.
QHash<QString, Money> balancesBefore(Database& db, QDate day, AccountingPeriod current);

// The report's rows: the accounts of each kind in number order, each kind closed by its
// subtotal, then the total. With `hideIdle` the accounts without a receipt or payment that day
// are left out; the subtotals and the total still count them, so the funds add up whatever is
// shown.
QList<DailyReportRow> rows(Database& db, QDate day, AccountingPeriod current, bool hideIdle = false);

// Empties the work table Tdaybal and writes the rows into it, in order, for the window, its
// template and `tesvor-admin daily-report`.
void build(Database& db, QDate day, AccountingPeriod current, bool hideIdle = false);
} // namespace DailyReport
