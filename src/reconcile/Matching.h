// Matching statement lines with bills, as rules apart from the file: the passes that take only
// one-to-one certainties, and the score that ranks what is left as suggestions for the cashier.
#pragma once

#include "reconcile/StatementLines.h"

#include <QDate>
#include <QList>

// A statement line or a bill as matching sees it.
struct MatchItem {
    qint64 id = 0; // the statement line's Fid or the bill's Fkey
    Direction direction = Direction::In;
    Money amount;
    QDate date;
    QString settleNo;
    QString name;
};

struct MatchPair {
    qint64 statementId = 0;
    qint64 billKey = 0;
    int score = 0; // for suggestions
    int pass = 0;  // the automatic pass that found it (MatchPass)
};

// The automatic passes, in the order they run.
enum MatchPass { BySettleNo = 1, ByAmountAndDate = 2 };

namespace Matching {
// The days either side of a statement line's date in which a bill of its amount may lie.
constexpr int DefaultWindowDays = 5;
// The least score a pair needs to be suggested.
constexpr int SuggestionThreshold = 5;

// In order: the same direction, amount and settlement number; then the same direction and amount
// within `windowDays` where each side has exactly one candidate. A line or bill is in one pair at
// most; nothing ambiguous is taken.
QList<MatchPair> certainPairs(const QList<MatchItem>& lines, const QList<MatchItem>& bills, int windowDays);
// How alike a line and a bill of the same direction are: the amount, the distance of the dates,
// the settlement number and the counterpart's name.
int score(const MatchItem& line, const MatchItem& bill);
// Pairs of the same direction scoring at least SuggestionThreshold, best first; each line with its
// best bills, at most three.
QList<MatchPair> suggestions(const QList<MatchItem>& lines, const QList<MatchItem>& bills);
} // namespace Matching
