// A revision or deletion through a guarded list (DatasetDef::guarded) is applied only to the row as
// the list showed it, so one seat never writes over what another changed meanwhile: the write's
// condition holds every value shown besides the key. When it changed nothing, a read by the key
// tells a row changed elsewhere from one deleted elsewhere.
#pragma once

#include "data/DbError.h"

#include <QVariantList>

class Database;
struct DatasetDef;

class RowChangedElsewhere : public DbError {
public:
    RowChangedElsewhere();
};

class RowDeletedElsewhere : public DbError {
public:
    RowDeletedElsewhere();
};

namespace RevisionGuard {
struct Condition {
    QString sql; // "Fkey = ? AND …"
    QVariantList params;
};
// The row by its key and, for each (column, typed value) shown, that the column still holds it,
// a null as a null.
Condition shownRow(const Database& db, const QString& keyColumn, qint64 key,
                   const QList<std::pair<QString, QVariant>>& shown);
// After a guarded write that changed nothing: throws RowDeletedElsewhere when the row is gone,
// RowChangedElsewhere when it is there with other values.
[[noreturn]] void refuse(Database& db, const DatasetDef& definition, qint64 key);
} // namespace RevisionGuard
