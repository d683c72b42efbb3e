#include "records/ui/DescribedColumns.h"

#include "widgets/DataGrid.h"

namespace {
bool hasCellFormat(const DataGrid& grid, const QString& field) {
    for (const DataGrid::ShownColumn& shown : grid.visibleColumns())
        if (shown.column.field.compare(field, Qt::CaseInsensitive) == 0)
            return shown.column.formatted;
    return false;
}

void showSum(DataGrid& grid, const ListColumn& c) {
    switch (c.sum) {
    case ColumnSum::None:
        return;
    case ColumnSum::AsCells:
        grid.setFooterSum(c.field, hasCellFormat(grid, c.field) ? SumFormat::Display : SumFormat::Plain);
        return;
    case ColumnSum::Trimmed:
        grid.setFooterSum(c.field, SumFormat::Trimmed);
        return;
    }
}
} // namespace

void showDescribedColumns(DataGrid& grid, const QList<ListColumn>& columns) {
    QStringList fields;
    for (const ListColumn& c : columns)
        fields << c.field;
    if (!fields.isEmpty())
        grid.setColumns(fields);
    QStringList summed;
    for (const ListColumn& c : columns) {
        if (c.width > 0)
            grid.setColumnWidth(c.field, c.width);
        grid.setColumnAllowed(c.field, GridFeature::Grouping, c.grouping);
        grid.setColumnAllowed(c.field, GridFeature::Sorting, c.sorting);
        grid.setColumnAllowed(c.field, GridFeature::Filtering, c.filtering);
        showSum(grid, c);
        if (c.sum != ColumnSum::None)
            summed << c.field;
    }
    if (!summed.isEmpty())
        grid.setGroupSumFields(summed);
}
