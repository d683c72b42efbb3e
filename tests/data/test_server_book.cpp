// A book made on the database server: it goes into a database the organization made, empty of
// Tesvor; one that holds a book already is refused and left as it was; a failure while it is made
// leaves nothing behind; and each seat's work tables are its own.
#include "data/Database.h"
#include "data/DbError.h"
#include "data/DeliveredDatabase.h"
#include "data/PasswordHash.h"
#include "data/Statement.h"
#include "data/StoreAddress.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "support/TestServer.h"

#include <QCoreApplication>

namespace {
qint64 number(Database& db, const QString& sql) {
    Statement st = db.prepare(sql);
    return st.step() ? st.integer(0) : -1;
}
} // namespace

class TestServerBook : public QObject {
    Q_OBJECT

    QString m_name = QStringLiteral("tesvor_book_%1").arg(QCoreApplication::applicationPid());

    StoreAddress address() const { return StoreAddress::fromText(TestServer::url(m_name)); }

private slots:
    void init() {
        TestServer::dropBook(m_name);
        QCOMPARE(TestServer::administer(QStringLiteral("CREATE DATABASE ") + m_name), QString());
    }
    void cleanup() { TestServer::dropBook(m_name); }

    void deliveredBookOpens() {
        DeliveredDatabase::create(address());
        auto db = Database::open(address());
        Statement user = db->prepare(QStringLiteral("SELECT Fpass, Fcheque FROM Tuser WHERE Fuser = ?"));
        user.bindAll({DeliveredDatabase::InitialUser});
        QVERIFY(user.step());
        QVERIFY(PasswordHash::verify(user.text(0), DeliveredDatabase::InitialPassword));
        QCOMPARE(user.integer(1), qint64(1));
        QCOMPARE(number(*db, QStringLiteral("SELECT count(*) FROM Tcashdenom")), qint64(11));
        QCOMPARE(number(*db, QStringLiteral("SELECT count(*) FROM Tbillnumber WHERE Frecbillprofix = 'SK'")),
                 qint64(1));
        // The keys the seeds drew go on after them.
        db->execute(QStringLiteral("INSERT INTO Tcashdenom (Fname, Fvalue) VALUES ('2元纸币', 200)"));
        QCOMPARE(number(*db, QStringLiteral("SELECT max(Fkey) FROM Tcashdenom")), qint64(12));
    }

    void aDatabaseThatHoldsABookIsRefused() {
        DeliveredDatabase::create(address());
        try {
            DeliveredDatabase::create(address());
            QFAIL("a second book was made over the first");
        } catch (const DbOpenError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("不会覆盖")), qPrintable(e.message()));
        }
        auto db = Database::open(address());
        QCOMPARE(number(*db, QStringLiteral("SELECT count(*) FROM Tuser")), qint64(1));
    }

    // One table of the books is enough to refuse, whatever case it was made in; nothing is added.
    void aLoneTableOfTheBooksIsRefused() {
        QCOMPARE(TestServer::administer(QStringLiteral("CREATE TABLE \"TACCOUNT\" (x integer)"), m_name),
                 QString());
        QVERIFY_THROWS_EXCEPTION(DbOpenError, DeliveredDatabase::create(address()));
        QCOMPARE(TestServer::administer(QStringLiteral("SELECT 1 FROM tesvor_schema"), m_name),
                 QStringLiteral("42P01"));
    }

    void anotherProgramsTablesAreLeftAlone() {
        QCOMPARE(TestServer::administer(QStringLiteral("CREATE TABLE orders (x integer)"), m_name),
                 QString());
        DeliveredDatabase::create(address());
        QCOMPARE(TestServer::administer(QStringLiteral("SELECT x FROM orders"), m_name), QString());
    }

    void aFailedFillLeavesTheDatabaseEmpty() {
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, Database::create(address(), [](Database& db) {
                db.execute(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '差旅')"));
                throw std::runtime_error("stopped");
            }));
        QCOMPARE(TestServer::administer(QStringLiteral("SELECT 1 FROM tesvor_schema"), m_name),
                 QStringLiteral("42P01"));
        DeliveredDatabase::create(address()); // the database is free for a second try
        auto db = Database::open(address());
        QCOMPARE(number(*db, QStringLiteral("SELECT count(*) FROM Tdesc")), qint64(0));
    }

    void aMissingDatabaseIsRefused() {
        TestServer::dropBook(m_name);
        QVERIFY_THROWS_EXCEPTION(DbOpenError, DeliveredDatabase::create(address()));
    }

    // The journal one seat builds is never seen by another.
    void workTablesAreEachSeatsOwn() {
        TempDatabase t;
        auto first = t.open();
        auto second = t.open();
        first->execute(QStringLiteral("INSERT INTO Ttemaccdet (Faccnumb) VALUES ('1001')"));
        QCOMPARE(number(*first, QStringLiteral("SELECT count(*) FROM Ttemaccdet")), qint64(1));
        QCOMPARE(number(*second, QStringLiteral("SELECT count(*) FROM Ttemaccdet")), qint64(0));
        QCOMPARE(number(*second, QStringLiteral("SELECT count(*) FROM Taccbal")), qint64(0));
        QCOMPARE(number(*second, QStringLiteral("SELECT count(*) FROM Tdaybal")), qint64(0));
    }

    // Each test's book is a database of its own, gone with it.
    void testBooksAreApart() {
        QString url;
        {
            TempDatabase a;
            TempDatabase b;
            QVERIFY(a.onServer());
            QVERIFY(a.path() != b.path());
            a.exec(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '差旅')"));
            QCOMPARE(b.scalar(QStringLiteral("SELECT count(*) FROM Tdesc")), QVariant::fromValue<qint64>(0));
            url = a.path();
        }
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(StoreAddress::fromText(url)));
    }
};

TESVOR_TEST_MAIN(TestServerBook)
#include "test_server_book.moc"
