// A grid's rows as a sheet: every row the grid holds in display order (filters applied, groups
// expanded, current sort) with its visible columns' captions and widths, read from its model.
#pragma once

#include "export/SheetSource.h"
#include "widgets/DataGrid.h"

class GridSheetSource : public SheetSource {
public:
    // Takes the grid's rows and columns as they are now, fetching every row of its model.
    explicit GridSheetSource(DataGrid& grid);

    int columnCount() const override { return int(m_columns.size()); }
    SheetColumn column(int index) const override;
    int rowCount() override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override;

private:
    const QAbstractItemModel* m_model;
    QList<DataGrid::ShownColumn> m_columns;
    QList<int> m_rows; // source rows in display order
};
