// The desktop's links: the link goes to xdg-open, and a failure is reported only when xdg-open
// says there was no program for it. A stand-in xdg-open on the PATH plays the desktop.
#include "support/TestMain.h"
#include "widgets/Platform.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void linksGoThroughXdgOpen_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("failed");
        QTest::newRow("a program opened it") << 0 << false;
        QTest::newRow("no program for it") << 3 << true;
        QTest::newRow("the program failed") << 4 << true;
    }
    void linksGoThroughXdgOpen() {
        QFETCH(int, exitCode);
        QFETCH(bool, failed);
        QTemporaryDir bin;
        const QString received = bin.filePath(QStringLiteral("received"));
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                         .arg(received)
                         .arg(exitCode)
                         .toUtf8());
        opener.close();
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toUtf8() + ':' + path);

        DesktopPlatform platform;
        int failures = 0;
        platform.openUrl(QUrl(QStringLiteral("mailto:support@tesvor.example?subject=Tesvor")),
                         [&failures] { ++failures; });
        qputenv("PATH", path);
        QTRY_VERIFY(qApp->findChildren<QProcess*>().isEmpty()); // xdg-open has ended
        QFile got(received);
        QVERIFY(got.open(QIODevice::ReadOnly));
        QCOMPARE(got.readAll(), QByteArray("mailto:support@tesvor.example?subject=Tesvor"));
        QCOMPARE(failures, failed ? 1 : 0);
    }
};

TESVOR_TEST_MAIN(PlatformTest)
#include "test_widgets_platform.moc"
