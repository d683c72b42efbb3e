// A book on the database server read as the program reads a file: result names spelled as the
// program writes them, its tables counted from the description, its shape held against the
// description, and an older book upgraded once, however many seats open it at the same time.
#include "checks/DatabaseCheck.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"
#include "data/DbError.h"
#include "data/Dialect.h"
#include "data/SchemaConformity.h"
#include "data/SchemaUpgrade.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "support/LaterStep.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QRegularExpression>
#include <QThread>

namespace {
QString databaseOf(const TempDatabase& t) {
    return t.address().database();
}
} // namespace

class TestServerBookShape : public QObject {
    Q_OBJECT

private slots:
    void starNamesAreThePrograms() {
        TempDatabase t;
        auto db = t.open();
        Statement st = db->prepare(QStringLiteral("SELECT * FROM Tbillnumber"));
        QStringList names;
        for (int c = 0; c < st.columnCount(); ++c)
            names << st.columnName(c);
        QCOMPARE(names, (QStringList{"Fkey", "Frecbillprofix", "Frecbillcurnum", "Fpaybillprofix",
                                     "Fpaybillcurnum"}));
    }

    void rowsAreCountedPerTableOfTheBooks() {
        TempDatabase t;
        t.exec(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '差旅')"));
        auto db = t.open();
        db->execute(QStringLiteral("INSERT INTO Ttemaccdet (Faccnumb) VALUES ('1001')"));
        const QMap<QString, qint64> counts = DatabaseContents::rowCounts(*db);
        QCOMPARE(counts.value(QStringLiteral("Tdesc")), qint64(1));
        QCOMPARE(counts.value(QStringLiteral("Tuser")), qint64(1));
        QCOMPARE(counts.value(QStringLiteral("Tcashdenom")), qint64(11));
        QVERIFY(!counts.contains(QStringLiteral("Ttemaccdet")));
    }

    void aFreshBookConforms() {
        TempDatabase t;
        auto db = t.open();
        QCOMPARE(SchemaConformity::differences(*db), QStringList());
        QCOMPARE(checkDatabase(*db), QStringList());
        QCOMPARE(checkedElsewhere(*db), QStringList{"完整性检查：由数据库服务器负责"});
    }

    void differencesAreFound_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("found");
        QTest::newRow("an index gone") << "DROP INDEX taccdet_period"
                                       << "缺少索引 taccdet_period";
        QTest::newRow("an index of other columns")
            << "DROP INDEX taccdet_period; CREATE INDEX taccdet_period ON Taccdet (Fyea)"
            << "索引 taccdet_period 与本程序的不同：taccdet (fyea)";
        QTest::newRow("a column that may be empty")
            << "ALTER TABLE Tcashdenom ALTER COLUMN Fvalue DROP NOT NULL"
            << "表 tcashdenom 与本程序的不同：";
        QTest::newRow("a column more") << "ALTER TABLE Tdesc ADD COLUMN Fmore text"
                                       << "表 tdesc 与本程序的不同：";
        QTest::newRow("a table more") << "CREATE TABLE Tmore (x integer)"
                                      << "多出表 tmore";
        QTest::newRow("a view") << "CREATE VIEW Vbills AS SELECT * FROM Trecpaybill"
                                << "多出视图 vbills";
        QTest::newRow("a trigger")
            << "CREATE FUNCTION nothing() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RETURN NEW; END $$;"
               "CREATE TRIGGER tnothing BEFORE INSERT ON Trecpaybill FOR EACH ROW EXECUTE FUNCTION nothing()"
            << "多出触发器 tnothing（表 trecpaybill）";
        QTest::newRow("a table gone") << "DROP TABLE Tdesc"
                                      << "缺少表 tdesc";
    }
    void differencesAreFound() {
        QFETCH(QString, change);
        QFETCH(QString, found);
        TempDatabase t;
        QCOMPARE(TestServer::administer(change, databaseOf(t)), QString());
        auto db = t.open();
        const QStringList lines = SchemaConformity::differences(*db);
        QVERIFY2(!lines.filter(found).isEmpty(), qPrintable(lines.join(u'\n')));
        QVERIFY(checkDatabase(*db).contains(QStringLiteral("结构：") + lines.first()));
    }

    // The description's later step on a book of the twelfth version: its new table, column and
    // index, and the version it carries.
    void aLaterStepUpgradesTheBook() {
        TempDatabase t;
        auto db = t.open();
        SchemaUpgrade::run(*db, LaterStep::tables(), LaterStep::Version);
        db->execute(QStringLiteral("INSERT INTO Tnote (Fdate, Famount) VALUES ('2024-01-31', 100)"));
        db->execute(QStringLiteral("UPDATE Taccount SET Fmemo = 'x'"));
        Statement version = db->prepare(db->dialect().versionRead());
        QVERIFY(version.step());
        QCOMPARE(version.integer(0), qint64(LaterStep::Version));
    }

    // A second seat that opens the book while the first upgrades it waits, then finds the book
    // upgraded and leaves it so.
    void twoSeatsUpgradeOnce() {
        TempDatabase t;
        auto first = t.open();
        auto second = t.open();
        Transaction holding(*first);
        SchemaUpgrade::run(*first, LaterStep::tables(), LaterStep::Version);
        QString secondFailure;
        bool secondDone = false;
        QThread* seat = QThread::create([&] {
            try {
                SchemaUpgrade::run(*second, LaterStep::tables(), LaterStep::Version);
            } catch (const DbError& e) {
                secondFailure = e.message();
            }
            secondDone = true;
        });
        seat->start();
        QThread::msleep(300);
        QVERIFY(!secondDone);
        holding.commit();
        QVERIFY(seat->wait(10000));
        delete seat;
        QCOMPARE(secondFailure, QString());
        Statement notes = second->prepare(QStringLiteral("SELECT count(*) FROM Tnote"));
        QVERIFY(notes.step());
    }

    // The steps written out for the file never run on a server.
    void aServerBookOlderThanItsFirstVersionIsRefused() {
        TempDatabase t;
        QCOMPARE(
            TestServer::administer(QStringLiteral("UPDATE tesvor_schema SET Fversion = 11"), databaseOf(t)),
            QString());
        QVERIFY_THROWS_EXCEPTION(DbOpenError, t.open());
        QCOMPARE(TestServer::administer(QStringLiteral("SELECT 1 FROM tesvor_schema WHERE Fversion = 11"),
                                        databaseOf(t)),
                 QString());
    }
};

TESVOR_TEST_MAIN(TestServerBookShape)
#include "test_server_book_shape.moc"
