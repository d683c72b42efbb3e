#include "data/FieldDef.h"

#include "data/Money.h"

#include <QDate>
#include <QVariant>

QString formatFieldValue(const QVariant& value, const FieldDef& field) {
    if (!value.isValid() || value.isNull())
        return {};
    switch (field.kind) {
    case FieldKind::Money: {
        const Money m = value.value<Money>();
        return field.formatted ? m.toDisplayString() : m.toPlainString();
    }
    case FieldKind::Date:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case FieldKind::Boolean:
        return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    case FieldKind::Integer:
        return QString::number(value.toLongLong());
    case FieldKind::Text:
        break;
    }
    return value.toString();
}

QVariant fieldHeaderData(const FieldDef& field, int role) {
    switch (role) {
    case Qt::DisplayRole:
        return field.caption.isEmpty() ? field.name : field.caption;
    case DataRole::Kind:
        return int(field.kind);
    case DataRole::FieldName:
        return field.name;
    case DataRole::Formatted:
        return field.formatted;
    default:
        return {};
    }
}
