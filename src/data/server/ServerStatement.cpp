/*
 * Runs one translated statement through libpq for the session it shares with other statements.
 * bind stores each parameter as UTF-8 text, or as NULL, and step runs the statement only when no
 * result is held. step then walks that result row by row, converting each row once into m_current,
 * which the column getters read. The session gives out the prepared name, wraps every libpq result
 * in checked, and takes back the name on destruction. Column names and counts come from the held
 * result or, before any run, from a description the server gives of the statement without running
 * it.
 */
#include "data/server/ServerStatement.h"

#include "data/SchemaModel.h"
#include "data/server/ServerFailure.h"
#include "data/server/ServerSession.h"

#include <libpq-fe.h>

#include <limits>
#include <vector>

namespace {
// The server's type numbers (pg_type.oid) of the results read as whole numbers.
constexpr Oid BoolType = 16;
constexpr Oid Int8Type = 20;
constexpr Oid Int2Type = 21;
constexpr Oid Int4Type = 23;
constexpr Oid OidType = 26;
constexpr Oid NumericType = 1700;

// The faulty text is put into the message as Latin-1, with the generic Other failure kind.
DbError notWhole(const QByteArray& text) {
    return DbError(failureWords(DbFailure::Other), DbFailure::Other,
                   QStringLiteral("数据库返回的数 %1 不是整数，或超出范围").arg(QString::fromLatin1(text)));
}

// A sum of whole numbers comes back as numeric: whole and in range, it is the program's number.
qint64 wholeNumber(const QByteArray& text) {
    // For example, "12.000" passes the zero check and reads as 12, "12.5" throws, and "-3" has no
    // point and is read whole.
    const qsizetype point = text.indexOf('.');
    if (point >= 0) {
        for (qsizetype i = point + 1; i < text.size(); ++i) {
            if (text[i] != '0')
                throw notWhole(text);
        }
    }
    bool ok = false;
    // toLongLong fails on an empty part, as for ".0", and on a value beyond qint64, and both cases
    // throw.
    const qint64 number = (point < 0 ? text : text.left(point)).toLongLong(&ok);
    if (!ok)
        throw notWhole(text);
    return number;
}
} // namespace

// Every place starts as an empty optional, so a parameter that is never bound is sent as NULL.
ServerStatement::ServerStatement(std::shared_ptr<ServerSession> session, TranslatedSql sql)
    : m_session(std::move(session))
    , m_sql(std::move(sql))
    , m_values(m_sql.parameterCount) {}

// PQclear does nothing on a null result. Only the prepared name goes back to the session, and the
// server's statement is not touched here.
ServerStatement::~ServerStatement() {
    PQclear(m_result);
    PQclear(m_description);
    if (!m_preparedName.isEmpty())
        m_session->forget(m_preparedName);
}

// Indexes count from 1. Index 0 or an index past parameterCount throws before anything is stored.
void ServerStatement::bind(int index, const BoundValue& value) {
    if (index < 1 || index > m_values.size())
        throw DbError(failureWords(DbFailure::Other), DbFailure::Other,
                      QStringLiteral("参数 %1 超出语句的参数个数 %2").arg(index).arg(m_values.size()));
    // As text of no declared type: the server takes each value as its place in the statement
    // needs it, so 1 is a number, a flag or text as the column is.
    if (const auto* number = std::get_if<qint64>(&value))
        m_values[index - 1] = QByteArray::number(*number);
    else if (const auto* text = std::get_if<QString>(&value))
        m_values[index - 1] = text->toUtf8();
    else
        m_values[index - 1].reset();
}

void ServerStatement::run() {
    m_session->dropForgotten();
    // These pointers point into m_values' buffers, which stay unchanged until the libpq call below
    // returns.
    std::vector<const char*> values;
    values.reserve(m_values.size());
    for (const auto& value : std::as_const(m_values))
        values.push_back(value ? value->constData() : nullptr);
    pg_conn* connection = m_session->connection();
    const int count = int(values.size());
    // The first run is a single PQexecParams with no preparation. No types are given, so the
    // server infers them, and values and results travel as text.
    if (!m_ranOnce) {
        m_ranOnce = true;
        m_result = m_session->checked(PQexecParams(connection, m_sql.text.toUtf8().constData(), count,
                                                   nullptr, values.data(), nullptr, nullptr, 0));
        return;
    }
    // The name is stored only after checked accepts the prepare. If checked throws, the name stays
    // empty and a later run prepares again.
    if (m_preparedName.isEmpty()) {
        const QString name = m_session->nextStatementName();
        PQclear(m_session->checked(PQprepare(connection, name.toUtf8().constData(),
                                             m_sql.text.toUtf8().constData(), count, nullptr)));
        m_preparedName = name;
    }
    m_result = m_session->checked(PQexecPrepared(connection, m_preparedName.toUtf8().constData(), count,
                                                 values.data(), nullptr, nullptr, 0));
}

// With no result held, this step runs the statement, and the row position starts one before the
// first row.
bool ServerStatement::step() {
    if (!m_result) {
        run();
        m_row = -1;
    }
    ++m_row;
    // For a two-row result, steps return true, true, false. The fourth step runs the statement
    // again, this time through the prepared path.
    if (m_row >= PQntuples(m_result)) {
        // As the file's engine does: stepped again, a finished statement runs again.
        reset();
        return false;
    }
    m_current = readRow(m_row);
    return true;
}

// The bound values, m_ranOnce and the prepared name are kept, so the next step runs again with the
// same parameters.
void ServerStatement::reset() {
    PQclear(m_result);
    m_result = nullptr;
    m_row = -1;
    m_current.clear();
}

QList<QVariant> ServerStatement::readRow(int row) const {
    QList<QVariant> cells;
    const int columns = PQnfields(m_result);
    cells.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        if (PQgetisnull(m_result, row, c)) {
            cells << QVariant();
            continue;
        }
        const QByteArray text(PQgetvalue(m_result, row, c), PQgetlength(m_result, row, c));
        // A numeric with a fraction throws here, while the row is read, not when the statement
        // runs. Types not listed, such as dates, stay UTF-8 text.
        switch (PQftype(m_result, c)) {
        case BoolType:
            cells << QVariant::fromValue<qint64>(text == "t" ? 1 : 0);
            break;
        case Int2Type:
        case Int4Type:
        case Int8Type:
        case OidType:
        case NumericType:
            cells << QVariant::fromValue<qint64>(wholeNumber(text));
            break;
        default:
            cells << QString::fromUtf8(text);
        }
    }
    return cells;
}

// The description is cached in the mutable field until destruction. Once a result is held, the
// result answers instead.
const pg_result* ServerStatement::shape() const {
    if (m_result)
        return m_result;
    if (!m_description) {
        // Described without running it: the unnamed statement, replaced by the next one anyway.
        pg_conn* connection = m_session->connection();
        // Preparing the unnamed statement replaces whatever unnamed statement the connection held.
        PQclear(m_session->checked(
            PQprepare(connection, "", m_sql.text.toUtf8().constData(), int(m_values.size()), nullptr)));
        m_description = m_session->checked(PQdescribePrepared(connection, ""));
    }
    return m_description;
}

int ServerStatement::columnCount() const {
    return PQnfields(shape());
}

QString ServerStatement::columnName(int column) const {
    // The server's name is looked up by its lower-case form among the statement's own spellings.
    const QString folded = QString::fromUtf8(PQfname(shape(), column));
    // A name the statement does not write, as those of SELECT *, is spelled as the tables have it.
    return m_sql.spellings.value(folded, SchemaModel::columnSpelling(folded));
}

// Before the first step m_current is empty, so every column reads as null, as any out-of-range
// column does.
bool ServerStatement::isNull(int column) const {
    return column < 0 || column >= m_current.size() || !m_current[column].isValid();
}

QVariant ServerStatement::value(int column) const {
    return column >= 0 && column < m_current.size() ? m_current[column] : QVariant();
}

QString ServerStatement::text(int column) const {
    return value(column).toString();
}

// QVariant gives 0 for text that is not a number.
qint64 ServerStatement::integer(int column) const {
    return value(column).toLongLong();
}
