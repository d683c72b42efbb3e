/*
 * Keeps every row in m_rows but shows views only the first m_loaded of them. fetchMore raises
 * m_loaded one batch at a time, and the edit methods notify views the way a live dataset would.
 * The report interface reads any stored row directly, and reportRowCount first drains the
 * remaining batches so its count covers them all. The free helpers build Money, date and FieldDef
 * values for test rows.
 */
#include "FakeTableModel.h"

#include "data/Money.h"

#include <QDate>

FakeTableModel::FakeTableModel(QList<FieldDef> fields, QList<QVariantList> rows, int batchSize,
                               QObject* parent)
    : QAbstractTableModel(parent)
    , m_fields(std::move(fields))
    , m_rows(std::move(rows))
    , m_batchSize(batchSize)
    , m_loaded(batchSize > 0 ? 0 : int(m_rows.size())) {}

void FakeTableModel::appendRow(const QVariantList& row) {
    // Inserts right after the loaded rows rather than at the end of m_rows, so rows not yet
    // fetched stay hidden and the view's row count grows by exactly one.
    const int at = m_loaded;
    beginInsertRows({}, at, at);
    m_rows.insert(at, row);
    ++m_loaded;
    endInsertRows();
}

void FakeTableModel::removeRow(int row) {
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    // The loaded count drops with every removal, so row must lie below m_loaded.
    --m_loaded;
    endRemoveRows();
}

void FakeTableModel::setValue(int row, int column, const QVariant& value) {
    m_rows[row][column] = value;
    emit dataChanged(index(row, column), index(row, column));
}

void FakeTableModel::replaceRows(const QList<QVariantList>& rows) {
    beginResetModel();
    m_rows = rows;
    // A reset starts batching over, as a reopened statement would.
    m_loaded = m_batchSize > 0 ? 0 : int(m_rows.size());
    endResetModel();
}

int FakeTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_loaded;
}

int FakeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant FakeTableModel::data(const QModelIndex& index, int role) const {
    // Rows held in m_rows but not yet fetched read as empty.
    if (!index.isValid() || index.row() >= m_loaded)
        return {};
    const QVariant& value = m_rows[index.row()][index.column()];
    if (role == DataRole::Value)
        return value;
    if (role == Qt::DisplayRole)
        return formatFieldValue(value, m_fields[index.column()]);
    return {};
}

QVariant FakeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_fields.size())
        return {};
    return fieldHeaderData(m_fields[section], role);
}

bool FakeTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_loaded < m_rows.size();
}

void FakeTableModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    ++m_fetchMoreCalls;
    // Example: 130 rows, a batch of 50 and 100 loaded gives last = min(150, 130) - 1 = 129, so the
    // final fetch inserts rows 100 to 129.
    const int last = int(qMin<qsizetype>(m_loaded + m_batchSize, m_rows.size())) - 1;
    beginInsertRows({}, m_loaded, last);
    m_loaded = last + 1;
    endInsertRows();
}

int FakeTableModel::reportRowCount() {
    // Each batch is announced to attached views as it loads, before the count is returned.
    while (canFetchMore({}))
        fetchMore({});
    return m_loaded;
}

QVariant money(const char* text) {
    // The parse result is dereferenced directly, so text must be a valid amount.
    return QVariant::fromValue(*Money::parse(QString::fromUtf8(text)));
}

QVariant date(const char* isoText) {
    return QDate::fromString(QString::fromLatin1(isoText), Qt::ISODate);
}

FieldDef field(const QString& name, const QString& caption, FieldKind kind, bool formatted) {
    FieldDef f;
    f.name = name;
    f.caption = caption;
    f.kind = kind;
    f.formatted = formatted;
    return f;
}
