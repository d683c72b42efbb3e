// Where the books are: a path is a file, a postgresql:// URL a server; what a person reads of it
// never shows the password, and a URL that names no single database is refused in words.
#include "data/DbError.h"
#include "data/StoreAddress.h"
#include "io/UserDataFolder.h"
#include "support/TestMain.h"

class TestStoreAddress : public QObject {
    Q_OBJECT
private slots:
    void read_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a file") << "/srv/books/tolm_cvDB.mdb" << false << "本地文件 /srv/books/tolm_cvDB.mdb";
        QTest::newRow("a file named like a URL") << "postgresql.mdb" << false << "本地文件 postgresql.mdb";
        QTest::newRow("server with everything")
            << "postgresql://cashier:s3cret@db.example:5433/books?sslmode=require" << true
            << "服务器 db.example:5433/books";
        QTest::newRow("the short scheme, the server's port")
            << "postgres://db.example/books" << true << "服务器 db.example:5432/books";
        QTest::newRow("scheme in capitals")
            << "PostgreSQL://db.example/books" << true << "服务器 db.example:5432/books";
        QTest::newRow("no host") << "postgresql:///books" << true << "服务器 localhost:5432/books";
        QTest::newRow("a socket folder")
            << "postgresql:///books?host=/run/pg&port=5544" << true << "服务器 /run/pg:5544/books";
        QTest::newRow("IPv6") << "postgresql://[::1]:5433/books" << true << "服务器 [::1]:5433/books";
        QTest::newRow("escaped database name")
            << "postgresql://db.example/%E8%B4%A6%E6%9C%AC" << true << "服务器 db.example:5432/账本";
        QTest::newRow("password with an escaped at sign")
            << "postgresql://cashier:p%40ss@db.example/books" << true << "服务器 db.example:5432/books";
    }
    void read() {
        QFETCH(QString, text);
        QFETCH(bool, server);
        QFETCH(QString, shown);
        const StoreAddress address = StoreAddress::fromText(text);
        QCOMPARE(address.kind() == StoreAddress::Kind::Server, server);
        QCOMPARE(address.displayText(), shown);
        QCOMPARE(server ? address.url() : address.path(), text);
        QCOMPARE(server ? address.path() : address.url(), QString());
    }

    void refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("no database") << "postgresql://db.example"
                                     << "没有写数据库名";
        QTest::newRow("only a slash") << "postgresql://db.example/"
                                      << "没有写数据库名";
        QTest::newRow("a path for a database") << "postgresql://db.example/a/b"
                                               << "没有写数据库名";
        QTest::newRow("a port that is no number") << "postgresql://db.example:abc/books"
                                                  << "写法不对";
        QTest::newRow("a port that is no number after a password")
            << "postgresql://tesvor:s3cret@db.example:abc/books"
            << "写法不对（Invalid port or port number out of range），";
        QTest::newRow("a port parameter that is no number") << "postgresql:///books?port=x"
                                                            << "端口不对";
        QTest::newRow("several servers") << "postgresql:///books?host=a,b"
                                         << "只能写一台服务器";
    }
    void refused() {
        QFETCH(QString, text);
        QFETCH(QString, words);
        try {
            StoreAddress::fromText(text);
            QFAIL("the address was taken");
        } catch (const DbOpenError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("数据库服务器地址不可用：")),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(words), qPrintable(e.message()));
            // The words never repeat the address, whose password would show with it.
            QVERIFY2(!e.message().contains(QStringLiteral("s3cret")), qPrintable(e.message()));
        }
    }

    // A password from outside the URL goes with the address to the connection and is never shown;
    // a login carries a password when either the URL or the one given beside it has one.
    void password_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("carried");
        QTest::newRow("none") << "postgresql://tesvor@db.example/books"
                              << "" << false;
        QTest::newRow("in the URL") << "postgresql://tesvor:s3cret@db.example/books"
                                    << "" << true;
        QTest::newRow("as a URL parameter") << "postgresql://db.example/books?password=s3cret"
                                            << "" << true;
        QTest::newRow("given beside") << "postgresql://tesvor@db.example/books"
                                      << "s3cret" << true;
        QTest::newRow("a file never has one") << "/srv/books/a.mdb"
                                              << "" << false;
    }
    void password() {
        QFETCH(QString, text);
        QFETCH(QString, given);
        QFETCH(bool, carried);
        const StoreAddress plain = StoreAddress::fromText(text);
        const StoreAddress address = given.isEmpty() ? plain : plain.withPassword(given);
        QCOMPARE(address.hasPassword(), carried);
        QCOMPARE(address.password(), given);
        QCOMPARE(address.displayText(), plain.displayText());
        QVERIFY(!address.displayText().contains(QStringLiteral("s3cret")));
        QCOMPARE(address.url(), plain.url());
    }

    // The log and the automatic backups go beside a file, and into the person's data folder for a
    // server, which has no folder here.
    void localFolder() {
        QCOMPARE(StoreAddress(QStringLiteral("/srv/books/a.mdb")).localFolder(),
                 QStringLiteral("/srv/books"));
        QCOMPARE(StoreAddress::fromText(QStringLiteral("postgresql://db.example/books")).localFolder(),
                 userDataFolder());
    }

    // Every path the program has always opened is still a file's address, without a word more.
    void aPathIsAFile() {
        const StoreAddress address = QStringLiteral("/home/cashier/tolm_cvDB.mdb");
        QCOMPARE(address.kind(), StoreAddress::Kind::File);
        QCOMPARE(address.path(), QStringLiteral("/home/cashier/tolm_cvDB.mdb"));
    }
};

TESVOR_TEST_MAIN(TestStoreAddress)
#include "test_store_address.moc"
