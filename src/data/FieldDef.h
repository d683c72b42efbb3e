// What a dataset knows of each of its fields: name, caption, kind, width and display format.
// Grids, exports and the report engine read values and headers through the roles below.
#pragma once

#include <QString>
#include <Qt>

enum class FieldKind { Text, Integer, Money, Date, Boolean };

struct FieldDef {
    QString name;
    QString caption;
    FieldKind kind = FieldKind::Text;
    int width = 0;          // maximum length of a text field; 0 when not a text
    bool formatted = false; // money shown in the display format "#,###,###,###,###,##0.00"
    bool visible = true;    // false for fields a grid never shows (a password hash)
};

namespace DataRole {
enum : int {
    // data(): the typed value: QString, qint64, Money, QDate or bool; an invalid QVariant for null.
    Value = Qt::UserRole + 1,
    // headerData(): int(FieldKind) of the column.
    Kind,
    // headerData(): the field's column name ("Fnumb").
    FieldName,
    // headerData(): true when the money column uses the display format.
    Formatted,
};
}

// headerData() of a field's column for the roles above; the caption, or the name when it has none.
QVariant fieldHeaderData(const FieldDef& field, int role);

// The value written to the file for a value given for the field: an empty text becomes null and
// a boolean left out false. Throws DbError, naming the field's caption, when the value is not of
// the field's kind (QString, whole number, Money, QDate, bool) or a text is longer than its width.
QVariant storedFieldValue(const QVariant& value, const FieldDef& field);

// The number of characters of a text as the file counts them (not UTF-16 units).
int characterCount(const QString& text);
// Whether a text fits the field's width; a field without a width takes any text.
bool fitsFieldWidth(const QString& text, const FieldDef& field);

// The text a grid, an export or a report shows for a value of the field.
QString formatFieldValue(const QVariant& value, const FieldDef& field);
