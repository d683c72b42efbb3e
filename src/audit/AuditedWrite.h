// The writes of a list's dataset that leave their row in the audit trail: in one transaction with
// the write, what the row held before and holds after, field by field under the list's captions.
// A field the lists never show (a password hash) is named as changed, never with its value. Writes
// of a table the trail does not record (AuditTrail::tables) are plain dataset writes.
#pragma once

#include <QVariantMap>

#include <functional>

class Database;
class Dataset;
struct DatasetDef;

namespace AuditedWrite {
// As Dataset::append; returns the new row's key.
qint64 append(Dataset& records, const QVariantMap& values);
// As Dataset::edit; a revision that changes nothing leaves no row in the trail.
void edit(Dataset& records, int row, const QVariantMap& values);
// As Dataset::remove.
void remove(Dataset& records, int row);
// A row of the list's table `def` written by the caller's own statement, as an import adding or
// revising by code does: `write` runs between reading the row at `key` (0: none yet) and reading it
// at the key it returns, and the change is recorded as the list writes record theirs, in the
// caller's transaction. Returns that key.
qint64 byStatement(Database& db, const DatasetDef& def, qint64 key, const std::function<qint64()>& write);
} // namespace AuditedWrite
