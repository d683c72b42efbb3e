/*
 * Presents the rows of one SELECT as a Qt table model, typed by the fields of its catalog entry.
 * Opening prepares the statement for its columns, decides whether it can be paged by its order
 * (BatchedQuery), and loads the first batch. Later batches come through fetchBatch, which keeps
 * each row's key and skips keys already shown. Writes are prepared with this dataset as their
 * origin and change the rows on screen only in afterCommit callbacks. Changes from other origins
 * queue a refresh. Column sums come from SumInSlices, at once or a slice at a time, and any change
 * to the rows drops them.
 */
#include "data/Dataset.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Money.h"
#include "data/RevisionGuard.h"

#include <QDate>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {
// Each field's kind in definition order, for the row store.
QList<FieldKind> kindsOf(const DatasetDef& definition) {
    QList<FieldKind> kinds;
    for (const FieldDef& f : definition.fields)
        kinds << f.kind;
    return kinds;
}
} // namespace

// The aliasing shared_ptr has no owner, so nothing is deleted with the dataset and the caller must
// keep the database alive.
Dataset::Dataset(Database& db, const DatasetDef& definition, QObject* parent)
    : Dataset(std::shared_ptr<Database>(std::shared_ptr<Database>(), &db), definition, parent) {}

Dataset::Dataset(std::shared_ptr<Database> db, const DatasetDef& definition, QObject* parent)
    : QAbstractTableModel(parent)
    , m_db(std::move(db))
    , m_def(definition)
    , m_sql(definition.sql)
    , m_rows(kindsOf(definition)) {
    // Only a dataset tied to a table or following others listens; otherwise m_listener stays 0 and
    // the destructor skips stopListening.
    if (!m_def.table.isEmpty() || !m_def.follows.isEmpty())
        m_listener = m_db->listenForChanges(
            [this](const QString& table, const void* origin) { tableChangedElsewhere(table, origin); });
}

Dataset::~Dataset() {
    if (m_listener)
        m_db->stopListening(m_listener);
}

void Dataset::setStatement(const QString& sql, const QVariantList& params) {
    // Closing first keeps rows of the old statement from showing under the new one; the new
    // statement is read at the next open.
    close();
    m_sql = sql;
    m_params = params;
}

void Dataset::open() {
    close();
    QStringList names;
    {
        // Prepared for its columns only: a statement never stepped reads nothing of the file.
        const Statement st = m_db->prepare(m_sql);
        m_columns = mapColumns(st);
        for (int c = 0; c < st.columnCount(); ++c)
            names << st.columnName(c);
    }
    m_columnNames = names;
    BatchedQuery batches(m_sql, m_params, m_def.keyColumn, names);
    // When the statement cannot be paged, m_batches stays empty and the first fetch below reads it
    // whole.
    if (batches.isPageable())
        m_batches.emplace(std::move(batches));
    beginResetModel();
    m_open = true;
    // m_more is set before the first fetch, because fetchBatch reads nothing while it is false.
    m_more = true;
    endResetModel();
    // A statement that cannot be read by its order is read whole, so it is not left open either.
    fetchBatch(m_batches ? BatchSize : -1);
    // Whether a batch or the whole statement was read, the first row becomes current, or -1 when
    // there is none.
    setCurrentRow(m_rows.isEmpty() ? -1 : 0);
}

void Dataset::close() {
    if (!m_open)
        return;
    beginResetModel();
    m_batches.reset();
    m_after.reset();
    m_more = false;
    m_rows.clear();
    m_keys.clear();
    m_shownKeys.clear();
    forgetSums();
    m_open = false;
    // The cursor goes with the rows, so whoever hears of the reset never reads a row that is gone.
    const bool hadCurrent = m_current >= 0;
    m_current = -1;
    endResetModel();
    if (hadCurrent)
        emit currentRowChanged(-1);
}

void Dataset::refresh() {
    m_refreshQueued = false;
    if (!m_open)
        return;
    // The key and index are taken before open() clears the rows they come from.
    const qint64 key = m_current >= 0 ? m_keys[m_current] : -1;
    const int row = m_current;
    open();
    if (key < 0)
        return;
    // Loaded rows are searched first; past their end, 4096 more are read at a time until the key
    // turns up or nothing more comes.
    for (int r = 0;; ++r) {
        if (r == m_rows.size()) {
            if (!m_more)
                break;
            fetchBatch(BatchSize * 8);
            if (r == m_rows.size())
                break;
        }
        if (m_keys[r] == key) {
            setCurrentRow(r);
            return;
        }
    }
    // The record is gone: stay near where the cursor was.
    setCurrentRow(qMin(row, int(m_rows.size()) - 1));
}

void Dataset::tableChangedElsewhere(const QString& table, const void* origin) {
    const bool shown = table.compare(m_def.table, Qt::CaseInsensitive) == 0 ||
                       m_def.follows.contains(table, Qt::CaseInsensitive);
    // This dataset's own writes are shown by its afterCommit callbacks, so they are skipped;
    // m_refreshQueued folds many changes into one refresh.
    if (origin == this || !m_open || m_refreshQueued || !shown)
        return;
    // Read again once the event loop runs, not in the middle of the writer's own work.
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refresh();
            // readAgain is emitted only when the refresh left the dataset open.
            if (m_open)
                emit readAgain();
        },
        Qt::QueuedConnection);
}

Dataset::ColumnMap Dataset::mapColumns(const Statement& st) const {
    ColumnMap map;
    for (int c = 0; c < st.columnCount(); ++c) {
        const QString name = st.columnName(c);
        map.toField << m_def.fieldIndex(name);
        // A key column the statement repeats maps to its last occurrence.
        if (!m_def.keyColumn.isEmpty() && name.compare(m_def.keyColumn, Qt::CaseInsensitive) == 0)
            map.key = c;
    }
    return map;
}

QVariant Dataset::toTyped(const QVariant& raw, FieldKind kind) const {
    // A null stays invalid whatever the field's kind.
    if (!raw.isValid())
        return {};
    switch (kind) {
    case FieldKind::Money:
        // Money is stored as whole cents: a stored 1250 becomes Money::fromCents(1250).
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
    // Text comes back as a string.
    return raw.toString();
}

void Dataset::readRow(const Statement& st, const ColumnMap& map, QList<QVariant>& values, qint64& key) const {
    // Fields the statement does not select stay invalid, that is null.
    values = QList<QVariant>(m_def.fields.size());
    for (int c = 0; c < map.toField.size(); ++c) {
        const int f = map.toField[c];
        if (f >= 0)
            values[f] = toTyped(st.value(c), m_def.fields[f].kind);
    }
    // -1 when the statement has no key column; such rows are never checked against m_shownKeys.
    key = map.key >= 0 ? st.integer(map.key) : -1;
}

void Dataset::fetchBatch(int count) {
    QList<QList<QVariant>> rows;
    QList<qint64> keys;
    // One pass prepares one statement: with batches, a page after m_after limited to the rows
    // still wanted; without, the whole statement with its parameters.
    while (m_more && (count < 0 || rows.size() < count)) {
        // Example: asked for 4096 with 600 gathered, the next page asks for 3496.
        const int wanted = count < 0 ? -1 : count - int(rows.size());
        Statement st = m_batches ? m_batches->prepare(*m_db, m_after, wanted) : m_db->prepare(m_sql);
        if (!m_batches)
            st.bindAll(m_params);
        int read = 0;
        while (st.step()) {
            ++read;
            QList<QVariant> values;
            qint64 key = -1;
            readRow(st, m_columns, values, key);
            // Only the last row of a full batch says where the next one starts.
            if (m_batches && read == wanted)
                m_after = m_batches->orderValues(st);
            if (key >= 0 && m_shownKeys.contains(key))
                continue;
            if (key >= 0)
                m_shownKeys.insert(key);
            rows << values;
            keys << key;
        }
        // read counts skipped rows too, so only a short page ends the statement; a whole read
        // always ends it.
        if (wanted < 0 || read < wanted)
            m_more = false;
    }
    if (rows.isEmpty())
        return;
    // Rows are inserted once at the end, so views get one insert signal per call.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    for (const QList<QVariant>& values : rows)
        m_rows.append(values);
    m_keys << keys;
    endInsertRows();
}

void Dataset::fetchAll() {
    fetchBatch(-1);
}

int Dataset::requireField(const QString& fieldName) const {
    const int f = m_def.fieldIndex(fieldName);
    if (f < 0)
        throw std::invalid_argument(
            QStringLiteral("数据集 %1 没有字段 %2").arg(m_def.name, fieldName).toStdString());
    return f;
}

void Dataset::requireWritable() const {
    // Writing needs a table, its key among the open statement's columns, and an open dataset.
    if (m_def.table.isEmpty() || m_columns.key < 0 || !m_open)
        throw std::logic_error(QStringLiteral("数据集 %1 不能写入").arg(m_def.name).toStdString());
}

void Dataset::requireRow(int row) const {
    if (row < 0 || row >= m_rows.size())
        throw std::out_of_range(
            QStringLiteral("数据集 %1 没有第 %2 行").arg(m_def.name, QString::number(row)).toStdString());
}

QVariant Dataset::value(int row, const QString& fieldName) const {
    const int f = requireField(fieldName);
    requireRow(row);
    return m_rows.value(row, f);
}

QVariant Dataset::currentValue(const QString& fieldName) const {
    // With no current row this returns null instead of throwing.
    if (m_current < 0)
        return {};
    return value(m_current, fieldName);
}

void Dataset::setCurrentRow(int row) {
    // Example: asking for row 99 of 10 rows gives row 9; -1 is kept, and with no rows every
    // request gives -1.
    if (row < -1 || row >= m_rows.size())
        row = m_rows.isEmpty() ? -1 : int(m_rows.size()) - 1;
    if (row == m_current)
        return;
    m_current = row;
    emit currentRowChanged(row);
}

bool Dataset::locate(const QString& fieldName, const QVariant& value) {
    const int f = requireField(fieldName);
    // Rows are loaded 4096 at a time as the search passes the end, as refresh does.
    for (int row = 0;; ++row) {
        if (row == m_rows.size()) {
            if (!m_more)
                return false;
            fetchBatch(BatchSize * 8);
            if (row == m_rows.size())
                return false;
        }
        const QVariant v = m_rows.value(row, f);
        // A null matches only a null; other values must compare equal as QVariants.
        if (v.isValid() == value.isValid() && (!v.isValid() || v == value)) {
            setCurrentRow(row);
            return true;
        }
    }
}

std::pair<QStringList, QVariantList> Dataset::storedValues(const QVariantMap& values) const {
    QStringList columns;
    QVariantList stored;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // A name that is not a field throws before anything is written.
        const FieldDef& field = m_def.fields[requireField(it.key())];
        // The key is never written; the engine assigns it on insert.
        if (field.name == m_def.keyColumn)
            continue;
        columns << field.name;
        stored << storedFieldValue(it.value(), field);
    }
    return {columns, stored};
}

void Dataset::append(const QVariantMap& values) {
    requireWritable();
    const auto [columns, params] = storedValues(values);
    // The new row goes after every row of the statement, so those are all read first.
    fetchAll();
    // With no column to write, the row takes the table's defaults.
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_def.table)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(m_def.table, columns.join(u','),
                                       QStringList(columns.size(), QStringLiteral("?")).join(u','));
    // This list is the origin of its own writes: it shows them itself, the others read again.
    m_db->prepare(sql, this).bindAll(params).run();
    // The id is read right after the insert, before any other statement can change it.
    const qint64 key = m_db->lastInsertRowId();
    // QPointer makes the callback a no-op when the dataset is destroyed before the commit.
    QPointer<Dataset> self(this);
    m_db->afterCommit([self, key] {
        if (self)
            self->showAppended(key);
    });
}

void Dataset::edit(int row, const QVariantMap& values) {
    requireWritable();
    requireRow(row);
    auto [assignments, params] = storedValues(values);
    // Nothing to write, for example only the key given: the file is not touched.
    if (assignments.isEmpty())
        return;
    for (QString& column : assignments)
        column += QStringLiteral(" = ?");
    // The key is read before the write, because the callback finds the row by key, not by index.
    const qint64 key = m_keys[row];
    const RevisionGuard::Condition where = writtenRow(row);
    m_db->prepare(
            QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m_def.table, assignments.join(u','), where.sql),
            this)
        .bindAll(params + where.params)
        .run();
    // Throws when the UPDATE, which has already run, changed no row.
    requireChanged(key);
    QPointer<Dataset> self(this);
    m_db->afterCommit([self, key] {
        if (self)
            self->showEdited(key);
    });
}

void Dataset::remove(int row) {
    requireWritable();
    requireRow(row);
    const qint64 key = m_keys[row];
    const RevisionGuard::Condition where = writtenRow(row);
    m_db->prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_def.table, where.sql), this)
        .bindAll(where.params)
        .run();
    requireChanged(key);
    QPointer<Dataset> self(this);
    m_db->afterCommit([self, key] {
        if (self)
            self->showRemoved(key);
    });
}

RevisionGuard::Condition Dataset::writtenRow(int row) const {
    QList<std::pair<QString, QVariant>> shown;
    // Only guarded lists compare the shown values; other lists match on the key alone.
    if (m_def.guarded) {
        for (const int f : m_columns.toField)
            if (f >= 0 && m_def.fields[f].name != m_def.keyColumn)
                shown.append({m_def.fields[f].name, m_rows.value(row, f)});
    }
    return RevisionGuard::shownRow(*m_db, m_def.keyColumn, m_keys[row], shown);
}

void Dataset::requireChanged(qint64 key) const {
    if (m_db->changes() > 0)
        return;
    // Should refuse return, the DbError below is thrown instead.
    if (m_def.guarded)
        RevisionGuard::refuse(*m_db, m_def, key);
    // Another window may have deleted the row meanwhile; saying nothing would report success.
    throw DbError(QStringLiteral("记录已不存在（可能已被其他窗口删除），请重新打开列表").toStdString());
}

void Dataset::showAppended(qint64 key) {
    // The dataset may have been reopened meanwhile and show the row already.
    if (!m_open || m_keys.contains(key))
        return;
    // The totals no longer match the rows.
    forgetSums();
    const int row = int(m_rows.size());
    beginInsertRows({}, row, row);
    // An empty placeholder is filled by readBack from the file; its key goes into m_shownKeys so a
    // later batch does not show the row twice.
    m_rows.append({});
    m_keys << key;
    m_shownKeys.insert(key);
    endInsertRows();
    readBack(row);
    setCurrentRow(row);
}

void Dataset::showEdited(qint64 key) {
    forgetSums();
    // A row not loaded yet is left alone; its batch reads it fresh.
    if (const int row = int(m_keys.indexOf(key)); row >= 0)
        readBack(row);
}

void Dataset::showRemoved(qint64 key) {
    forgetSums();
    const int row = int(m_keys.indexOf(key));
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    m_keys.removeAt(row);
    endRemoveRows();
    // m_shownKeys keeps the key: the cursor must not bring the deleted row back.
    // The row under the cursor is another one now, even when its index is the same.
    m_current = m_rows.isEmpty() ? -1 : qMin(m_current < row ? m_current : row, int(m_rows.size()) - 1);
    // Emitted even when the index is unchanged.
    emit currentRowChanged(m_current);
}

void Dataset::readBack(int row) {
    // Read the row back as the file holds it, with the defaults and values the engine gave it.
    Statement st =
        m_db->prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_def.table, m_def.keyColumn));
    st.bind(1, m_keys[row]);
    if (!st.step())
        throw DbError(
            QStringLiteral("刚写入的记录读不回来（表 %1），请重新打开列表").arg(m_def.table).toStdString());
    qint64 key = -1;
    QList<QVariant> values;
    // Columns are mapped again because SELECT * has other columns than the list statement.
    readRow(st, mapColumns(st), values, key);
    m_rows.set(row, values);
    // The whole row is marked changed, since any field may differ from what was written.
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
    const QVariant v = m_rows.value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Booleans show only as a check box, with no text.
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
    // The typed value, unformatted.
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
    // Only the top level has rows, and only while the statement may have more.
    return !parent.isValid() && m_more;
}

void Dataset::fetchMore(const QModelIndex& parent) {
    if (parent.isValid())
        return;
    // A view asks for more each time its last row comes into sight, and lays out all its rows again
    // after each answer: a step as long as the rows already shown keeps scrolling to the end of a
    // long list near the time of reading it, and a step short in time keeps the window answering.
    constexpr int StepMs = 100;
    QElapsedTimer step;
    step.start();
    const int shown = int(m_rows.size());
    do
        fetchBatch(BatchSize);
    while (m_more && m_rows.size() - shown < std::max(shown, BatchSize) && step.elapsed() < StepMs);
}

int Dataset::reportRowCount() {
    // A report sees every row, so all are read first.
    fetchAll();
    return int(m_rows.size());
}

QVariant Dataset::reportValue(int row, int fieldIndex) const {
    return m_rows.value(row, fieldIndex);
}

std::optional<Dataset::Sums> Dataset::knownSums(const QList<int>& fields) const {
    // Answers only when every field asked for is known, then returns every sum kept.
    if (!unknownSums(fields).isEmpty())
        return std::nullopt;
    return m_sums;
}

QList<int> Dataset::unknownSums(const QList<int>& fields) const {
    QList<int> missing;
    // Order is kept and each field appears once.
    for (int f : fields)
        if (!m_sums.contains(f) && !missing.contains(f))
            missing << f;
    return missing;
}

Dataset::Sums Dataset::sumsInDatabase(const QList<int>& fields) {
    if (const QList<int> missing = unknownSums(fields); !missing.isEmpty()) {
        auto [sum, summed] = startSum(missing);
        // -1 gives no time limit: the sum runs to the end before returning.
        sum.sumOn(*m_db, -1);
        keepSums(summed, sum);
    }
    return m_sums;
}

void Dataset::requestSums(const QList<int>& fields, std::function<void()> known) {
    const QList<int> missing = unknownSums(fields);
    // The same fields already under way: only the waiter is replaced, and the earlier one is never
    // called.
    if (m_summing && m_summingFields == missing) {
        m_whenSummed = std::move(known);
        return;
    }
    auto [sum, summed] = startSum(missing);
    // All known already, or none in the statement: the waiter still hears back through the event
    // loop, never from inside this call.
    if (summed.isEmpty()) {
        QMetaObject::invokeMethod(this, std::move(known), Qt::QueuedConnection);
        return;
    }
    m_summing.emplace(std::move(sum));
    m_summingFields = summed;
    m_whenSummed = std::move(known);
    // A new number makes slices queued for an older request do nothing.
    const quint64 request = ++m_sumRequest;
    QTimer::singleShot(0, this, [this, request] {
        if (request == m_sumRequest)
            sumNextSlice();
    });
}

void Dataset::sumNextSlice() {
    if (!m_summing)
        return;
    // A slice about as long as the grid's own slices of rows, so the window keeps answering.
    constexpr int SliceMs = 30;
    // false means the 30 ms slice ran out before the end; the next slice is queued.
    if (!m_summing->sumOn(*m_db, SliceMs)) {
        const quint64 request = m_sumRequest;
        QTimer::singleShot(0, this, [this, request] {
            if (request == m_sumRequest)
                sumNextSlice();
        });
        return;
    }
    // The sums are kept before the worker is dropped.
    keepSums(m_summingFields, *m_summing);
    m_summing.reset();
    m_summingFields.clear();
    // m_whenSummed is cleared before the call, so the waiter can start a new request from inside
    // it.
    if (const std::function<void()> known = std::exchange(m_whenSummed, {}))
        known();
}

void Dataset::forgetSums() {
    m_sums.clear();
    // A slice still queued finds m_summing empty and stops.
    m_summing.reset();
    m_summingFields.clear();
    m_whenSummed = {};
}

std::pair<SumInSlices, QList<int>> Dataset::startSum(const QList<int>& fields) {
    // Only an open, paged statement can be summed in the file.
    if (!answersInDatabase())
        throw std::logic_error(
            QStringLiteral("数据集 %1 的合计不能由数据库求出").arg(m_def.name).toStdString());
    QStringList columns;
    QList<int> summed;
    for (int f : fields) {
        if (const int c = int(m_columns.toField.indexOf(f)); c >= 0) {
            columns << m_columnNames[c];
            summed << f;
        } else {
            m_sums.insert(f, Money()); // not in the statement: every cell is null
        }
    }
    // m_batches is present here, since answersInDatabase required it.
    return {SumInSlices(*m_batches, columns), summed};
}

void Dataset::keepSums(const QList<int>& fields, const SumInSlices& sum) {
    const QList<std::optional<Money>> sums = sum.sums();
    // sums()[i] belongs to fields[i], in the order of the columns given to SumInSlices.
    for (int i = 0; i < fields.size(); ++i)
        m_sums.insert(fields[i], sums[i]);
}
