// Which rows of the audit trail a person asks for: a span of days, a user, a table and a text
// found in the record or its changes. The window and `tesvor-admin audit` ask through the same
// statement.
#pragma once

#include <QDate>
#include <QStringList>
#include <QVariantList>

class Database;

struct AuditFilter {
    QDate from; // invalid: from the first row
    QDate to;   // invalid: to the last row
    QString user;
    QString table;
    QString text;
};

namespace AuditQuery {
// The rows of the trail the filter keeps, oldest first, as the Taudit dataset reads them; the
// values bind to its "?" in order.
std::pair<QString, QVariantList> statement(const AuditFilter& filter);

// The users named in the trail, in order, to choose from.
QStringList users(Database& db);

// A header and one line per row, the columns separated by tabs: 序号, 时间, 用户, 数据表, 记录, 操作,
// 变动内容. Throws DbError.
QStringList lines(Database& db, const AuditFilter& filter);
} // namespace AuditQuery
