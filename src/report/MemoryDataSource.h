// A data source held in memory: the rows of a rows file for the command line, and the
// fixtures of tests.
#pragma once

#include "data/ReportDataSource.h"

#include <QList>

class MemoryDataSource : public ReportDataSource {
public:
    MemoryDataSource() = default;
    explicit MemoryDataSource(QList<FieldDef> fields);

    void setFields(QList<FieldDef> fields) { m_fields = std::move(fields); }
    // Values in field order; missing values are null.
    void addRow(QVariantList values) { m_rows << std::move(values); }
    void setCurrentRow(int row) { m_current = row; }
    const QList<FieldDef>& fields() const { return m_fields; }

    int fieldCount() const override { return int(m_fields.size()); }
    FieldDef field(int index) const override { return m_fields.value(index); }
    int reportRowCount() override { return int(m_rows.size()); }
    QVariant reportValue(int row, int field) const override { return m_rows.value(row).value(field); }
    int reportCurrentRow() const override { return m_current; }

private:
    QList<FieldDef> m_fields;
    QList<QVariantList> m_rows;
    int m_current = -1;
};
