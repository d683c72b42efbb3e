#include "audit/AuditedWrite.h"

#include "audit/AuditTrail.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Money.h"
#include "data/Statement.h"
#include "data/Transaction.h"

#include <optional>

namespace {
// A stored row: its columns in the table's order with their raw values, the key left out.
using StoredRow = QList<std::pair<QString, QVariant>>;

std::optional<StoredRow> stored(Database& db, const DatasetDef& def, qint64 key) {
    Statement st = db.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(def.table, def.keyColumn));
    st.bind(1, key);
    if (!st.step())
        return std::nullopt;
    StoredRow row;
    for (int c = 0; c < st.columnCount(); ++c)
        if (st.columnName(c) != def.keyColumn)
            row.append({st.columnName(c), st.value(c)});
    return row;
}

QVariant valueOf(const StoredRow& row, const QString& column) {
    for (const auto& [name, value] : row)
        if (name == column)
            return value;
    return {};
}

const FieldDef* fieldOf(const DatasetDef& def, const QString& column) {
    const int index = def.fieldIndex(column);
    return index < 0 ? nullptr : &def.fields[index];
}

QString shown(const QVariant& raw, const FieldDef* field) {
    if (raw.isNull())
        return QStringLiteral("");
    // Shown as the lists show them; dates are stored as they are shown.
    if (field && field->kind == FieldKind::Money)
        return formatFieldValue(QVariant::fromValue(Money::fromCents(raw.toLongLong())), *field);
    if (field && field->kind == FieldKind::Boolean)
        return formatFieldValue(raw.toLongLong() != 0, *field);
    return raw.toString();
}

// The row's key as a person finds it again: the hidden key and the row's code or name.
QString keyText(qint64 key, const StoredRow& row) {
    for (const QString& label : {QStringLiteral("Fnumb"), QStringLiteral("Fuser"), QStringLiteral("Fname")})
        if (const QVariant value = valueOf(row, label); !value.isNull())
            return QStringLiteral("%1 %2").arg(QString::number(key), value.toString());
    return QString::number(key);
}

QList<FieldChange> changesBetween(const DatasetDef& def, const std::optional<StoredRow>& before,
                                  const std::optional<StoredRow>& after) {
    QList<FieldChange> changes;
    for (const auto& [column, unused] : after ? *after : *before) {
        const QVariant old = before ? valueOf(*before, column) : QVariant();
        const QVariant now = after ? valueOf(*after, column) : QVariant();
        if (before && after ? old == now : (old.isNull() && now.isNull()))
            continue;
        const FieldDef* field = fieldOf(def, column);
        const QString caption = field && !field->caption.isEmpty() ? field->caption : column;
        if (field && !field->visible) {
            // Only that it changed: the value itself never leaves its table.
            changes << FieldChange{caption, QString(), QStringLiteral("（内容不记录）")};
            continue;
        }
        changes << FieldChange{caption, before ? shown(old, field) : QString(),
                               after ? shown(now, field) : QString()};
    }
    return changes;
}

void recordChange(Database& db, const DatasetDef& def, qint64 key, const std::optional<StoredRow>& before,
                  const std::optional<StoredRow>& after) {
    if (!before && !after)
        return;
    const QList<FieldChange> changes = changesBetween(def, before, after);
    if (before && after && changes.isEmpty())
        return;
    const QString action = !before  ? AuditActions::Insert
                           : !after ? AuditActions::Delete
                                    : AuditActions::Update;
    AuditTrail::record(db, def.table, keyText(key, after ? *after : *before), action, changes);
}

// Whether the write is one the trail records: of an audited table, and of a row the dataset
// holds (it refuses any other row itself, with nothing for the trail to read).
bool recorded(const Dataset& records, int row) {
    return AuditTrail::isAudited(records.definition().table) && row >= 0 && row < records.rowCount();
}
} // namespace

qint64 AuditedWrite::append(Dataset& records, const QVariantMap& values) {
    Database& db = records.database();
    Transaction tx(db);
    records.append(values);
    const qint64 key = db.lastInsertRowId();
    if (AuditTrail::isAudited(records.definition().table))
        recordChange(db, records.definition(), key, std::nullopt, stored(db, records.definition(), key));
    tx.commit();
    return key;
}

void AuditedWrite::edit(Dataset& records, int row, const QVariantMap& values) {
    if (!recorded(records, row))
        return records.edit(row, values);
    Database& db = records.database();
    const DatasetDef& def = records.definition();
    const qint64 key = records.rowKey(row);
    Transaction tx(db);
    const std::optional<StoredRow> before = stored(db, def, key);
    records.edit(row, values);
    recordChange(db, def, key, before, stored(db, def, key));
    tx.commit();
}

void AuditedWrite::remove(Dataset& records, int row) {
    if (!recorded(records, row))
        return records.remove(row);
    Database& db = records.database();
    const DatasetDef& def = records.definition();
    const qint64 key = records.rowKey(row);
    Transaction tx(db);
    const std::optional<StoredRow> before = stored(db, def, key);
    records.remove(row);
    recordChange(db, def, key, before, std::nullopt);
    tx.commit();
}

qint64 AuditedWrite::byStatement(Database& db, const DatasetDef& def, qint64 key,
                                 const std::function<qint64()>& write) {
    Transaction tx(db);
    const std::optional<StoredRow> before = key > 0 ? stored(db, def, key) : std::nullopt;
    const qint64 after = write();
    if (AuditTrail::isAudited(def.table))
        recordChange(db, def, after, before, stored(db, def, after));
    tx.commit();
    return after;
}
