// What a list model whose rows come from the database can work out there, over every row of its
// statement, instead of from the rows it has read so far: a grid asks its source through this and
// counts the rows itself for any other model.
#pragma once

#include "data/Money.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

class RowsInDatabase {
public:
    using Sums = QHash<int, std::optional<Money>>;

    // Whether the database can answer for the rows the model shows now.
    virtual bool answersInDatabase() const = 0;
    // The sum of each money field (by field index) over every row of the statement, null cells
    // counting as zero; an empty sum where it leaves the range of Money. Waits for the answer.
    virtual Sums sumsInDatabase(const QList<int>& fields) = 0;
    // Works the same sums out without holding up the event loop, and calls `known` once knownSums
    // has them. A newer request takes the place of an older one still under way (its `known` is
    // never called), and so does a change of the rows; asking again for the fields being summed
    // only hands over the new `known`.
    virtual void requestSums(const QList<int>& fields, std::function<void()> known) = 0;
    // The sums already worked out, without asking the database; none while one is missing.
    virtual std::optional<Sums> knownSums(const QList<int>& fields) const = 0;

protected:
    ~RowsInDatabase() = default;
};
