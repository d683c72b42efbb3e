// The rows a report reads: a named dataset's fields and values and its current row.
// Dataset implements it; the report engine and its tests depend only on this.
#pragma once

#include "data/FieldDef.h"

#include <QStringList>
#include <QVariant>

class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual int fieldCount() const = 0;
    virtual FieldDef field(int index) const = 0;
    // All rows; a source that fetches in batches fetches the rest first.
    virtual int reportRowCount() = 0;
    // The typed value (see DataRole::Value); an invalid QVariant for null.
    virtual QVariant reportValue(int row, int field) const = 0;
    // The row a bank form prints; -1 when there is none.
    virtual int reportCurrentRow() const = 0;
};
