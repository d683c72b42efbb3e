#include "data/Dataset.h"

#include "data/Database.h"
#include "data/Money.h"

#include <QDate>

#include <stdexcept>

Dataset::Dataset(Database& db, const DatasetDef& definition, QObject* parent)
    : QAbstractTableModel(parent)
    , m_db(db)
    , m_def(definition)
    , m_sql(definition.sql) {}

void Dataset::setStatement(const QString& sql, const QVariantList& params) {
    close();
    m_sql = sql;
    m_params = params;
}

void Dataset::open() {
    close();
    Statement st = m_db.prepare(m_sql);
    st.bindAll(m_params);
    m_columns = mapColumns(st);
    beginResetModel();
    m_cursor.emplace(std::move(st));
    m_open = true;
    endResetModel();
    fetchBatch(BatchSize);
    setCurrentRow(m_rows.isEmpty() ? -1 : 0);
}

void Dataset::close() {
    if (!m_open)
        return;
    beginResetModel();
    m_cursor.reset();
    m_rows.clear();
    m_keys.clear();
    m_open = false;
    endResetModel();
    setCurrentRow(-1);
}

Dataset::ColumnMap Dataset::mapColumns(const Statement& st) const {
    ColumnMap map;
    for (int c = 0; c < st.columnCount(); ++c) {
        const QString name = st.columnName(c);
        map.toField << m_def.fieldIndex(name);
        if (!m_def.keyColumn.isEmpty() && name.compare(m_def.keyColumn, Qt::CaseInsensitive) == 0)
            map.key = c;
    }
    return map;
}

QVariant Dataset::toTyped(const QVariant& raw, FieldKind kind) const {
    if (!raw.isValid())
        return {};
    switch (kind) {
    case FieldKind::Money:
        return QVariant::fromValue(Money::fromCents(raw.toLongLong()));
    case FieldKind::Date:
        return QDate::fromString(raw.toString(), Qt::ISODate);
    case FieldKind::Boolean:
        return raw.toLongLong() != 0;
    case FieldKind::Integer:
        return raw.toLongLong();
    case FieldKind::Text:
        break;
    }
    return raw.toString();
}

QVariant Dataset::toStored(const QVariant& value) {
    // An empty box is stored as null, never as an empty text.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return {};
    return value;
}

void Dataset::readRow(const Statement& st, const ColumnMap& map, QList<QVariant>& values, qint64& key) const {
    values = QList<QVariant>(m_def.fields.size());
    for (int c = 0; c < map.toField.size(); ++c) {
        const int f = map.toField[c];
        if (f >= 0)
            values[f] = toTyped(st.value(c), m_def.fields[f].kind);
    }
    key = map.key >= 0 ? st.integer(map.key) : -1;
}

void Dataset::fetchBatch(int count) {
    if (!m_cursor)
        return;
    QList<QList<QVariant>> rows;
    QList<qint64> keys;
    bool exhausted = false;
    while (rows.size() < count) {
        if (!m_cursor->step()) {
            exhausted = true;
            break;
        }
        QList<QVariant> values;
        qint64 key = -1;
        readRow(*m_cursor, m_columns, values, key);
        rows << values;
        keys << key;
    }
    if (exhausted)
        m_cursor.reset();
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows << rows;
    m_keys << keys;
    endInsertRows();
}

void Dataset::fetchAll() {
    while (m_cursor)
        fetchBatch(BatchSize * 8);
}

int Dataset::requireField(const QString& fieldName) const {
    const int f = m_def.fieldIndex(fieldName);
    if (f < 0)
        throw std::invalid_argument(
            QStringLiteral("数据集 %1 没有字段 %2").arg(m_def.name, fieldName).toStdString());
    return f;
}

void Dataset::requireWritable() const {
    if (m_def.table.isEmpty() || m_columns.key < 0 || !m_open)
        throw std::logic_error(QStringLiteral("数据集 %1 不能写入").arg(m_def.name).toStdString());
}

QVariant Dataset::value(int row, const QString& fieldName) const {
    return m_rows.at(row).at(requireField(fieldName));
}

QVariant Dataset::currentValue(const QString& fieldName) const {
    if (m_current < 0)
        return {};
    return value(m_current, fieldName);
}

void Dataset::setCurrentRow(int row) {
    if (row < -1 || row >= m_rows.size())
        row = m_rows.isEmpty() ? -1 : int(m_rows.size()) - 1;
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

bool Dataset::locate(const QString& fieldName, const QVariant& value) {
    const int f = requireField(fieldName);
    for (int row = 0;; ++row) {
        if (row == m_rows.size()) {
            if (!m_cursor)
                return false;
            fetchBatch(BatchSize * 8);
            if (row == m_rows.size())
                return false;
        }
        const QVariant& v = m_rows[row][f];
        if (v.isValid() == value.isValid() && (!v.isValid() || v == value)) {
            setCurrentRow(row);
            return true;
        }
    }
}

void Dataset::append(const QVariantMap& values) {
    requireWritable();
    fetchAll();
    QStringList columns;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int f = requireField(it.key());
        if (m_def.fields[f].name == m_def.keyColumn)
            continue;
        columns << m_def.fields[f].name;
        params << toStored(it.value());
    }
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_def.table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(m_def.table, columns.join(u','),
                                       QStringList(columns.size(), QStringLiteral("?")).join(u','));
    m_db.prepare(sql).bindAll(params).run();
    const qint64 key = m_db.lastInsertRowId();

    beginInsertRows({}, int(m_rows.size()), int(m_rows.size()));
    m_rows << QList<QVariant>(m_def.fields.size());
    m_keys << key;
    endInsertRows();
    reloadRow(int(m_rows.size()) - 1);
    setCurrentRow(int(m_rows.size()) - 1);
}

void Dataset::edit(int row, const QVariantMap& values) {
    requireWritable();
    if (row < 0 || row >= m_rows.size())
        throw std::out_of_range("no such row");
    QStringList assignments;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int f = requireField(it.key());
        if (m_def.fields[f].name == m_def.keyColumn)
            continue;
        assignments << m_def.fields[f].name + QStringLiteral(" = ?");
        params << toStored(it.value());
    }
    if (assignments.isEmpty())
        return;
    params << m_keys[row];
    m_db.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                     .arg(m_def.table, assignments.join(u','), m_def.keyColumn))
        .bindAll(params)
        .run();
    requireChanged();
    reloadRow(row);
}

void Dataset::remove(int row) {
    requireWritable();
    if (row < 0 || row >= m_rows.size())
        throw std::out_of_range("no such row");
    m_db.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(m_def.table, m_def.keyColumn))
        .bind(1, m_keys[row])
        .run();
    requireChanged();
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    m_keys.removeAt(row);
    endRemoveRows();
    // The row under the cursor is another one now, even when its index is the same.
    m_current = m_rows.isEmpty() ? -1 : qMin(row, int(m_rows.size()) - 1);
    emit currentRowChanged(m_current);
}

void Dataset::requireChanged() const {
    // Another window may have deleted the row meanwhile; saying nothing would report success.
    if (m_db.changes() == 0)
        throw DbError(QStringLiteral("记录已不存在（可能已被其他窗口删除），请重新打开列表").toStdString());
}

void Dataset::reloadRow(int row) {
    // Read the row back as the file holds it, with the defaults and values the engine gave it.
    Statement st =
        m_db.prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_def.table, m_def.keyColumn));
    st.bind(1, m_keys[row]);
    if (!st.step())
        return;
    qint64 key = -1;
    readRow(st, mapColumns(st), m_rows[row], key);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int Dataset::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int Dataset::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_def.fields.size());
}

QVariant Dataset::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const FieldDef& f = m_def.fields[index.column()];
    const QVariant& v = m_rows[index.row()][index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return f.kind == FieldKind::Boolean ? QVariant() : QVariant(formatFieldValue(v, f));
    case Qt::CheckStateRole:
        if (f.kind == FieldKind::Boolean)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        if (f.kind == FieldKind::Money || f.kind == FieldKind::Integer)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (f.kind == FieldKind::Boolean)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case DataRole::Value:
        return v;
    default:
        return {};
    }
}

QVariant Dataset::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_def.fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return fieldHeaderData(m_def.fields[section], role);
}

bool Dataset::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_cursor.has_value();
}

void Dataset::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid())
        fetchBatch(BatchSize);
}

int Dataset::reportRowCount() {
    fetchAll();
    return int(m_rows.size());
}

QVariant Dataset::reportValue(int row, int fieldIndex) const {
    return m_rows.at(row).at(fieldIndex);
}
