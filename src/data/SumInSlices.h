// The sums of money columns over every row of a statement read by its order, worked out a slice
// at a time so the event loop can answer in between. Each slice is a statement of its own that
// starts after the last row summed and is finished before the slice ends, so, as with the batches
// of rows, nothing of the file stays open between slices.
#pragma once

#include "data/BatchedQuery.h"
#include "data/Money.h"

#include <QList>
#include <QStringList>

#include <optional>

class Database;

class SumInSlices {
public:
    // Rows at most in one slice: a slice also ends once its time is up.
    static constexpr int SliceRows = 100000;

    // `columns` are result column names of the query's statement.
    SumInSlices(BatchedQuery query, QStringList columns, int sliceRows = SliceRows);

    // Sums one slice, or every row left when `budgetMs` is negative; true once every row is summed.
    bool sumOn(Database& db, int budgetMs);
    bool isDone() const { return m_done; }
    // By column, as given: null cells count as zero; empty where the sum left the range of Money
    // on the way, row by row in the statement's order, as a grid counting its rows finds it.
    const QList<std::optional<Money>>& sums() const { return m_totals; }

private:
    BatchedQuery m_query;
    QStringList m_columns;
    int m_sliceRows;
    QList<std::optional<Money>> m_totals;
    std::optional<QVariantList> m_after; // the order values of the last row summed
    bool m_done = false;
};
