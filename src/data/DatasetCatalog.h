// The datasets the program works with, by name: their initial statement, the table their rows
// are written to, and their fields with captions and formats. One catalog serves every window.
#pragma once

#include "data/FieldDef.h"

#include <QList>
#include <QString>
#include <QStringList>

struct DatasetDef {
    QString name;      // "Taccount"
    QString table;     // where appended and edited rows go; empty for read-only statements
    QString keyColumn; // the hidden key ("Fkey" or "Fid"); empty for read-only statements
    QString sql;       // the initial statement
    QList<FieldDef> fields;
    // Tables a read-only statement over joins reads again after when another writer changes them.
    QStringList follows;
    // A revision or deletion writes only the row as shown: one another seat changed or deleted since
    // is refused (RevisionGuard). For statements that show columns of `table` alone.
    bool guarded = false;

    int fieldIndex(const QString& fieldName) const;
};

namespace DatasetCatalog {
// Throws std::out_of_range for a name the catalog does not know.
const DatasetDef& get(const QString& name);
QStringList names();
} // namespace DatasetCatalog
