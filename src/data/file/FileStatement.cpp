/*
 * Runs one compiled statement of the file's engine behind the StatementEngine interface. Values
 * are bound by one-based position, step() advances row by row, and the accessors read the current
 * row's columns. A failing bind or step becomes a DbError through fileFailure on the owning
 * connection; the statement is finalized when the object is destroyed.
 */
#include "data/file/FileStatement.h"

#include "data/file/FileFailure.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

FileStatement::FileStatement(sqlite3* db, sqlite3_stmt* stmt)
    : m_db(db)
    , m_stmt(stmt) {}

FileStatement::~FileStatement() {
    sqlite3_finalize(m_stmt);
}

void FileStatement::bind(int index, const BoundValue& value) {
    int rc = SQLITE_OK;
    if (const auto* number = std::get_if<qint64>(&value)) {
        rc = sqlite3_bind_int64(m_stmt, index, *number);
    } else if (const auto* text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        // SQLITE_TRANSIENT makes the engine copy the bytes, since utf8 is freed when this branch
        // ends.
        rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        // Any other alternative of the variant binds NULL.
        rc = sqlite3_bind_null(m_stmt, index);
    }
    if (rc != SQLITE_OK)
        throw fileFailure(m_db);
}

bool FileStatement::step() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        return rc == SQLITE_ROW;
    // Read before the reset, which may report another code.
    DbError why = fileFailure(m_db);
    // The reset readies the statement to run again after the failure.
    sqlite3_reset(m_stmt);
    throw why;
}

void FileStatement::reset() {
    sqlite3_reset(m_stmt);
}

int FileStatement::columnCount() const {
    return sqlite3_column_count(m_stmt);
}

QString FileStatement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool FileStatement::isNull(int column) const {
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

QVariant FileStatement::value(int column) const {
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt, column));
    // Anything neither NULL nor integer, reals and blobs included, is read as text.
    default:
        return text(column);
    }
}

QString FileStatement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    // A NULL column yields a null pointer and so a null QString; the byte count is read after the
    // text, as the engine requires.
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, column)) : QString();
}

qint64 FileStatement::integer(int column) const {
    return sqlite3_column_int64(m_stmt, column);
}
