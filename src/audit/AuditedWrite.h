// The writes of a list's dataset that leave their row in the audit trail: in one transaction with
// the write, what the row held before and holds after, field by field under the list's captions.
// A field the lists never show (a password hash) is named as changed, never with its value. Writes
// of a table the trail does not record (AuditTrail::tables) are plain dataset writes.
#pragma once

#include <QVariantMap>

class Dataset;

namespace AuditedWrite {
// As Dataset::append; returns the new row's key.
qint64 append(Dataset& records, const QVariantMap& values);
// As Dataset::edit; a revision that changes nothing leaves no row in the trail.
void edit(Dataset& records, int row, const QVariantMap& values);
// As Dataset::remove.
void remove(Dataset& records, int row);
} // namespace AuditedWrite
