// A SELECT read in batches by its order: each batch is a statement of its own that starts after
// the last row read and is finished before the batch is handed on, so no read of the file stays
// open while the program waits for the user (another program's write and the log's checkpoint go
// through). The order is the statement's trailing ORDER BY of plain columns, made total by the
// hidden key.
#pragma once

#include <QStringList>
#include <QVariantList>

#include <optional>

class Database;
class Statement;

class BatchedQuery {
public:
    // `columns` are the result's column names. Not pageable when the statement has no key column
    // among them, or an order that is not a list of result columns (an expression, a clause after
    // it, a column of a join named twice).
    BatchedQuery(const QString& sql, const QVariantList& params, const QString& keyColumn,
                 const QStringList& columns);

    bool isPageable() const { return m_pageable; }
    // The statement of the next batch: rows after `after` (the order values of the last row read;
    // none for the first batch), at most `limit` of them, every one when `limit` is negative.
    Statement prepare(Database& db, const std::optional<QVariantList>& after, int limit) const;
    // The order values of the row `st` stands on, for the next batch to start after.
    QVariantList orderValues(const Statement& st) const;
    // The same batch with only the order's columns and then `columns` (result column names), for
    // a reader that needs few of them; orderValuesLeading reads its order values.
    Statement prepareColumns(Database& db, const std::optional<QVariantList>& after, int limit,
                             const QStringList& columns) const;
    QVariantList orderValuesLeading(const Statement& st) const;
    int orderColumnCount() const { return int(m_order.size()); }

private:
    QString afterCondition(const QVariantList& after, QVariantList& values) const;
    Statement prepareSelecting(Database& db, const QString& selected,
                               const std::optional<QVariantList>& after, int limit) const;

    QString m_query; // without its ORDER BY
    QVariantList m_params;
    QStringList m_order; // result column names, the key last
    QList<bool> m_descending;
    QList<int> m_resultColumn;
    bool m_pageable = false;
};
