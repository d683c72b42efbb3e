// What a list model whose rows come from the database can work out there, over every row of its
// statement, instead of from the rows it has read so far: a grid asks its source through this and
// counts the rows itself for any other model.
#pragma once

#include "data/Money.h"

#include <QHash>
#include <QList>

#include <optional>

class RowsInDatabase {
public:
    // Whether the database can answer for the rows the model shows now.
    virtual bool answersInDatabase() const = 0;
    // The sum of each money field (by field index) over every row of the statement, null cells
    // counting as zero; an empty sum where it leaves the range of Money.
    virtual QHash<int, std::optional<Money>> sumsInDatabase(const QList<int>& fields) = 0;
    // The sums already worked out, without asking the database; none while one is missing.
    virtual std::optional<QHash<int, std::optional<Money>>> knownSums(const QList<int>& fields) const = 0;

protected:
    ~RowsInDatabase() = default;
};
