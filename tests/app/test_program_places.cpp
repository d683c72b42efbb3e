// Where the program finds its templates and database: beside the binary in the build, under
// share/tesvor and the person's data folder once installed, or where tesvor.conf says.
#include "app/ProgramConfig.h"
#include "app/ProgramPlaces.h"
#include "data/Database.h"
#include "data/DeliveredDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

class ProgramPlacesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString bin() const { return m_root.filePath(QStringLiteral("usr/bin")); }
    QString user() const { return m_root.filePath(QStringLiteral("home/.local/share/Tesvor")); }
    void install() { QVERIFY(QDir().mkpath(m_root.filePath(QStringLiteral("usr/share/tesvor/report")))); }

private slots:
    void init() {
        QDir(m_root.path()).removeRecursively();
        QVERIFY(QDir().mkpath(bin()));
    }

    void config_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("passwordFile");
        QTest::addColumn<QString>("error");
        const QString url = QStringLiteral("postgresql://tesvor@db.example:5433/books?sslmode=require");
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("notes and blanks") << "# 数据库\n\n  \n"
                                          << ""
                                          << ""
                                          << ""
                                          << "";
        QTest::newRow("file") << "file=/srv/books/a.mdb\n"
                              << "/srv/books/a.mdb"
                              << ""
                              << ""
                              << "";
        QTest::newRow("blanks around") << "  file = 账本.mdb \r\n"
                                       << "账本.mdb"
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("server") << "server=" + url + "\n"
                                << "" << url << ""
                                << "";
        QTest::newRow("server with its password file")
            << "server=" + url + "\npasswordfile=/home/cashier/.tesvor-pass\n"
            << "" << url << "/home/cashier/.tesvor-pass"
            << "";
        QTest::newRow("the short scheme") << "server=postgres://db.example/books"
                                          << ""
                                          << "postgres://db.example/books"
                                          << ""
                                          << "";
        QTest::newRow("both a file and a server")
            << "file=a.mdb\nserver=" + url << ""
            << ""
            << ""
            << "tesvor.conf：“file”和“server”只能写一个：账簿在文件里或在服务器上";
        QTest::newRow("neither, only a password file")
            << "passwordfile=/home/cashier/.tesvor-pass"
            << ""
            << ""
            << ""
            << "tesvor.conf：“passwordfile”只用于服务器，须同时写“server”";
        QTest::newRow("a password file beside a file")
            << "file=a.mdb\npasswordfile=p"
            << ""
            << ""
            << ""
            << "tesvor.conf：“passwordfile”只用于服务器，须同时写“server”";
        QTest::newRow("a server that is no URL")
            << "server=db.example"
            << ""
            << ""
            << ""
            << "tesvor.conf：“server”应写成 postgresql://用户@主机:端口/数据库";
        QTest::newRow("a server URL without a database")
            << "server=postgresql://db.example:5432"
            << ""
            << ""
            << ""
            << "tesvor.conf：数据库服务器地址不可用：没有写数据库名，应为 postgresql://用户@主机:端口/数据库";
        QTest::newRow("a server URL with a bad port, its password not repeated")
            << "server=postgresql://tesvor:s3cret@db.example:port/books"
            << ""
            << ""
            << ""
            << "tesvor.conf：数据库服务器地址不可用：写法不对（Invalid port or port number out of "
               "range），应为 "
               "postgresql://用户@主机:端口/数据库";
        QTest::newRow("unknown key") << "# x\nsever=" + url + "\n"
                                     << ""
                                     << ""
                                     << ""
                                     << "tesvor.conf 第 2 行：不认识的设置“sever”";
        QTest::newRow("mistyped password file key") << "server=" + url + "\npassword_file=p"
                                                    << ""
                                                    << ""
                                                    << ""
                                                    << "tesvor.conf 第 2 行：不认识的设置“password_file”";
        QTest::newRow("no equals") << "file /srv/a.mdb"
                                   << ""
                                   << ""
                                   << ""
                                   << "tesvor.conf 第 1 行：应写成“名称=值”：file /srv/a.mdb";
        QTest::newRow("no value") << "file="
                                  << ""
                                  << ""
                                  << ""
                                  << "tesvor.conf 第 1 行：“file”后没有值";
        QTest::newRow("twice") << "file=a.mdb\nfile=b.mdb"
                               << ""
                               << ""
                               << ""
                               << "tesvor.conf 第 2 行：“file”写了两次";
        QTest::newRow("server twice") << "server=" + url + "\nserver=" + url << ""
                                      << ""
                                      << ""
                                      << "tesvor.conf 第 2 行：“server”写了两次";
        QTest::newRow("key case matters") << "File=a.mdb"
                                          << ""
                                          << ""
                                          << ""
                                          << "tesvor.conf 第 1 行：不认识的设置“File”";
    }
    void config() {
        QFETCH(QString, text);
        QFETCH(QString, file);
        QFETCH(QString, server);
        QFETCH(QString, passwordFile);
        QFETCH(QString, error);
        const ProgramConfig config = readProgramConfig(text);
        QCOMPARE(config.error, error);
        QCOMPARE(config.file, file);
        QCOMPARE(config.server, server);
        QCOMPARE(config.passwordFile, passwordFile);
    }

    // The server's password comes from a file of the person's own that no one else may read; it
    // reaches the connection and is never shown.
    void serverPasswordFile_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("permissions"); // QFileDevice::Permissions; 0: no file
        QTest::addColumn<QString>("error");   // a part of the refusal; empty: taken
        const int ownerOnly = int(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QTest::newRow("0600") << QByteArray("s3cret\n") << ownerOnly << "";
        QTest::newRow("0400, no line end") << QByteArray("s3cret") << int(QFileDevice::ReadOwner) << "";
        QTest::newRow("readable by others")
            << QByteArray("s3cret\n") << int(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther)
            << "别人也能读写，不能使用：请只留给本人（chmod 600）";
        QTest::newRow("writable by the group")
            << QByteArray("s3cret\n") << int(ownerOnly | QFileDevice::WriteGroup) << "别人也能读写";
        QTest::newRow("no such file") << QByteArray() << 0 << "找不到服务器密码文件";
        QTest::newRow("empty first line") << QByteArray("\ns3cret\n") << ownerOnly << "的第一行没有密码";
    }
    void serverPasswordFile() {
        QFETCH(QByteArray, content);
        QFETCH(int, permissions);
        QFETCH(QString, error);
        const QString passwordFile = QDir(bin()).filePath(QStringLiteral("server.pass"));
        if (permissions != 0) {
            writeFile(passwordFile, content);
            QVERIFY(QFile::setPermissions(passwordFile, QFileDevice::Permissions(permissions)));
        }
        // A relative name counts from the program's folder.
        writeFile(QDir(bin()).filePath(ProgramConfig::FileName),
                  "server=postgresql://tesvor@db.example/books\npasswordfile=server.pass\n");
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        if (!error.isEmpty()) {
            QVERIFY2(places.error.startsWith(QStringLiteral("tesvor.conf：")), qPrintable(places.error));
            QVERIFY2(places.error.contains(error), qPrintable(places.error));
            return;
        }
        QCOMPARE(places.error, QString());
        QCOMPARE(places.store.kind(), StoreAddress::Kind::Server);
        QCOMPARE(places.store.password(), QStringLiteral("s3cret"));
        QCOMPARE(places.store.displayText(), QStringLiteral("服务器 db.example:5432/books"));
        QVERIFY(!places.userDatabase);
    }

    void confNamesAServerWithoutAPassword() {
        install();
        writeFile(QDir(bin()).filePath(ProgramConfig::FileName),
                  "server=postgresql://tesvor@db.example/books\n");
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.error, QString());
        QCOMPARE(places.store.url(), QStringLiteral("postgresql://tesvor@db.example/books"));
        QVERIFY(!places.store.hasPassword());
        // Nothing to make on the first start: the server's books are made by tesvor-admin init.
        QCOMPARE(createUserDatabase(places), QString());
        QVERIFY(!QFileInfo::exists(user()));
    }

    void buildFolderKeepsEverythingBeside() {
        // No share/tesvor: the build's bin/, where scripts/run.sh and the tests work.
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.files, bin());
        QCOMPARE(places.store.path(), QDir(bin()).filePath(DeliveredDatabase::FileName));
        QVERIFY(!places.userDatabase);
        QCOMPARE(createUserDatabase(places), QString());
        QVERIFY(!QFileInfo::exists(places.store.path()));
    }

    void installedUsesTheUserDataFolder() {
        install();
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.files, m_root.filePath(QStringLiteral("usr/share/tesvor")));
        QCOMPARE(places.store.path(), QDir(user()).filePath(DeliveredDatabase::FileName));
        QVERIFY(places.userDatabase);

        const QString message = createUserDatabase(places);
        QVERIFY2(message.contains(places.store.path()), qPrintable(message));
        QVERIFY(Database::open(places.store.path())->isOpen());
        // The second start finds it and says nothing.
        QCOMPARE(createUserDatabase(findProgramPlaces(bin(), user())), QString());
    }

    void installedPrefersADatabaseBesideIt() {
        install();
        writeFile(QDir(bin()).filePath(DeliveredDatabase::FileName), "x");
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.store.path(), QDir(bin()).filePath(DeliveredDatabase::FileName));
        QVERIFY(!places.userDatabase);
    }

    void confNamesTheDatabase_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("expected"); // relative to the temporary root
        QTest::newRow("relative, build") << false << "../books/a.mdb"
                                         << "usr/books/a.mdb";
        QTest::newRow("relative, installed") << true << "a.mdb"
                                             << "usr/bin/a.mdb";
        QTest::newRow("absolute, installed") << true << "@root/srv/b.mdb"
                                             << "srv/b.mdb";
    }
    void confNamesTheDatabase() {
        QFETCH(bool, installed);
        QFETCH(QString, named);
        QFETCH(QString, expected);
        if (installed)
            install();
        // Even a delivered file beside the program gives way to the one named.
        writeFile(QDir(bin()).filePath(DeliveredDatabase::FileName), "x");
        named.replace(QStringLiteral("@root"), m_root.path());
        writeFile(QDir(bin()).filePath(ProgramConfig::FileName), "file=" + named.toUtf8() + "\n");
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.error, QString());
        QCOMPARE(places.store.path(), m_root.filePath(expected));
        QVERIFY(!places.userDatabase);
    }

    void malformedConfIsRefused() {
        install();
        writeFile(QDir(bin()).filePath(ProgramConfig::FileName), "file=a.mdb\nport=5432\n");
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.error, QStringLiteral("tesvor.conf 第 2 行：不认识的设置“port”"));
        QCOMPARE(places.store.path(), QString());
        QVERIFY(!QFileInfo::exists(user()));
    }

    void userFolderThatCannotBeMadeIsReported() {
        install();
        writeFile(m_root.filePath(QStringLiteral("home/.local/share")), "a file, not a folder");
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QVERIFY_THROWS_EXCEPTION(std::exception, createUserDatabase(places));
    }
};

TESVOR_TEST_MAIN(ProgramPlacesTest)
#include "test_program_places.moc"
