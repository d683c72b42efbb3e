#include "data/Statement.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/Money.h"
#include "data/StatementEngine.h"

#include <QDate>

#include <utility>

namespace {
// The one place where a program value becomes a stored one, the same for every store.
BoundValue stored(int index, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>().cents();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return qint64(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return {};
        return date.toString(Qt::ISODate);
    }
    case QMetaType::QString:
        return value.toString();
    default:
        // A double would round an amount and an unknown type would be stored as whatever text
        // it converts to: both are a caller's mistake, refused before anything is written.
        throw DbError(QStringLiteral("参数 %1 的类型 %2 不能写入数据库")
                          .arg(QString::number(index), QString::fromLatin1(value.metaType().name())));
    }
}
} // namespace

Statement::Statement(Database& owner, std::unique_ptr<StatementEngine> engine, QStringList writtenTables,
                     const void* origin)
    : m_owner(&owner)
    , m_engine(std::move(engine))
    , m_writtenTables(std::move(writtenTables))
    , m_origin(origin) {}

Statement::Statement(Statement&& other) noexcept = default;
Statement& Statement::operator=(Statement&& other) noexcept = default;
Statement::~Statement() = default;

Statement& Statement::bind(int index, const QVariant& value) {
    m_engine->bind(index, stored(index, value));
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
    return *this;
}

bool Statement::step() {
    const bool row = m_engine->step();
    // A failed step wrote nothing; a successful one may have, even when it changed no row.
    if (!m_writtenTables.isEmpty())
        m_owner->noteWrites(m_writtenTables, m_origin);
    return row;
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    m_engine->reset();
}

int Statement::columnCount() const {
    return m_engine->columnCount();
}

QString Statement::columnName(int column) const {
    return m_engine->columnName(column);
}

bool Statement::isNull(int column) const {
    return m_engine->isNull(column);
}

QVariant Statement::value(int column) const {
    return m_engine->value(column);
}

QString Statement::text(int column) const {
    return m_engine->text(column);
}

qint64 Statement::integer(int column) const {
    return m_engine->integer(column);
}
