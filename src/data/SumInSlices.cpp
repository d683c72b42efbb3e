#include "data/SumInSlices.h"

#include "data/Statement.h"

#include <QElapsedTimer>

#include <utility>

SumInSlices::SumInSlices(BatchedQuery query, QStringList columns, int sliceRows)
    : m_query(std::move(query))
    , m_columns(std::move(columns))
    , m_sliceRows(sliceRows)
    , m_totals(m_columns.size(), Money()) {}

bool SumInSlices::sumOn(Database& db, int budgetMs) {
    if (m_done)
        return true;
    QElapsedTimer timer;
    timer.start();
    const int limit = budgetMs < 0 ? -1 : m_sliceRows;
    Statement st = m_query.prepareColumns(db, m_after, limit, m_columns);
    const int first = m_query.orderColumnCount();
    int read = 0;
    qint64 firstRowMs = -1;
    while (st.step()) {
        ++read;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (!m_totals[i] || st.isNull(first + i))
                continue;
            try {
                *m_totals[i] += Money::fromCents(st.integer(first + i));
            } catch (const MoneyOverflow&) {
                m_totals[i].reset();
            }
        }
        if (budgetMs < 0)
            continue;
        if (firstRowMs < 0)
            firstRowMs = timer.elapsed();
        // A statement the engine must sort before its first row sorts again for every slice: when
        // the first row alone took the whole budget, the slice goes on long enough for the sorting
        // to stay a small part of the whole. A first row slowed only by a busy machine does not
        // lengthen the slice.
        const qint64 sliceMs = firstRowMs > budgetMs ? 4 * firstRowMs : budgetMs;
        if (read == limit || timer.elapsed() >= sliceMs) {
            // More rows may follow: the next slice starts after this one.
            m_after = m_query.orderValuesLeading(st);
            return false;
        }
    }
    m_done = true;
    return true;
}
