// A count of the cash box ("现金盘点"): how many of each denomination were counted, the counted
// total, the book balance of the day, the adjustments for money received or paid but not entered
// yet, and the difference between what was counted and what the books expect. All amounts exact.
#pragma once

#include "books/AccountingPeriod.h"
#include "data/Money.h"
#include "data/Refusal.h"

#include <QDate>
#include <QList>

class Database;

struct CashCountLine {
    QString name; // "100元纸币"
    Money value;  // of one piece
    qint64 quantity = 0;

    // The value times the quantity; MoneyOverflow beyond the range of an amount.
    Money amount() const;
};

struct CashCount {
    qint64 id = 0; // 0 until saved
    QDate day;
    QString accountNumber;
    QString accountName;
    QList<CashCountLine> lines;
    Money book;               // 账面余额: the account's balance at the end of the day
    Money receivedUnrecorded; // 已收未入账
    Money paidUnrecorded;     // 已付未入账
    QString reason;
    QString cashier;
    QString witness;
    QString chief;

    // 实点现金: the sum of the lines.
    Money counted() const;
    // What the box should hold: 账面余额 + 已收未入账 − 已付未入账.
    Money expected() const;
    // 差异 = 实点现金 − (账面余额 + 已收未入账 − 已付未入账).
    Money difference() const;
    // "盘盈" for a positive difference, "盘亏" for a negative one, "相符" for none.
    QString verdict() const;
};

namespace CashCounts {
inline const QString ReportName = QStringLiteral("现金盘点表");
inline const QString LinesName = QStringLiteral("现金盘点明细");
inline const QString TemplateFile = QStringLiteral("cashcount.apt");

// A new count of the cash account on the day: the denominations in their order with no pieces,
// and the book balance at the end of the day as the daily report shows it.
CashCount start(Database& db, const QString& accountNumber, QDate day, AccountingPeriod current);

// The checks in order: a counted quantity not below zero, the amounts within range, a reason for
// any difference, the cashier's name.
Verdict check(const CashCount& count);
// Checks, then writes the count and its lines in one transaction (a saved count is replaced as a
// whole); the count's id afterwards, or the refusal.
Verdict save(Database& db, CashCount& count);
// A saved count as it was saved; none for an unknown id.
std::optional<CashCount> load(Database& db, qint64 id);
// Deletes a saved count with its lines.
void remove(Database& db, qint64 id);
} // namespace CashCounts
