// A table model over one SELECT with the fields of its catalog entry. It keeps a current row,
// finds rows by value, and appends, edits and deletes rows through the hidden key, each write
// going to the file at once. Large results are fetched in batches as a view scrolls, each batch a
// statement finished at once (BatchedQuery), so a list never holds the file between them.
// The rows on screen change only once a write is committed (at once outside a transaction), and
// another dataset's committed change to the same table makes it read its rows again.
#pragma once

#include "data/BatchedQuery.h"
#include "data/DatasetCatalog.h"
#include "data/ReportDataSource.h"
#include "data/RevisionGuard.h"
#include "data/RowStore.h"
#include "data/RowsInDatabase.h"
#include "data/Statement.h"
#include "data/SumInSlices.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class Database;

class Dataset : public QAbstractTableModel, public ReportDataSource, public RowsInDatabase {
    Q_OBJECT
public:
    static constexpr int BatchSize = 512;

    // Shares the database: a dataset keeps it alive, so it never outlives the object it reads
    // (once the connection is closed it throws DbError instead of reading).
    Dataset(std::shared_ptr<Database> db, const DatasetDef& definition, QObject* parent = nullptr);
    // Over a database the caller keeps alive for as long as the dataset lives.
    Dataset(Database& db, const DatasetDef& definition, QObject* parent = nullptr);
    ~Dataset() override;

    const DatasetDef& definition() const { return m_def; }
    // The file the rows come from, for the checks a window makes against other tables.
    Database& database() const { return *m_db; }
    QString name() const { return m_def.name; }

    // Replaces the statement (closing the dataset first); values bind to its "?" in order.
    void setStatement(const QString& sql, const QVariantList& params = {});
    QString statement() const { return m_sql; }

    void open();
    void close();
    // Reads the rows again, keeping the current row on the same record where it still shows.
    void refresh();
    bool isOpen() const { return m_open; }
    // True when an open dataset holds no row (a closed one is empty too).
    bool isEmpty() const { return m_rows.isEmpty(); }
    void fetchAll();

    int fieldIndex(const QString& fieldName) const { return m_def.fieldIndex(fieldName); }
    // The typed value of a field; an invalid QVariant for null. Throws for an unknown field or row.
    QVariant value(int row, const QString& fieldName) const;
    QVariant currentValue(const QString& fieldName) const;
    qint64 rowKey(int row) const { return m_keys.at(row); }

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    // Makes the first row whose field equals the value (exactly) the current row.
    bool locate(const QString& fieldName, const QVariant& value);

    // Writes a new row to the table; once committed it shows as the last row and becomes current.
    // Fields not given stay null (booleans false); an empty text is written as null. Each value
    // must be of its field's kind (QString, whole number, Money, QDate, bool) and a text within
    // its field's width, or a DbError names the field and nothing is written.
    void append(const QVariantMap& values);
    // Writes the given fields of a row; the others are left as they are.
    void edit(int row, const QVariantMap& values);
    void remove(int row);

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // ReportDataSource
    int fieldCount() const override { return int(m_def.fields.size()); }
    FieldDef field(int index) const override { return m_def.fields.at(index); }
    int reportRowCount() override;
    QVariant reportValue(int row, int fieldIndex) const override;
    int reportCurrentRow() const override { return m_current; }

    // RowsInDatabase: a statement read by its order (the one kind that reads in batches) is summed
    // in the file by that order, so a list of the whole book needs none of its rows for its footer;
    // asked without waiting, a slice at a time on the event loop. The sums are kept until the rows
    // change: another statement, a refresh or a write shown.
    bool answersInDatabase() const override { return m_open && m_batches.has_value(); }
    Sums sumsInDatabase(const QList<int>& fields) override;
    void requestSums(const QList<int>& fields, std::function<void()> known) override;
    std::optional<Sums> knownSums(const QList<int>& fields) const override;

signals:
    void currentRowChanged(int row);
    // The rows were read again because another writer changed a table this dataset shows.
    void readAgain();

private:
    int requireField(const QString& fieldName) const;
    void requireWritable() const;
    // Where a statement's columns go: the field of each result column (-1: none) and the key's column.
    struct ColumnMap {
        QList<int> toField;
        int key = -1;
    };
    ColumnMap mapColumns(const Statement& st) const;
    void readRow(const Statement& st, const ColumnMap& map, QList<QVariant>& values, qint64& key) const;
    // Reads up to `count` more rows to show (every remaining one when negative).
    void fetchBatch(int count);
    void requireRow(int row) const;
    // The columns and stored values of a write, each checked against its field.
    std::pair<QStringList, QVariantList> storedValues(const QVariantMap& values) const;
    // The condition of a revision or deletion of the row: its key, and on a guarded list every value
    // shown as well.
    RevisionGuard::Condition writtenRow(int row) const;
    // Throws when the write changed nothing (the row gone, or on a guarded list changed, elsewhere).
    void requireChanged(qint64 key) const;
    // What a committed write does to the rows on screen.
    void showAppended(qint64 key);
    void showEdited(qint64 key);
    void showRemoved(qint64 key);
    void readBack(int row);
    void tableChangedElsewhere(const QString& table, const void* origin);
    QVariant toTyped(const QVariant& raw, FieldKind kind) const;
    // The fields not summed yet, each once.
    QList<int> unknownSums(const QList<int>& fields) const;
    // A sum over the columns of those fields the statement shows, and those fields; a field it
    // leaves out is known at once to sum to zero.
    std::pair<SumInSlices, QList<int>> startSum(const QList<int>& fields);
    void keepSums(const QList<int>& fields, const SumInSlices& sum);
    void sumNextSlice();
    // Drops the sums and stops the one under way: the rows they were for changed.
    void forgetSums();

    std::shared_ptr<Database> m_db;
    DatasetDef m_def;
    QString m_sql;
    QVariantList m_params;
    bool m_open = false;
    std::optional<BatchedQuery> m_batches; // none: the statement was read whole when opened
    std::optional<QVariantList> m_after;   // the order values of the last row read
    bool m_more = false;                   // rows may remain to be read
    ColumnMap m_columns;                   // of the open statement
    QStringList m_columnNames;             // of the open statement
    Sums m_sums;                           // by field, over every row of the open statement
    // The sum worked out on the event loop, its fields, who waits for it, and which request it is.
    std::optional<SumInSlices> m_summing;
    QList<int> m_summingFields; // the fields asked for that the statement shows
    std::function<void()> m_whenSummed;
    quint64 m_sumRequest = 0;
    RowStore m_rows;
    QList<qint64> m_keys;
    // Keys on screen: a row a later batch meets again after a write moved it is not shown twice.
    QSet<qint64> m_shownKeys;
    int m_current = -1;
    int m_listener = 0;
    bool m_refreshQueued = false;
};
