// The statement lines and the bills of a bank account as the cashier matches them: each with what
// tells it apart on screen, and the match it is in, if any.
#pragma once

#include "reconcile/StatementLines.h"

#include <QDate>
#include <QList>

class Database;

struct ReconcileItem {
    qint64 id = 0; // the statement line's Fid or the bill's Fkey
    QDate date;
    QString number; // the bill's number, or the bank's serial
    QString summary;
    QString name; // the counterpart
    Direction direction = Direction::In;
    Money amount;
    QString settleNo;
    qint64 group = 0; // the match it is in; 0 when open

    bool matched() const { return group != 0; }
    // The amount as it moves the account: negative when money goes out.
    Money change() const { return direction == Direction::In ? amount : -amount; }
};

namespace ReconcileItems {
// The day of the account's first statement line; invalid when none is imported. Reconciling
// starts there: a bill before it was settled with the bank before the statements the book holds.
QDate firstStatementDay(Database& db, const QString& account);
// The account's statement lines, or bills, dated up to `upTo` (all when invalid), by date; the
// matched ones only with `withMatched`. Bills start on the first statement day; before any statement
// is imported, with the month of `upTo`, so an account's years of bills do not flood the list.
QList<ReconcileItem> lines(Database& db, const QString& account, const QDate& upTo, bool withMatched);
QList<ReconcileItem> bills(Database& db, const QString& account, const QDate& upTo, bool withMatched);
} // namespace ReconcileItems
