// The audit trail (操作日志): one row for each change of the books' records and for each period
// operation, written in the change's own transaction, so a change rolled back leaves no row and
// a row never tells of a change the file does not hold. Rows are chained by their hashes
// (AuditChain), so `tesvor-admin check` finds a row edited, removed or moved.
#pragma once

#include <QList>
#include <QString>

class Database;

// One field of a change in the words a person reads: its caption, the value before and after.
// A null text stands for no value on that side (the field of a new row has no "before").
struct FieldChange {
    QString field;
    QString before;
    QString after;
};

namespace AuditActions {
inline const QString Insert = QStringLiteral("新增");
inline const QString Update = QStringLiteral("修改");
inline const QString Delete = QStringLiteral("删除");
inline const QString StartBooks = QStringLiteral("启用账簿");
inline const QString Closing = QStringLiteral("月末结账");
inline const QString Reversal = QStringLiteral("撤消结账");
inline const QString Restore = QStringLiteral("从回收站恢复");
inline const QString EmptyBin = QStringLiteral("清空回收站");
inline const QString ClosingEndsBin = QStringLiteral("结账清出回收站");
inline const QString HandOver = QStringLiteral("凭证交接");
inline const QString Withdrawal = QStringLiteral("撤回交接");
inline const QString Taken = QStringLiteral("会计已接收");
} // namespace AuditActions

namespace AuditTrail {
// The one table of the trail.
inline const QString Table = QStringLiteral("Taudit");

// The tables whose rows the trail records, each with the words a person knows it by, in the
// order offered for choosing; Tsystem stands for the books' period operations.
struct AuditedTable {
    QString name;
    QString words;
};
const QList<AuditedTable>& tables();
bool isAudited(const QString& table);
// The words of a table, or its name for a table the list does not know.
QString wordsOf(const QString& table);

// Appends one row: the time now, who works through the connection (Database::actor, else the
// program's own name, as "tesvor-admin"), the table and key of what changed, the action and its
// changes, chained to the row before it. It runs inside the caller's transaction when there is
// one and goes with it. Throws DbError.
void record(Database& db, const QString& table, const QString& key, const QString& action,
            const QList<FieldChange>& changes);

// The changes as one text: "caption：before → after" for a revised field, the one value for a
// field of a new or removed row, separated by "；".
QString changesText(const QList<FieldChange>& changes);
} // namespace AuditTrail
