// Signing in on books kept on the tests' database server: several seats at once with no lock on a
// file, the server's password asked for after 登录 when the server wants one nothing gave (and asked
// again after a wrong one), a failed connection logged in the person's data folder without the
// password, and the main window naming the server and offering neither 数据压缩 nor 数据恢复.
#include "core/SignIn.h"
#include "core/ui/Jlogin.h"
#include "core/ui/Jmain.h"
#include "data/Jdm.h"
#include "io/ProgramLog.h"
#include "io/UserDataFolder.h"
#include "support/FakePlatform.h"
#include "support/FakePrompt.h"
#include "support/ModalDriver.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"
#include "widgets/NavigationBar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// The role of the tests' server that must log in with a password.
const QString PasswordRole = QStringLiteral("tesvor_login");
const QString RightPassword = QStringLiteral("right");

// Types into the server's password dialog and answers it.
void answerServerPassword(const QString& password, const QString& button = QStringLiteral("okbtn")) {
    ModalDriver::whenShown([password, button](QWidget* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Jserverpass_frm"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("服务器密码"));
        dialog->findChild<QLineEdit*>(QStringLiteral("serverpass"))->setText(password);
        dialog->findChild<QPushButton*>(button)->click();
    });
}
} // namespace

class TestServerSignIn : public QObject {
    Q_OBJECT

    TempDatabase m_book;
    QTemporaryDir m_dataHome;

    // The book's URL as the role that needs a password, with none in it.
    StoreAddress asPasswordRole() const {
        QString url = m_book.path();
        url.replace(QStringLiteral("user=tesvor"), QStringLiteral("user=") + PasswordRole);
        return StoreAddress::fromText(url);
    }

private slots:
    void initTestCase() {
        QVERIFY(m_book.onServer());
        qputenv("XDG_DATA_HOME", m_dataHome.path().toUtf8());
        m_book.exec(QStringLiteral("DO $$BEGIN CREATE ROLE %1 LOGIN PASSWORD '%2'; "
                                   "EXCEPTION WHEN duplicate_object THEN NULL; END$$")
                        .arg(PasswordRole, RightPassword));
        m_book.exec(QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(PasswordRole));
        m_book.exec(QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO %1").arg(PasswordRole));
    }

    // Several seats are the point: another program signs in while this one works.
    void severalSeatsSignInAtOnce() {
        TJdm here;
        QVERIFY(
            !SignIn::attempt(here, m_book.address(), QStringLiteral("SA"), QStringLiteral("482915")).refusal);
        QProcess other;
        other.start(QStringLiteral(TESVOR_SECOND_PROGRAM), {QStringLiteral("sign-in"), m_book.path()});
        QVERIFY(other.waitForStarted());
        QVERIFY(other.waitForReadyRead(60000));
        QCOMPARE(QString::fromUtf8(other.readAllStandardOutput()).trimmed(), QStringLiteral("已登录"));
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(30000));
        QVERIFY(here.context().signedIn);
    }

    void aFailedConnectionIsLoggedInTheDataFolder() {
        QString url = m_book.path();
        url.replace(QStringLiteral("user=tesvor"), QStringLiteral("user=tesvor&password=topsecret"));
        url.replace(QStringLiteral(":///"), QStringLiteral(":///no_such_books_"));
        TJdm jdm;
        const SignInResult result =
            SignIn::attempt(jdm, StoreAddress::fromText(url), QStringLiteral("SA"), QStringLiteral("482915"));
        QVERIFY(result.refusal);
        QCOMPARE(result.refusal->message, SignIn::ConnectionFailed);
        QVERIFY(!result.serverPasswordNeeded); // the URL had one
        QFile log(QDir(userDataFolder()).filePath(ProgramLog::FileName));
        QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(log.fileName()));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.contains(QStringLiteral("登录时连接数据库 服务器 ")), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("topsecret")));
    }

    void theServerPasswordIsAskedFor() {
        TJdm jdm;
        FakePrompt prompt;
        TJlogin_frm login(jdm, prompt, asPasswordRole());
        login.show();
        answerServerPassword(RightPassword);
        login.findChild<QPushButton*>(QStringLiteral("logbtn"))->click();
        QVERIFY(jdm.context().signedIn);
        QCOMPARE(prompt.said, QStringList());
        QCOMPARE(jdm.store().password(), RightPassword);
        QCOMPARE(login.result().refusal, std::nullopt);
    }

    // A wrong password or none is the failed connection of any sign-in, and the next 登录 asks again.
    void aWrongPasswordIsAskedForAgain() {
        TJdm jdm;
        FakePrompt prompt;
        TJlogin_frm login(jdm, prompt, asPasswordRole());
        login.show();
        QPushButton* signIn = login.findChild<QPushButton*>(QStringLiteral("logbtn"));
        answerServerPassword(QStringLiteral("wrong"));
        signIn->click();
        QVERIFY(!jdm.context().signedIn);
        QCOMPARE(prompt.said, QStringList{SignIn::ConnectionFailed});
        answerServerPassword(QString(), QStringLiteral("cancelbtn"));
        signIn->click();
        QVERIFY(!jdm.context().signedIn);
        QCOMPARE(prompt.said, (QStringList{SignIn::ConnectionFailed, SignIn::ConnectionFailed}));
        answerServerPassword(RightPassword);
        signIn->click();
        QVERIFY(jdm.context().signedIn);
    }

    // The dialog names the server it asks for, never what the URL holds besides.
    void theDialogNamesTheServer() {
        TJdm jdm;
        FakePrompt prompt;
        TJlogin_frm login(jdm, prompt, asPasswordRole());
        login.show();
        QString shown;
        ModalDriver::whenShown([&shown](QWidget* dialog) {
            shown = dialog->findChild<QLabel*>(QStringLiteral("serverlab"))->text();
            dialog->findChild<QPushButton*>(QStringLiteral("cancelbtn"))->click();
        });
        login.findChild<QPushButton*>(QStringLiteral("logbtn"))->click();
        QCOMPARE(shown, m_book.address().displayText());
        QVERIFY(shown.startsWith(QStringLiteral("服务器 ")));
    }

    void theMainWindowOnAServer() {
        TJdm jdm;
        FakePrompt prompt;
        FakePlatform platform;
        platform.books = m_book.address();
        TJmain_frm main(jdm, prompt, platform);
        main.show();
        ModalDriver::whenShown(
            [](QWidget* d) { d->findChild<QPushButton*>(QStringLiteral("logbtn"))->click(); });
        main.ensureSignedIn();
        QVERIFY(jdm.context().signedIn);
        QCOMPARE(main.statusText(TJmain_frm::StorePanel), m_book.address().displayText());
        const NavigationBar* nav = main.navigation();
        QVERIFY(nav->item(QStringLiteral("compitem"))->isHidden());
        QVERIFY(nav->item(QStringLiteral("restoreitem"))->isHidden());
        QVERIFY(!nav->item(QStringLiteral("backitem"))->isHidden());
    }
};

TESVOR_TEST_MAIN(TestServerSignIn)
#include "test_server_sign_in.moc"
