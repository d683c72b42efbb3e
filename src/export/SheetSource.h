// The rows an export writes: column captions, kinds and widths, and typed values read in place,
// so a grid or a dataset of 100,000 rows is exported without being copied.
#pragma once

#include "data/FieldDef.h"

#include <QString>
#include <QVariant>

struct SheetColumn {
    QString caption;
    FieldKind kind = FieldKind::Text;
    bool formatted = false; // money shown in the display format "#,###,###,###,###,##0.00"
    int widthPixels = 0;    // 0 leaves the spreadsheet's default width
};

class SheetSource {
public:
    virtual ~SheetSource() = default;
    virtual int columnCount() const = 0;
    virtual SheetColumn column(int index) const = 0;
    // All rows; a source that fetches in batches fetches the rest first.
    virtual int rowCount() = 0;
    // The typed value as DataRole::Value gives it: QString, qint64, Money, QDate or bool;
    // an invalid QVariant for null.
    virtual QVariant value(int row, int column) const = 0;
};
