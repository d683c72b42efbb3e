// A sheet held in memory for the export tests: columns and rows of typed values.
#pragma once

#include "export/SheetSource.h"

#include <QList>
#include <QVariantList>

class MemorySheet : public SheetSource {
public:
    QList<SheetColumn> columns;
    QList<QVariantList> rows;

    int columnCount() const override { return int(columns.size()); }
    SheetColumn column(int index) const override { return columns.at(index); }
    int rowCount() override { return int(rows.size()); }
    QVariant value(int row, int column) const override { return rows.at(row).value(column); }
};
