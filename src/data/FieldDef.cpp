/*
 * Converts field values between their stored and shown forms, and builds column headers for grids.
 * storedFieldValue checks a value before it is written: it rejects values of the wrong type, turns
 * empty text into null and enforces text width. formatFieldValue and fieldHeaderData produce what
 * grids, exports and reports show.
 */
#include "data/FieldDef.h"

#include "data/DbError.h"
#include "data/Money.h"

#include <QDate>
#include <QVariant>

QString formatFieldValue(const QVariant& value, const FieldDef& field) {
    // An invalid or null value, meaning null, always shows as empty text, whatever the kind.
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
    // Text, and any kind outside the switch, is shown as its string conversion.
    return value.toString();
}

QVariant fieldHeaderData(const FieldDef& field, int role) {
    switch (role) {
    case Qt::DisplayRole:
        // A caption-less field shows its column name, for example "Fid".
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

namespace {
// Only these signed and unsigned integer types pass. A value of another type, such as qulonglong
// or double, is refused even when it is whole.
bool isWholeNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isOfKind(const QVariant& value, FieldKind kind) {
    switch (kind) {
    case FieldKind::Text:
        return value.typeId() == QMetaType::QString;
    case FieldKind::Integer:
        return isWholeNumber(value);
    case FieldKind::Money:
        return value.metaType() == QMetaType::fromType<Money>();
    case FieldKind::Date:
        return value.typeId() == QMetaType::QDate;
    case FieldKind::Boolean:
        return value.typeId() == QMetaType::Bool;
    }
    return false;
}

QString kindName(FieldKind kind) {
    switch (kind) {
    case FieldKind::Text:
        return QStringLiteral("文字");
    case FieldKind::Integer:
        return QStringLiteral("整数");
    case FieldKind::Money:
        return QStringLiteral("金额");
    case FieldKind::Date:
        return QStringLiteral("日期");
    case FieldKind::Boolean:
        return QStringLiteral("是/否");
    }
    return {};
}
} // namespace

// Counts Unicode code points. For example, a character outside the BMP takes two UTF-16 units but
// counts as 1 here.
int characterCount(const QString& text) {
    return int(text.toUcs4().size());
}

bool fitsFieldWidth(const QString& text, const FieldDef& field) {
    // A width of 0 or less means unlimited, which covers every non-text field.
    return field.width <= 0 || characterCount(text) <= field.width;
}

QVariant storedFieldValue(const QVariant& value, const FieldDef& field) {
    const QString label = field.caption.isEmpty() ? field.name : field.caption;
    // A missing value becomes null, except that a Boolean is stored as false.
    if (!value.isValid())
        return field.kind == FieldKind::Boolean ? QVariant(false) : QVariant();
    // The type check runs before any conversion, so for example a QString "12" given for an
    // Integer field throws rather than converting.
    if (!isOfKind(value, field.kind))
        throw DbError(QStringLiteral("“%1”应为%2，不能写入 %3 类型的值")
                          .arg(label, kindName(field.kind), QString::fromLatin1(value.metaType().name()))
                          .toStdString());
    // A QDate of the right type but not a valid date, such as a default-constructed one, is stored
    // as null.
    if (field.kind == FieldKind::Date && !value.toDate().isValid())
        return {};
    if (field.kind == FieldKind::Text) {
        const QString text = value.toString();
        // An empty box is stored as null, never as an empty text.
        if (text.isEmpty())
            return {};
        // The width check uses code points. For example, 4 Chinese characters pass a width of 4
        // even though they take more bytes.
        if (!fitsFieldWidth(text, field))
            throw DbError(
                QStringLiteral("“%1”最多 %2 个字符，不能写入 %3 个字符的“%4”")
                    .arg(label, QString::number(field.width), QString::number(characterCount(text)), text));
    }
    // Every other value of the right kind is stored unchanged.
    return value;
}
