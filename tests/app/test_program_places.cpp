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
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("notes and blanks") << "# 数据库\n\n  \n"
                                          << ""
                                          << "";
        QTest::newRow("file") << "file=/srv/books/a.mdb\n"
                              << "/srv/books/a.mdb"
                              << "";
        QTest::newRow("blanks around") << "  file = 账本.mdb \r\n"
                                       << "账本.mdb"
                                       << "";
        QTest::newRow("unknown key") << "# x\nserver=db.example\n"
                                     << ""
                                     << "tesvor.conf 第 2 行：不认识的设置“server”";
        QTest::newRow("no equals") << "file /srv/a.mdb"
                                   << ""
                                   << "tesvor.conf 第 1 行：应写成“名称=值”：file /srv/a.mdb";
        QTest::newRow("no value") << "file="
                                  << ""
                                  << "tesvor.conf 第 1 行：“file”后没有值";
        QTest::newRow("twice") << "file=a.mdb\nfile=b.mdb"
                               << ""
                               << "tesvor.conf 第 2 行：“file”写了两次";
        QTest::newRow("key case matters") << "File=a.mdb"
                                          << ""
                                          << "tesvor.conf 第 1 行：不认识的设置“File”";
    }
    void config() {
        QFETCH(QString, text);
        QFETCH(QString, file);
        QFETCH(QString, error);
        const ProgramConfig config = readProgramConfig(text);
        QCOMPARE(config.error, error);
        QCOMPARE(config.file, file);
    }

    void buildFolderKeepsEverythingBeside() {
        // No share/tesvor: the build's bin/, where scripts/run.sh and the tests work.
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.files, bin());
        QCOMPARE(places.database, QDir(bin()).filePath(DeliveredDatabase::FileName));
        QVERIFY(!places.userDatabase);
        QCOMPARE(createUserDatabase(places), QString());
        QVERIFY(!QFileInfo::exists(places.database));
    }

    void installedUsesTheUserDataFolder() {
        install();
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.files, m_root.filePath(QStringLiteral("usr/share/tesvor")));
        QCOMPARE(places.database, QDir(user()).filePath(DeliveredDatabase::FileName));
        QVERIFY(places.userDatabase);

        const QString message = createUserDatabase(places);
        QVERIFY2(message.contains(places.database), qPrintable(message));
        QVERIFY(Database::open(places.database)->isOpen());
        // The second start finds it and says nothing.
        QCOMPARE(createUserDatabase(findProgramPlaces(bin(), user())), QString());
    }

    void installedPrefersADatabaseBesideIt() {
        install();
        writeFile(QDir(bin()).filePath(DeliveredDatabase::FileName), "x");
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.database, QDir(bin()).filePath(DeliveredDatabase::FileName));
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
        QCOMPARE(places.database, m_root.filePath(expected));
        QVERIFY(!places.userDatabase);
    }

    void malformedConfIsRefused() {
        install();
        writeFile(QDir(bin()).filePath(ProgramConfig::FileName), "file=a.mdb\nport=5432\n");
        const ProgramPlaces places = findProgramPlaces(bin(), user());
        QCOMPARE(places.error, QStringLiteral("tesvor.conf 第 2 行：不认识的设置“port”"));
        QCOMPARE(places.database, QString());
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
