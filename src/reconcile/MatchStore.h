// The matches of an account's statement lines with its bills in the file: the open items of both
// sides, the automatic passes written as matches, a cashier's own match of one line with several
// bills or several lines with one bill (the sums must agree to the cent), and undoing a match.
// Each write is one transaction.
#pragma once

#include "data/Refusal.h"
#include "reconcile/Matching.h"

#include <QDateTime>

class Database;

struct MatchAuthor {
    QString user;
    QDateTime time;
};

// What the automatic passes matched, pass by pass.
struct AutomaticMatches {
    int bySettleNo = 0;
    int byAmountAndDate = 0;
    int total() const { return bySettleNo + byAmountAndDate; }
};

namespace MatchStore {
// The account's statement lines, or bills, on no match, up to `upTo` (all when invalid), by date.
QList<MatchItem> openLines(Database& db, const QString& account, const QDate& upTo = {});
QList<MatchItem> openBills(Database& db, const QString& account, const QDate& upTo = {});
// Runs the certain passes over the open items up to `upTo` and writes what they find; the number
// of matches written by each pass.
AutomaticMatches matchAutomatically(Database& db, const QString& account, const QDate& upTo, int windowDays,
                                    const MatchAuthor& author);
// Matches the lines with the bills by hand: one line with one or more bills, or several lines with
// one bill, all open, of one account, with equal sums of money in and out.
Verdict matchByHand(Database& db, const QList<qint64>& lineIds, const QList<qint64>& billKeys,
                    const MatchAuthor& author);
// Undoes the match the line or bill is in; false when it is in none.
bool undoMatchOfLine(Database& db, qint64 lineId);
bool undoMatchOfBill(Database& db, qint64 billKey);
} // namespace MatchStore
