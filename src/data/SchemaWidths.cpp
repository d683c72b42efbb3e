/*
 * Finds the column in the schema description and returns its declared width, or for a choice
 * column its longest value's length; unknown columns give 0.
 */
#include "data/SchemaWidths.h"

#include "data/SchemaModel.h"

using namespace SchemaModel;

int SchemaWidths::of(const QString& table, const QString& column) {
    const Table* t = SchemaModel::table(table);
    const Column* c = t ? t->column(column) : nullptr;
    if (!c)
        return 0;
    switch (c->kind) {
    case Kind::Text:
    case Kind::Fixed:
    case Kind::Digits:
        return c->width;
    case Kind::Choice: {
        int longest = 0;
        for (const QString& v : c->values)
            longest = qMax(longest, int(v.toUcs4().size()));
        return longest;
    }
    default:
        return 0;
    }
}
