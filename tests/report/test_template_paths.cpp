#include "report/TemplatePaths.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestTemplatePaths : public QObject {
    Q_OBJECT
private slots:
    // What is stored for a chosen file, and the file it names again once the program moved.
    void storedRelativeInsideTheProgramFolder_data() {
        QTest::addColumn<QString>("chosen"); // below the program folder "/opt/tesvor"
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("afterMove"); // resolved against "/home/cashier/tesvor"
        QTest::newRow("shipped form") << "/opt/tesvor/report/转账支票.apt"
                                      << "report/转账支票.apt"
                                      << "/home/cashier/tesvor/report/转账支票.apt";
        QTest::newRow("program folder itself") << "/opt/tesvor/电汇.apt"
                                               << "电汇.apt"
                                               << "/home/cashier/tesvor/电汇.apt";
        QTest::newRow("elsewhere stays absolute") << "/srv/forms/电汇.apt"
                                                  << "/srv/forms/电汇.apt"
                                                  << "/srv/forms/电汇.apt";
        // A folder whose name only begins like the program's is not inside it.
        QTest::newRow("sibling folder") << "/opt/tesvor-old/report/a.apt"
                                        << "/opt/tesvor-old/report/a.apt"
                                        << "/opt/tesvor-old/report/a.apt";
        QTest::newRow("dot segments cleaned") << "/opt/tesvor/report/../forms/a.apt"
                                              << "forms/a.apt"
                                              << "/home/cashier/tesvor/forms/a.apt";
        QTest::newRow("none chosen") << ""
                                     << ""
                                     << "";
    }
    void storedRelativeInsideTheProgramFolder() {
        QFETCH(QString, chosen);
        QFETCH(QString, stored);
        QFETCH(QString, afterMove);
        QCOMPARE(TemplatePaths::toStored(chosen, "/opt/tesvor"), stored);
        QCOMPARE(TemplatePaths::resolve(stored, "/home/cashier/tesvor"), afterMove);
    }

    void existsOnlyForAFile() {
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("report");
        QFile f(dir.filePath("report/转账支票.apt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(TemplatePaths::exists("report/转账支票.apt", dir.path()));
        QVERIFY(TemplatePaths::exists(dir.filePath("report/转账支票.apt"), "/elsewhere"));
        QVERIFY(!TemplatePaths::exists("report/电汇凭证.apt", dir.path()));
        QVERIFY(!TemplatePaths::exists("report", dir.path())); // a folder is no template
        QVERIFY(!TemplatePaths::exists("", dir.path()));
    }
};

TESVOR_TEST_MAIN(TestTemplatePaths)
#include "test_template_paths.moc"
