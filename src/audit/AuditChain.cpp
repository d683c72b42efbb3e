#include "audit/AuditChain.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <QCryptographicHash>

namespace {
void append(QByteArray& out, const QString& field) {
    if (field.isNull()) {
        out += '-';
        return;
    }
    const QByteArray bytes = field.toUtf8();
    out += QByteArray::number(bytes.size());
    out += ':';
    out += bytes;
}

QString describe(const AuditChain::Row& row) {
    return QStringLiteral("%1 %2 %3 %4 %5").arg(row.time, row.user, row.table, row.key, row.action);
}
} // namespace

QByteArray AuditChain::serialised(const Row& row, const QString& previousHash) {
    QByteArray out;
    for (const QString& field : {QString::number(row.id), row.time, row.user, row.table, row.key, row.action,
                                 row.changes, previousHash.isNull() ? QStringLiteral("") : previousHash})
        append(out, field);
    return out;
}

QString AuditChain::hashOf(const Row& row, const QString& previousHash) {
    return QString::fromLatin1(
        QCryptographicHash::hash(serialised(row, previousHash), QCryptographicHash::Sha256).toHex());
}

QStringList AuditChain::problems(Database& db) {
    QStringList found;
    Statement st = db.prepare(QStringLiteral(
        "SELECT Fid, Ftime, Fuser, Ftable, Fkey, Faction, Fchanges, Fhash FROM Taudit ORDER BY Fid"));
    QString previousHash;
    qint64 expectedId = 1;
    while (st.step()) {
        Row row;
        row.id = st.integer(0);
        // Only a stored NULL is null: the trail writes every field as text, empty or not.
        const auto field = [&st](int column) {
            const QString text = st.text(column);
            return st.isNull(column) ? QString() : text.isNull() ? QStringLiteral("") : text;
        };
        row.time = field(1);
        row.user = field(2);
        row.table = field(3);
        row.key = field(4);
        row.action = field(5);
        row.changes = field(6);
        const QString stored = st.text(7);
        if (row.id != expectedId)
            found << QStringLiteral("第 %1 条之前的第 %2 至 %3 条被删除（第 %1 条：%4）")
                         .arg(QString::number(row.id), QString::number(expectedId),
                              QString::number(row.id - 1), describe(row));
        else if (stored != hashOf(row, previousHash))
            found << QStringLiteral("第 %1 条的校验码不符：这一条或前一条被改动过，或次序被调换（%2）")
                         .arg(QString::number(row.id), describe(row));
        // The next row is held against the hash as stored, so one damaged row is named once.
        previousHash = stored;
        expectedId = row.id + 1;
    }
    return found;
}
