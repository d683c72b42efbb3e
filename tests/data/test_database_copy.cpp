// The database's whole-file operations: the exclusive open that keeps every other connection out,
// the online copy that holds what only the WAL holds, and the compacted copy.
#include "data/Database.h"
#include "data/DatabaseContents.h"
#include "data/Jdm.h"
#include "data/Statement.h"
#include "support/SampleBooks.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QFileInfo>

namespace {

QString emptyFile(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot create %s", qPrintable(path));
    return path;
}

qint64 count(Database& db, const QString& table) {
    Statement st = db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    return st.step() ? st.integer(0) : -1;
}

// Byte 18 of the header: 1 for a rollback journal, 2 for WAL. The header is encrypted too, so it
// is read through the engine.
QString journalMode(const QString& path) {
    auto db = Database::openExclusive(path);
    Statement st = db->prepare(QStringLiteral("PRAGMA journal_mode"));
    return st.step() ? st.text(0) : QString();
}

} // namespace

class TestDatabaseCopy : public QObject {
    Q_OBJECT
private slots:
    void exclusiveOpenWaitsForNoOne() {
        TempDatabase t;
        {
            auto program = t.open();
            QVERIFY_THROWS_EXCEPTION(DbBusyError, Database::openExclusive(t.path()));
        }
        auto held = Database::openExclusive(t.path());
        // While held, the program cannot sign in.
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(t.path()));
        held.reset();
        QVERIFY(Database::open(t.path()));
    }

    void exclusiveOpenRefusesWhatOpenRefuses() {
        TempDatabase t;
        auto db = t.open();
        db->execute(QStringLiteral("PRAGMA user_version = %1").arg(Database::SchemaVersion + 1));
        db.reset();
        try {
            Database::openExclusive(t.path());
            QFAIL("a newer file opened");
        } catch (const DbNewerSchemaError& e) {
            QVERIFY2(
                QString::fromUtf8(e.what()).contains(QStringLiteral("数据库版本 %1 比本程序支持的版本 %2 新")
                                                         .arg(Database::SchemaVersion + 1)
                                                         .arg(Database::SchemaVersion)),
                e.what());
        }
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::openExclusive(t.path(), "wrongpassw"));
    }

    void disconnectLetsTheFileGoWhileDatasetsRemain() {
        TempDatabase t;
        TJdm jdm;
        jdm.connect(t.path());
        std::unique_ptr<Dataset> corp = jdm.makeDataset(QStringLiteral("Tcorp"));
        corp->open();
        jdm.disconnect();
        QVERIFY(!jdm.isConnected());
        QVERIFY_THROWS_EXCEPTION(DbError, jdm.db());
        // Nothing of the program holds the file any more.
        QVERIFY(Database::openExclusive(t.path()));
        corp.reset();
    }

    void copyHoldsWhatOnlyTheWalHolds() {
        TempDatabase t;
        auto writer = t.open();
        // Nothing reaches the database file itself: every committed row lives in the WAL.
        writer->execute(QStringLiteral("PRAGMA wal_autocheckpoint = 0"));
        writer->execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '货款')"));
        QVERIFY(QFileInfo(t.path() + "-wal").size() > 0);

        QTemporaryDir out;
        const QString copy = emptyFile(out, QStringLiteral("copy.mdb"));
        writer->copyInto(copy);

        QCOMPARE(journalMode(copy), QStringLiteral("delete"));
        QVERIFY(!QFileInfo::exists(copy + "-wal"));
        QCOMPARE(count(*Database::open(copy), QStringLiteral("Tdesc")), qint64(1));
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(copy, "wrongpassw"));
    }

    void copyIntoAFolderThatIsGoneFails() {
        TempDatabase t;
        auto db = t.open();
        QVERIFY_THROWS_EXCEPTION(DbError, db->copyInto(t.folder() + QStringLiteral("/gone/copy.mdb")));
    }

    void compactedCopyKeepsEverything() {
        TempDatabase t;
        SampleBooks::write(*t.open());
        SampleBooks::addReceipts(*t.open(), 3000);
        t.exec(QStringLiteral("DELETE FROM Trecpaybill WHERE Fkey > 100"));
        auto db = t.open();
        const QMap<QString, qint64> rows = DatabaseContents::rowCounts(*db);
        QTemporaryDir out;
        const QString compacted = emptyFile(out, QStringLiteral("compacted.mdb"));
        db->compactInto(compacted);

        QVERIFY2(
            QFileInfo(compacted).size() < QFileInfo(t.path()).size(),
            qPrintable(
                QStringLiteral("%1 → %2").arg(QFileInfo(t.path()).size()).arg(QFileInfo(compacted).size())));
        auto copy = Database::openExclusive(compacted);
        QCOMPARE(DatabaseContents::rowCounts(*copy), rows);
        QCOMPARE(DatabaseContents::integrityProblems(*copy), QStringList());
        // Ledger rows go on from the same Fid, not from a reused one.
        {
            Statement seq =
                copy->prepare(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'Taccdet'"));
            QVERIFY(seq.step());
            QCOMPARE(seq.integer(0), qint64(16));
        }
        QCOMPARE(count(*copy, QStringLiteral("sqlite_master WHERE type = 'index'")),
                 count(*db, QStringLiteral("sqlite_master WHERE type = 'index'")));
        // Nothing of the export is left in the connection: it can be used and compacted again.
        QCOMPARE(count(*db, QStringLiteral("Taccdet")), qint64(16));
        db->compactInto(emptyFile(out, QStringLiteral("again.mdb")));
    }

    void integrityFindingsNameTheDamage() {
        TempDatabase t;
        SampleBooks::addReceipts(*t.open(), 2000);
        const qint64 size = QFileInfo(t.path()).size();
        QFile file(t.path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The last page, which holds bills, not the schema the open reads.
        QVERIFY(file.seek(size - 1024));
        file.write(QByteArray(1024, '\x33'));
        file.close();
        auto db = Database::open(t.path());
        QVERIFY(!DatabaseContents::integrityProblems(*db).isEmpty());
    }
};

TESVOR_TEST_MAIN(TestDatabaseCopy)
#include "test_database_copy.moc"
