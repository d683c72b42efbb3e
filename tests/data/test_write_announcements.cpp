// Writes announce themselves: the tables a transaction wrote are told to the listeners once, after
// the outermost commit, with who wrote them; a rollback tells nothing.
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Everything the database told, in order: "table" for a write of nobody in particular,
// "table by <name>" for a known writer.
class Heard {
public:
    Heard(Database& db, QHash<const void*, QString> names = {})
        : m_db(db)
        , m_names(std::move(names)) {
        m_id = db.listenForChanges([this](const QString& table, const void* origin) {
            m_told << (origin ? table + QStringLiteral(" by ") + m_names.value(origin, QStringLiteral("?"))
                              : table);
        });
    }
    ~Heard() { m_db.stopListening(m_id); }
    QStringList told() const { return m_told; }

private:
    Database& m_db;
    QHash<const void*, QString> m_names;
    QStringList m_told;
    int m_id = 0;
};

void addDescription(Database& db, const QString& number) {
    db.prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, ?)"))
        .bindAll({number, QStringLiteral("差旅费")})
        .run();
}
} // namespace

class TestWriteAnnouncements : public QObject {
    Q_OBJECT
private slots:
    void committedTransactionTellsEachWrittenTableOnce() {
        TempDatabase t;
        auto db = t.open();
        Heard heard(*db);
        Transaction tx(*db);
        addDescription(*db, QStringLiteral("1"));
        addDescription(*db, QStringLiteral("2"));
        db->prepare(QStringLiteral("UPDATE Tdesc SET Fname = ? WHERE Fnumb = ?"))
            .bindAll({QStringLiteral("办公费"), QStringLiteral("1")})
            .run();
        db->prepare(QStringLiteral("UPDATE Tbillnumber SET Frecbillcurnum = 7")).run();
        // Reading is no change.
        db->prepare(QStringLiteral("SELECT count(*) FROM Taccount")).run();
        QVERIFY(heard.told().isEmpty());
        tx.commit();
        QCOMPARE(heard.told(), (QStringList{QStringLiteral("Tdesc"), QStringLiteral("Tbillnumber")}));
    }

    void rollbackTellsNothing() {
        TempDatabase t;
        auto db = t.open();
        Heard heard(*db);
        {
            Transaction tx(*db);
            addDescription(*db, QStringLiteral("1"));
        }
        QVERIFY(heard.told().isEmpty());
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tdesc")).toInt(), 0);
    }

    void savepointIsToldOnlyAtTheOuterCommit() {
        TempDatabase t;
        auto db = t.open();
        Heard heard(*db);
        Transaction outer(*db);
        {
            Transaction inner(*db);
            addDescription(*db, QStringLiteral("1"));
            inner.commit();
        }
        {
            // A savepoint rolled back takes its writes with it.
            Transaction undone(*db);
            db->prepare(QStringLiteral("DELETE FROM Taccount")).run();
        }
        QVERIFY(heard.told().isEmpty());
        outer.commit();
        QCOMPARE(heard.told(), QStringList{QStringLiteral("Tdesc")});
    }

    void writeOutsideATransactionIsToldAtOnce() {
        TempDatabase t;
        auto db = t.open();
        Heard heard(*db);
        addDescription(*db, QStringLiteral("1"));
        QCOMPARE(heard.told(), QStringList{QStringLiteral("Tdesc")});
        // A statement that fails wrote nothing and tells nothing (the number is too long).
        QVERIFY_THROWS_EXCEPTION(DbError, addDescription(*db, QString(16, u'9')));
        QCOMPARE(heard.told(), QStringList{QStringLiteral("Tdesc")});
    }

    void datasetWritesKeepTheirOrigin() {
        TempDatabase t;
        auto db = t.open();
        Dataset list(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        Dataset other(*db, DatasetCatalog::get(QStringLiteral("Tdesc")));
        Heard heard(*db, {{&list, QStringLiteral("list")}, {&other, QStringLiteral("other")}});
        list.open();
        other.open();
        list.append({{"Fnumb", "1"}, {"Fname", "差旅费"}});
        list.edit(0, {{"Fname", QStringLiteral("办公费")}});
        QCOMPARE(heard.told(),
                 (QStringList{QStringLiteral("Tdesc by list"), QStringLiteral("Tdesc by list")}));
        // The writer shows its row itself; the other list reads its rows again.
        QCOMPARE(list.rowCount(), 1);
        QTRY_COMPARE(other.rowCount(), 1);
        QCOMPARE(other.value(0, QStringLiteral("Fname")).toString(), QStringLiteral("办公费"));

        // Within one transaction the list's writes are still its own, told once.
        {
            Transaction tx(*db);
            list.append({{"Fnumb", "2"}, {"Fname", "差旅费"}});
            list.remove(0);
            tx.commit();
        }
        QCOMPARE(heard.told().mid(2), QStringList{QStringLiteral("Tdesc by list")});

        // When others wrote the same table too, nobody owns the change: the writer reads again.
        {
            Transaction tx(*db);
            list.append({{"Fnumb", "3"}, {"Fname", "差旅费"}});
            addDescription(*db, QStringLiteral("4"));
            tx.commit();
        }
        QCOMPARE(heard.told().mid(3), QStringList{QStringLiteral("Tdesc")});
        QTRY_COMPARE(list.rowCount(), 3);
        QTRY_COMPARE(other.rowCount(), 3);
    }
};

TESVOR_TEST_MAIN(TestWriteAnnouncements)
#include "test_write_announcements.moc"
