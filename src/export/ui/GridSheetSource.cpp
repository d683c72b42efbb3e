#include "export/ui/GridSheetSource.h"

GridSheetSource::GridSheetSource(DataGrid& grid)
    : m_model(grid.model()) {
    if (!m_model)
        return;
    m_columns = grid.visibleColumns();
    m_rows = grid.sourceRowsInDisplayOrder();
}

SheetColumn GridSheetSource::column(int index) const {
    const DataGrid::ShownColumn& shown = m_columns.at(index);
    SheetColumn column;
    column.caption = shown.column.caption;
    column.kind = shown.column.kind;
    column.formatted = shown.column.formatted;
    column.widthPixels = shown.width;
    return column;
}

QVariant GridSheetSource::value(int row, int column) const {
    return cellValue(*m_model, m_rows.at(row), m_columns.at(column).column);
}
