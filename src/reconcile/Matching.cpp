/*
 * Holds the matching rules over MatchItem lists, with no database. certainPairs hashes items by
 * Key. Its first pass pairs items with the same direction, cents and settlement number; its second
 * pass pairs the same direction and cents within the window, only where the pairing is unique both
 * ways. The taken sets keep pairs from the first pass out of the second. score adds points for
 * amount, day distance, settlement number and name. suggestions scores each line against bills
 * within 30 days of it, keeps three per line and orders everything by score.
 */
#include "reconcile/Matching.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// Suggestions look this far from a line's date; beyond it a score is below the threshold anyway.
constexpr int SuggestionDays = 30;

// The second pass leaves settleNo empty, so only direction and cents tell keys apart there.
struct Key {
    Direction direction;
    qint64 cents;
    QString settleNo;
    friend bool operator==(const Key&, const Key&) = default;
};
// Hashes exactly the fields operator== compares, as QHash requires.
size_t qHash(const Key& k, size_t seed = 0) {
    return qHashMulti(seed, int(k.direction), k.cents, k.settleNo);
}

// The items by key, for the items not yet taken.
template <typename KeyOf>
QHash<Key, QList<const MatchItem*>> byKey(const QList<MatchItem>& items, const QSet<qint64>& taken,
                                          KeyOf keyOf) {
    // The map holds pointers into items, which stay valid only as long as that list is alive and
    // unchanged; in certainPairs the lists outlive the maps.
    QHash<Key, QList<const MatchItem*>> map;
    for (const MatchItem& item : items)
        if (!taken.contains(item.id))
            if (const std::optional<Key> k = keyOf(item))
                map[*k] << &item;
    return map;
}

int dayDistance(const QDate& a, const QDate& b) {
    return int(qAbs(a.daysTo(b)));
}

// How much two names share: equal, one within the other, or nothing.
int nameScore(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return 0;
    if (a == b)
        return 2;
    return a.contains(b) || b.contains(a) ? 1 : 0;
}
} // namespace

QList<MatchPair> Matching::certainPairs(const QList<MatchItem>& lines, const QList<MatchItem>& bills,
                                        int windowDays) {
    QList<MatchPair> pairs;
    QSet<qint64> takenLines;
    QSet<qint64> takenBills;
    // First pass: the settlement number names the bill.
    const auto numbered = [](const MatchItem& item) -> std::optional<Key> {
        if (item.settleNo.isEmpty())
            return std::nullopt;
        return Key{item.direction, item.amount.cents(), item.settleNo};
    };
    const auto lineNumbers = byKey(lines, takenLines, numbered);
    const auto billNumbers = byKey(bills, takenBills, numbered);
    for (auto it = lineNumbers.cbegin(); it != lineNumbers.cend(); ++it) {
        const QList<const MatchItem*> candidates = billNumbers.value(it.key());
        // A pair is taken only when exactly one line and one bill share the key. Two lines with
        // the same number and amount leave that key for later passes or the cashier.
        if (it.value().size() == 1 && candidates.size() == 1) {
            pairs << MatchPair{it.value().first()->id, candidates.first()->id, 0, BySettleNo};
            takenLines << it.value().first()->id;
            takenBills << candidates.first()->id;
        }
    }
    // Second pass: the amount within the window, one candidate on each side.
    const auto plain = [](const MatchItem& item) -> std::optional<Key> {
        return Key{item.direction, item.amount.cents(), {}};
    };
    // The maps are rebuilt after the first pass, so items it took are not candidates again.
    const auto lineAmounts = byKey(lines, takenLines, plain);
    const auto billAmounts = byKey(bills, takenBills, plain);
    const auto within = [windowDays](const MatchItem* a, const MatchItem* b) {
        return dayDistance(a->date, b->date) <= windowDays;
    };
    QList<MatchPair> second;
    for (auto it = lineAmounts.cbegin(); it != lineAmounts.cend(); ++it) {
        const QList<const MatchItem*> sameBills = billAmounts.value(it.key());
        for (const MatchItem* line : it.value()) {
            const MatchItem* only = nullptr;
            int count = 0;
            for (const MatchItem* bill : sameBills)
                if (within(line, bill) && ++count == 1)
                    only = bill;
            // The line must have exactly one bill of its key in the window.
            if (count != 1)
                continue;
            int back = 0;
            for (const MatchItem* other : it.value())
                if (within(other, only))
                    ++back;
            // That bill must in turn have only this line of the key in the window. With a window
            // of 5, lines on the 1st and 8th and one bill on the 4th, each line finds the bill,
            // but the bill finds both lines, so neither pair is taken.
            if (back == 1)
                second << MatchPair{line->id, only->id, 0, ByAmountAndDate};
        }
    }
    // Each pass in the order of the statement, whatever order the hashes kept.
    const auto byLine = [](const MatchPair& a, const MatchPair& b) { return a.statementId < b.statementId; };
    // Pairs are sorted per pass, so all first-pass pairs still come before second-pass pairs.
    std::sort(pairs.begin(), pairs.end(), byLine);
    std::sort(second.begin(), second.end(), byLine);
    return pairs + second;
}

// For example, equal amounts (+3), dates 2 days apart (+2), equal settlement numbers (+4) and
// equal names (+2) give 11. A line of 1,000.00 against a bill of 999.50 differs by 50 cents, and
// 50 × 100 = 5,000 ≤ 100,000, so the amount adds 2. Dates 5 to 14 days apart add nothing.
int Matching::score(const MatchItem& line, const MatchItem& bill) {
    int s = 0;
    const qint64 difference = qAbs(line.amount.cents() - bill.amount.cents());
    if (difference == 0)
        s += 3;
    else if (difference * 100 <= qAbs(line.amount.cents())) // within one per cent
        s += 2;
    else
        s -= 5;
    const int days = dayDistance(line.date, bill.date);
    if (days == 0)
        s += 3;
    else if (days <= 4)
        s += 2;
    else if (days > 14)
        s -= 5;
    // Only counts when both sides carry a number: a match adds 4, a mismatch takes away 2.
    if (!line.settleNo.isEmpty() && !bill.settleNo.isEmpty())
        s += line.settleNo == bill.settleNo ? 4 : -2;
    return s + nameScore(line.name, bill.name);
}

QList<MatchPair> Matching::suggestions(const QList<MatchItem>& lines, const QList<MatchItem>& bills) {
    // Bills by direction and date, so each line looks only at the bills of its month or so.
    QList<const MatchItem*> sorted;
    for (const MatchItem& bill : bills)
        sorted << &bill;
    // Only the dates are sorted; direction is checked bill by bill in the loop.
    std::sort(sorted.begin(), sorted.end(),
              [](const MatchItem* a, const MatchItem* b) { return a->date < b->date; });
    QList<MatchPair> result;
    for (const MatchItem& line : lines) {
        const QDate from = line.date.addDays(-SuggestionDays);
        // Binary search finds the first bill on or after 30 days before the line; the loop stops
        // past 30 days after it.
        auto it = std::lower_bound(sorted.cbegin(), sorted.cend(), from,
                                   [](const MatchItem* b, const QDate& d) { return b->date < d; });
        QList<MatchPair> own;
        for (; it != sorted.cend() && (*it)->date <= line.date.addDays(SuggestionDays); ++it) {
            if ((*it)->direction != line.direction)
                continue;
            const int s = score(line, **it);
            if (s >= SuggestionThreshold)
                own << MatchPair{line.id, (*it)->id, s};
        }
        // The stable sort keeps bills of equal score in date order.
        std::stable_sort(own.begin(), own.end(),
                         [](const MatchPair& a, const MatchPair& b) { return a.score > b.score; });
        result << own.mid(0, 3);
    }
    // The stable sort keeps lines in their given order when scores tie.
    std::stable_sort(result.begin(), result.end(),
                     [](const MatchPair& a, const MatchPair& b) { return a.score > b.score; });
    return result;
}
