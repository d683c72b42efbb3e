#include "data/Database.h"
#include "data/DeliveredDatabase.h"
#include "data/PasswordHash.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void fileIsEncrypted() {
        TempDatabase t;
        QFile f(t.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray head = f.read(16);
        QVERIFY(!head.startsWith("SQLite format 3"));
        // Nothing of the contents shows through.
        f.seek(0);
        const QByteArray all = f.readAll();
        QVERIFY(!all.contains("Taccount"));
        QVERIFY(!all.contains("CREATE TABLE"));
    }

    void wrongKeyIsRefused() {
        TempDatabase t;
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(t.path(), "wrongpassw"));
        QVERIFY(Database::open(t.path()) != nullptr);
    }

    void unusableFilesAreRefused_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("text file") << QByteArray("hello, this is not a database\n");
        QTest::newRow("plain sqlite header") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0');
        QTest::newRow("random bytes") << QByteArray(8192, '\x5a');
    }
    void unusableFilesAreRefused() {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
        f.close();
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(path));
    }

    void missingAndTruncatedFilesAreRefused() {
        TempDatabase t;
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(t.folder() + QStringLiteral("/none.mdb")));
        QFile f(t.path());
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() / 3));
        f.close();
        QVERIFY_THROWS_EXCEPTION(DbOpenError, Database::open(t.path()));
    }

    // A version the program does not know is refused; a newer one is told apart, with its number.
    void unknownSchemaVersionIsRefused_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("newer");
        QTest::newRow("none") << 0 << false;
        QTest::newRow("negative") << -1 << false;
        QTest::newRow("next") << Database::SchemaVersion + 1 << true;
        QTest::newRow("far newer") << 99 << true;
    }
    void unknownSchemaVersionIsRefused() {
        QFETCH(int, version);
        QFETCH(bool, newer);
        TempDatabase t;
        t.open()->execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        try {
            Database::open(t.path());
            QFAIL("opened");
        } catch (const DbNewerSchemaError& e) {
            QVERIFY(newer);
            QCOMPARE(e.version(), version);
        } catch (const DbOpenError& e) {
            QVERIFY2(!newer, e.what());
        }
    }

    void createRefusesToOverwrite() {
        TempDatabase t;
        const QByteArray before = [&] {
            QFile f(t.path());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QVERIFY_THROWS_EXCEPTION(DbOpenError, DeliveredDatabase::create(t.path()));
        QFile f(t.path());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void failedCreationLeavesNoFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tolm_cvDB.mdb"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Database::create(path, [](Database& db) {
                                     db.execute(QStringLiteral("INSERT INTO Tcorp (Fname) VALUES ('x')"));
                                     throw std::runtime_error("the seed failed");
                                 }));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
        DeliveredDatabase::create(path); // the name is free for a second try
        QVERIFY(Database::open(path));
    }

    void deliveredContents() {
        TempDatabase t;
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tuser")).toInt(), 1);
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fuser FROM Tuser")).toString(), QStringLiteral("SA"));
        const QString stored = t.scalar(QStringLiteral("SELECT Fpass FROM Tuser")).toString();
        QVERIFY(stored != QStringLiteral("482915"));
        QVERIFY(PasswordHash::verify(stored, QStringLiteral("482915")));
        QCOMPARE(
            t.scalar(QStringLiteral("SELECT Frecbill + Fpaybill + Frecdet + Fpaydet + Faccdet + Faccbal + "
                                    "Faccount + Fbanbill + Fvender + Fclient + Fuseman + Fsetacc + Fdesc "
                                    "FROM Tuser"))
                .toInt(),
            13);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tsystem")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tcorp")).toInt(), 0);
        // A prefix and the largest counter the column takes fit a bill number's 12 characters.
        const QString prefix = t.scalar(QStringLiteral("SELECT Frecbillprofix FROM Tbillnumber")).toString();
        QVERIFY(prefix.size() + 8 <= 12);
        QVERIFY(t.scalar(QStringLiteral("SELECT Frecbillcurnum FROM Tbillnumber")).isNull());
    }

    void valuesAreBoundNotSpliced() {
        TempDatabase t;
        const QString name = QStringLiteral("x'); DROP TABLE Tuser; --");
        t.exec(QStringLiteral("INSERT INTO Tdesc (Fnumb, Fname) VALUES (?, ?)"), {QStringLiteral("1"), name});
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fnumb FROM Tdesc WHERE Fname = ?"), {name}).toString(),
                 QStringLiteral("1"));
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tuser")).toInt(), 1);
    }

    void checksRefuseBadRows_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("account number too long")
            << "INSERT INTO Taccount (Fnumb, Ftype) VALUES (?, '现金')" << QVariantList{QString(11, u'1')};
        QTest::newRow("unknown account type")
            << "INSERT INTO Taccount (Fnumb, Ftype) VALUES ('1', ?)" << QVariantList{QStringLiteral("股票")};
        QTest::newRow("reserved description") << "INSERT INTO Trecpaybill (Fdesc, Ftype) VALUES (?, '收款')"
                                              << QVariantList{QStringLiteral("期初余额")};
        QTest::newRow("bad date") << "INSERT INTO Trecpaybill (Fdate, Ftype) VALUES (?, '收款')"
                                  << QVariantList{QStringLiteral("2024-02-30")};
        QTest::newRow("money as text") << "INSERT INTO Trecpaybill (Fdebi, Ftype) VALUES (?, '收款')"
                                       << QVariantList{QStringLiteral("12.5")};
        QTest::newRow("second system row")
            << "INSERT INTO Tsystem (Fkey, Faccyea) VALUES (2, ?)" << QVariantList{2024};
        QTest::newRow("duplicate user")
            << "INSERT INTO Tuser (Fuser) VALUES (?)" << QVariantList{QStringLiteral("SA")};
        QTest::newRow("double amount")
            << "INSERT INTO Trecpaybill (Fdebi, Ftype) VALUES (?, '收款')" << QVariantList{12.5};
        QTest::newRow("unknown value type") << "INSERT INTO Taccount (Fnumb, Ftype) VALUES (?, '现金')"
                                            << QVariantList{QVariant::fromValue(QStringList{"1"})};
    }
    void checksRefuseBadRows() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        TempDatabase t;
        auto db = t.open();
        QVERIFY_THROWS_EXCEPTION(DbError, db->prepare(sql).bindAll(params).run());
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Taccount")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Trecpaybill")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tsystem")).toInt(), 0);
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tuser")).toInt(), 1);
    }

    void transactionRollsBackOnException() {
        TempDatabase t;
        auto db = t.open();
        try {
            Transaction tx(*db);
            db->prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb) VALUES ('a')")).run();
            db->prepare(QStringLiteral("INSERT INTO Tdesc (Fnumb) VALUES ('a')")).run(); // duplicate
            tx.commit();
            QFAIL("the duplicate was accepted");
        } catch (const DbError&) {
        }
        QCOMPARE(t.scalar(QStringLiteral("SELECT count(*) FROM Tdesc")).toInt(), 0);
    }

    void passwordCheckIsExact_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("same") << "Ab1'x" << true;
        QTest::newRow("other case") << "ab1'x" << false;
        QTest::newRow("trailing blank") << "Ab1'x " << false;
        QTest::newRow("empty") << "" << false;
    }
    void passwordCheckIsExact() {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        static const QString stored = PasswordHash::hash(QStringLiteral("Ab1'x"));
        QCOMPARE(PasswordHash::verify(stored, typed), ok);
        QVERIFY(!PasswordHash::verify(QStringLiteral("Ab1'x"),
                                      QStringLiteral("Ab1'x"))); // plain text never matches
    }
};

TESVOR_TEST_MAIN(TestDatabase)
#include "test_database.moc"
