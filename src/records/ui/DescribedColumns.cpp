#include "records/ui/DescribedColumns.h"

#include "widgets/DataGrid.h"

void showDescribedColumns(DataGrid& grid, const QList<ListColumn>& columns) {
    QStringList fields;
    for (const ListColumn& c : columns)
        fields << c.field;
    if (!fields.isEmpty())
        grid.setColumns(fields);
    for (const ListColumn& c : columns) {
        if (c.width > 0)
            grid.setColumnWidth(c.field, c.width);
        grid.setColumnAllowed(c.field, GridFeature::Grouping, c.grouping);
        grid.setColumnAllowed(c.field, GridFeature::Sorting, c.sorting);
        grid.setColumnAllowed(c.field, GridFeature::Filtering, c.filtering);
    }
}
