// The rows of a dataset as a sheet: its shown fields with their captions, values read in place
// from the dataset (or any ReportDataSource), never copied. Hidden fields are never exported.
#pragma once

#include "export/SheetSource.h"

#include <QList>
#include <QStringList>

class ReportDataSource;

class DatasetSheetSource : public SheetSource {
public:
    explicit DatasetSheetSource(ReportDataSource& dataset);
    // Only the named fields, in the order given (a window's grid columns); unknown names are skipped.
    DatasetSheetSource(ReportDataSource& dataset, const QStringList& fieldNames);

    int columnCount() const override { return int(m_fields.size()); }
    // The caption, or the field's name where the catalog gives it none (a key such as "Fid").
    SheetColumn column(int index) const override;
    int rowCount() override;
    QVariant value(int row, int column) const override;

private:
    ReportDataSource& m_dataset;
    QList<int> m_fields; // the dataset's field indexes of the exported columns
};
