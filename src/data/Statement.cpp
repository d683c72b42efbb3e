#include "data/Statement.h"

#include "data/Database.h"
#include "data/DbError.h"
#include "data/EngineFailure.h"
#include "data/Money.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QDate>

#include <utility>

Statement::Statement(Database& owner, sqlite3_stmt* stmt, QStringList writtenTables, const void* origin)
    : m_owner(&owner)
    , m_db(owner.handle())
    , m_stmt(stmt)
    , m_writtenTables(std::move(writtenTables))
    , m_origin(origin) {}

Statement::Statement(Statement&& other) noexcept
    : m_owner(other.m_owner)
    , m_db(other.m_db)
    , m_stmt(std::exchange(other.m_stmt, nullptr))
    , m_writtenTables(std::move(other.m_writtenTables))
    , m_origin(other.m_origin) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_owner = other.m_owner;
        m_db = other.m_db;
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_writtenTables = std::move(other.m_writtenTables);
        m_origin = other.m_origin;
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

void Statement::fail() const {
    throw engineFailure(m_db);
}

Statement& Statement::bind(int index, const QVariant& value) {
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else if (value.metaType() == QMetaType::fromType<Money>()) {
        rc = sqlite3_bind_int64(m_stmt, index, value.value<Money>().cents());
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::QDate: {
            const QDate date = value.toDate();
            if (!date.isValid()) {
                rc = sqlite3_bind_null(m_stmt, index);
                break;
            }
            const QByteArray iso = date.toString(Qt::ISODate).toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QString: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            // A double would round an amount and an unknown type would be stored as whatever text
            // it converts to: both are a caller's mistake, refused before anything is written.
            throw DbError(QStringLiteral("参数 %1 的类型 %2 不能写入数据库")
                              .arg(QString::number(index), QString::fromLatin1(value.metaType().name())));
        }
    }
    if (rc != SQLITE_OK)
        fail();
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        // A failed step wrote nothing; a successful one may have, even when it changed no row.
        if (!m_writtenTables.isEmpty())
            m_owner->noteWrites(m_writtenTables, m_origin);
        return rc == SQLITE_ROW;
    }
    // Read before the reset, which may report another code.
    DbError why = engineFailure(m_db);
    sqlite3_reset(m_stmt);
    throw why;
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QVariant Statement::value(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt, column));
    default:
        return text(column);
    }
}

QString Statement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}
