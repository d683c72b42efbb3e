// The rows a dataset holds, kept compactly: each cell is one 64-bit word (a number, cents, a day,
// or the index of a text in its column's pool of distinct texts), so a list of a hundred
// thousand bills stays within a few tens of megabytes. Values go in and come out typed as their
// field's kind; an invalid QVariant is a null.
#pragma once

#include "data/FieldDef.h"

#include <QHash>
#include <QList>
#include <QVariant>

class RowStore {
public:
    explicit RowStore(QList<FieldKind> kinds = {});

    int size() const { return m_kinds.isEmpty() ? 0 : int(m_cells.size() / m_kinds.size()); }
    bool isEmpty() const { return m_cells.isEmpty(); }
    void clear();

    QVariant value(int row, int field) const;
    // One value per field, each of its field's kind.
    void append(const QList<QVariant>& values);
    void set(int row, const QList<QVariant>& values);
    void removeAt(int row);

private:
    struct TextPool {
        QList<QString> texts;
        QHash<QString, qint64> index;
    };
    qint64 encode(int field, const QVariant& value);

    QList<FieldKind> m_kinds;
    QList<qint64> m_cells;   // row by row
    QList<TextPool> m_pools; // by field; used by the text fields only
};
