// A column a DataGrid shows: the source column behind it and what its header roles say about it.
// Grouping, sums, filters and the export all read cells through these helpers, so they agree.
#pragma once

#include "data/FieldDef.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;

struct GridColumn {
    int sourceColumn = -1;
    QString field;
    QString caption;
    FieldKind kind = FieldKind::Text;
    bool formatted = false; // money in the display format

    bool isMoney() const { return kind == FieldKind::Money; }
    FieldDef fieldDef() const;
    friend bool operator==(const GridColumn&, const GridColumn&) = default;
};

// The columns of the source in the order of `chosen` (field names), or in source order when
// `chosen` is empty. Unknown names are left out, and so are hidden fields (FieldDef::visible
// false, e.g. a password hash) of a source that is also a ReportDataSource, as a Dataset is.
QList<GridColumn> readGridColumns(const QAbstractItemModel& source, const QStringList& chosen);

// The typed value of a cell: QString, qint64, Money, QDate or bool; invalid for null.
QVariant cellValue(const QAbstractItemModel& source, int row, const GridColumn& column);
// The text the grid shows for a cell; empty for null.
QString cellText(const QAbstractItemModel& source, int row, const GridColumn& column);
