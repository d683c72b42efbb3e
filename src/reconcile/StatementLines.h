// The lines of a statement read from its cells under a found header: each line below the header
// becomes a statement line, or a refusal with its reason; blank lines and the bank's 合计 line
// below are passed over. The statement's own running balance is followed line by line.
#pragma once

#include "data/Money.h"
#include "reconcile/StatementLayout.h"

#include <QDate>
#include <QList>
#include <QStringList>

// Money into the account or out of it, as the account's holder sees it.
enum class Direction { In, Out };

struct StatementLine {
    int fileRow = 0; // 1-based, as a spreadsheet program numbers the file's rows
    QDate date;
    QString time; // "10:21:07", or empty
    QString summary;
    QString name;
    QString account;
    Direction direction = Direction::In;
    Money amount; // negative on a reversed line (冲正)
    std::optional<Money> balance;
    QString serial;
    QString settleNo;
    QString fingerprint; // of the line's cells as the file has them
    int occurrence = 1;  // how many lines of the file up to this one share its fingerprint

    // The change the line makes to the balance: the amount, negated when money goes out.
    Money change() const { return direction == Direction::In ? amount : -amount; }
};

struct LineRefusal {
    int fileRow = 0;
    QString reason;
};

struct StatementLines {
    QList<StatementLine> lines;
    QList<LineRefusal> refused;
    // Lines whose balance does not follow from the line before: "第 12 行：余额 …".
    QStringList balanceBreaks;
};

namespace StatementReading {
// Reads the lines below `header.headerRow`.
StatementLines read(const QList<QStringList>& rows, const HeaderMatch& header);
// An amount as banks print it: blanks, thousands separators and a currency sign removed; a
// bracketed amount is negative. Empty for an empty cell; an error text for a cell that is no amount.
std::optional<Money> amount(const QString& cell, QString* error);
// A date and, where the cell has one, a time: "2024-05-03", "2024/5/3 10:21", "20240503",
// "2024年5月3日", "2024-05-03 10:21:07".
QDate date(const QString& cell, QString* time);
// A date in the given format ("dd/MM/yyyy", "MM/dd/yyyy HH:mm"), as a layout mapped by hand names it.
QDate date(const QString& cell, const QString& format, QString* time);
// The first time of day in the text from `from` on, as "10:21:07"; empty when there is none.
QString clock(const QString& text, qsizetype from = 0);
} // namespace StatementReading
