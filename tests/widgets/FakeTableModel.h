// An in-memory table that answers what a Dataset answers (roles and field definitions), handing
// out its rows in batches like a large query when asked to.
#pragma once

#include "data/ReportDataSource.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

class FakeTableModel : public QAbstractTableModel, public ReportDataSource {
    Q_OBJECT
public:
    // batchSize 0: every row is there at once; otherwise fetchMore hands out that many at a time.
    FakeTableModel(QList<FieldDef> fields, QList<QVariantList> rows, int batchSize = 0,
                   QObject* parent = nullptr);

    int fetchMoreCalls() const { return m_fetchMoreCalls; }
    int loadedRows() const { return m_loaded; }

    // What a dataset does when a row is appended, deleted, edited or another statement is opened.
    void appendRow(const QVariantList& row);
    void removeRow(int row);
    void setValue(int row, int column, const QVariant& value);
    void replaceRows(const QList<QVariantList>& rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int fieldCount() const override { return int(m_fields.size()); }
    FieldDef field(int index) const override { return m_fields.at(index); }
    int reportRowCount() override;
    QVariant reportValue(int row, int field) const override { return m_rows.at(row).at(field); }
    int reportCurrentRow() const override { return -1; }

private:
    QList<FieldDef> m_fields;
    QList<QVariantList> m_rows;
    int m_batchSize;
    int m_loaded;
    int m_fetchMoreCalls = 0;
};

// Short hands for building rows.
QVariant money(const char* text);
QVariant date(const char* isoText);
FieldDef field(const QString& name, const QString& caption, FieldKind kind, bool formatted = false);
