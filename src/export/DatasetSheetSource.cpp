/*
 * Picks the dataset's field indexes once, at construction, and then answers every column and value
 * query through that list, so column c of the sheet is always field m_fields[c] of the dataset.
 */
#include "export/DatasetSheetSource.h"

#include "data/ReportDataSource.h"

DatasetSheetSource::DatasetSheetSource(ReportDataSource& dataset)
    : m_dataset(dataset) {
    for (int f = 0; f < dataset.fieldCount(); ++f) {
        if (dataset.field(f).visible)
            m_fields.append(f);
    }
}

DatasetSheetSource::DatasetSheetSource(ReportDataSource& dataset, const QStringList& fieldNames)
    : m_dataset(dataset) {
    // The outer loop over the given names keeps their order; a name listed twice, or one that
    // matches several visible fields, adds a column for each match.
    for (const QString& name : fieldNames) {
        for (int f = 0; f < dataset.fieldCount(); ++f) {
            if (dataset.field(f).visible && dataset.field(f).name == name)
                m_fields.append(f);
        }
    }
}

SheetColumn DatasetSheetSource::column(int index) const {
    const FieldDef field = m_dataset.field(m_fields.at(index));
    SheetColumn column;
    column.caption = field.caption.isEmpty() ? field.name : field.caption;
    column.kind = field.kind;
    column.formatted = field.formatted;
    return column;
}

int DatasetSheetSource::rowCount() {
    return m_dataset.reportRowCount();
}

QVariant DatasetSheetSource::value(int row, int column) const {
    return m_dataset.reportValue(row, m_fields.at(column));
}
