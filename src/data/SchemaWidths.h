// The widths of the text columns as the schema description declares them, so a column's width
// lives in one place, read by the field catalog and through it by every entry box.
#pragma once

#include <QString>

namespace SchemaWidths {
// The most characters the column holds: its length CHECK, or for a column limited to a set of
// values the longest of them; 0 for a column that is not such a text or not in the schema.
int of(const QString& table, const QString& column);
} // namespace SchemaWidths
