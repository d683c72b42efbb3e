#include "widgets/grid/GridColumn.h"

#include "data/ReportDataSource.h"

#include <QAbstractItemModel>

FieldDef GridColumn::fieldDef() const {
    FieldDef def;
    def.name = field;
    def.caption = caption;
    def.kind = kind;
    def.formatted = formatted;
    return def;
}

static GridColumn columnAt(const QAbstractItemModel& source, int section) {
    GridColumn column;
    column.sourceColumn = section;
    column.field = source.headerData(section, Qt::Horizontal, DataRole::FieldName).toString();
    column.caption = source.headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    const int kind = source.headerData(section, Qt::Horizontal, DataRole::Kind).toInt();
    if (kind >= int(FieldKind::Text) && kind <= int(FieldKind::Boolean))
        column.kind = FieldKind(kind);
    column.formatted = source.headerData(section, Qt::Horizontal, DataRole::Formatted).toBool();
    return column;
}

static bool isShown(const QAbstractItemModel& source, int section) {
    // The header roles do not say which fields are hidden; the dataset's field definitions do.
    const auto* fields = dynamic_cast<const ReportDataSource*>(&source);
    return !fields || section >= fields->fieldCount() || fields->field(section).visible;
}

QList<GridColumn> readGridColumns(const QAbstractItemModel& source, const QStringList& chosen) {
    QList<GridColumn> all;
    for (int section = 0; section < source.columnCount(); ++section) {
        if (isShown(source, section))
            all.append(columnAt(source, section));
    }
    if (chosen.isEmpty())
        return all;
    QList<GridColumn> picked;
    for (const QString& name : chosen) {
        for (const GridColumn& column : all) {
            if (column.field.compare(name, Qt::CaseInsensitive) == 0) {
                if (!picked.contains(column))
                    picked.append(column);
                break;
            }
        }
    }
    return picked;
}

QVariant cellValue(const QAbstractItemModel& source, int row, const GridColumn& column) {
    return source.index(row, column.sourceColumn).data(DataRole::Value);
}

QString cellText(const QAbstractItemModel& source, int row, const GridColumn& column) {
    return formatFieldValue(cellValue(source, row, column), column.fieldDef());
}
