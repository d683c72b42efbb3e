#include "vouchers/Subjects.h"

#include "data/Database.h"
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
    Transaction tx(db);
    Statement st = db.prepare(QStringLiteral(
        "INSERT INTO Tsubject (Fcode, Fname, Fdirection, Fleaf) VALUES (?, ?, ?, ?) "
        "ON CONFLICT (Fcode) DO UPDATE SET Fname = excluded.Fname, Fdirection = excluded.Fdirection, "
        "Fleaf = excluded.Fleaf"));
    for (const Subject& s : subjects) {
        st.bindAll({s.code, s.name, s.direction, qint64(s.leaf ? 1 : 0)});
        st.run();
        st.reset();
    }
    tx.commit();
}
