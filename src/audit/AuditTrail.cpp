#include "audit/AuditTrail.h"

#include "audit/AuditChain.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {
QString who(const Database& db) {
    return db.actor().isEmpty() ? QCoreApplication::applicationName() : db.actor();
}

// The column's width; a longer text (a record with many long fields) keeps its beginning.
constexpr int ChangesWidth = 4000;

QString shown(const QString& value) {
    return value.isEmpty() ? QStringLiteral("（空）") : value;
}
} // namespace

const QList<AuditTrail::AuditedTable>& AuditTrail::tables() {
    static const QList<AuditedTable> all = {
        {QStringLiteral("Trecpaybill"), QStringLiteral("收付款单据")},
        {QStringLiteral("Tbillbin"), QStringLiteral("单据回收站")},
        {QStringLiteral("Taccount"), QStringLiteral("账户")},
        {QStringLiteral("Tclient"), QStringLiteral("客户")},
        {QStringLiteral("Tvender"), QStringLiteral("供应商")},
        {QStringLiteral("Tdesc"), QStringLiteral("常用摘要")},
        {QStringLiteral("Tuser"), QStringLiteral("用户")},
        {QStringLiteral("Tcorp"), QStringLiteral("单位信息")},
        {QStringLiteral("Tbankbill"), QStringLiteral("银行单据模板")},
        {QStringLiteral("Tsystem"), QStringLiteral("账簿期间")},
        {QStringLiteral("Tsubject"), QStringLiteral("会计科目")},
        {QStringLiteral("Tvoucherbatch"), QStringLiteral("凭证交接")},
    };
    return all;
}

namespace {
const AuditTrail::AuditedTable* find(const QString& table) {
    for (const AuditTrail::AuditedTable& t : AuditTrail::tables())
        if (t.name == table)
            return &t;
    return nullptr;
}
} // namespace

QString AuditTrail::wordsOf(const QString& table) {
    const AuditedTable* t = find(table);
    return t ? t->words : table;
}

bool AuditTrail::isAudited(const QString& table) {
    return find(table) != nullptr;
}

QString AuditTrail::changesText(const QList<FieldChange>& changes) {
    QStringList parts;
    for (const FieldChange& c : changes) {
        QString values;
        if (c.before.isNull())
            values = shown(c.after);
        else if (c.after.isNull())
            values = shown(c.before);
        else
            values = shown(c.before) + QStringLiteral(" → ") + shown(c.after);
        parts << c.field + QStringLiteral("：") + values;
    }
    return parts.join(QStringLiteral("；"));
}

void AuditTrail::record(Database& db, const QString& table, const QString& key, const QString& action,
                        const QList<FieldChange>& changes) {
    Transaction tx(db);
    AuditChain::Row row;
    QString previousHash;
    {
        Statement last =
            db.prepare(QStringLiteral("SELECT Fid, Fhash FROM Taudit ORDER BY Fid DESC LIMIT 1"));
        if (last.step()) {
            row.id = last.integer(0) + 1;
            previousHash = last.text(1);
        }
    }
    // Written as text, never null, so the row reads back exactly as it was hashed.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    row.time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    row.user = text(who(db));
    row.table = text(table);
    row.key = text(key);
    row.action = text(action);
    row.changes = text(changesText(changes));
    if (row.changes.size() > ChangesWidth)
        row.changes = row.changes.left(ChangesWidth - 1) + QStringLiteral("…");
    db.prepare(
          QStringLiteral("INSERT INTO Taudit (Fid, Ftime, Fuser, Ftable, Fkey, Faction, Fchanges, Fhash) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"))
        .bindAll({row.id, row.time, row.user, row.table, row.key, row.action, row.changes,
                  AuditChain::hashOf(row, previousHash)})
        .run();
    tx.commit();
}
