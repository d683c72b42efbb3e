/*
 * Reads and writes the Tsubject table. chart loads every row keyed by code. store looks up each
 * subject's Fkey and revises or inserts it through AuditedWrite, all in one transaction committed
 * after the last subject.
 */
#include "vouchers/Subjects.h"

#include "audit/AuditedWrite.h"
#include "data/Database.h"
#include "data/DatasetCatalog.h"
#include "data/Statement.h"
#include "data/Transaction.h"

QHash<QString, Subject> Subjects::chart(Database& db) {
    QHash<QString, Subject> chart;
    Statement st = db.prepare(QStringLiteral("SELECT Fcode, Fname, Fdirection, Fleaf FROM Tsubject"));
    while (st.step())
        chart.insert(st.text(0), Subject{st.text(0), st.text(1), st.text(2), st.integer(3) != 0});
    return chart;
}

void Subjects::store(Database& db, const QList<Subject>& subjects) {
    const DatasetDef& chart = DatasetCatalog::get(QStringLiteral("Tsubject"));
    Transaction tx(db);
    Statement find = db.prepare(QStringLiteral("SELECT Fkey FROM Tsubject WHERE Fcode = ?"));
    Statement add = db.prepare(
        QStringLiteral("INSERT INTO Tsubject (Fcode, Fname, Fdirection, Fleaf) VALUES (?, ?, ?, ?)"));
    Statement revise =
        db.prepare(QStringLiteral("UPDATE Tsubject SET Fname = ?, Fdirection = ?, Fleaf = ? WHERE Fkey = ?"));
    for (const Subject& s : subjects) {
        find.bind(1, s.code);
        // Key 0 means the code is new. The lookup runs on the same transaction, so a code listed
        // twice is inserted first and then revised.
        const qint64 key = find.step() ? find.integer(0) : 0;
        find.reset();
        const qint64 leaf = s.leaf ? 1 : 0;
        AuditedWrite::byStatement(db, chart, key, [&] {
            Statement& write = key > 0 ? revise : add;
            write.bindAll(key > 0 ? QVariantList{s.name, s.direction, leaf, key}
                                  : QVariantList{s.code, s.name, s.direction, leaf});
            write.run();
            write.reset();
            // The key handed back is the audited row's: the existing Fkey, or the rowid the insert
            // made.
            return key > 0 ? key : db.lastInsertRowId();
        });
    }
    // A throw from any write leaves this line unreached, so nothing is committed.
    tx.commit();
}
