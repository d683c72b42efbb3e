/*
 * Tests signing in to a file book through SignIn::attempt and the TJlogin_frm dialog, using the
 * seeded account SA with password 482915. Each attempt goes through a fresh TJdm and yields a
 * SignInResult. The tests check either its refusal, a message plus the box to focus, or the
 * SignInContext and extra fields filled on success. Failures that reach the file are also checked
 * in the program log written beside it. OtherTesvor runs a second program that holds a file, to
 * show that only one Tesvor signs in to it at a time. Rights::navigationVisibility is checked on
 * its own as a mapping from rights, book state and server to navigation items. The dialog tests
 * use QSettings, FakePrompt and ModalDriver.
 */
#include "core/Rights.h"
#include "core/SignIn.h"
#include "core/ui/Jlogin.h"
#include "data/Jdm.h"
#include "data/PasswordHash.h"
#include "io/ProgramLog.h"
#include "support/FakePrompt.h"
#include "support/ModalDriver.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

#include <csignal>

namespace {

// Reads the program log in folder as non-empty lines. A log that cannot be opened gives an empty
// list, so the size checks fail instead of indexing past the end.
QStringList logLines(const QString& folder) {
    QFile log(QDir(folder).filePath(ProgramLog::FileName));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A second Tesvor signed in on the file in a process of its own, until it is let go or killed.
class OtherTesvor {
public:
    // Starts the second program with sign-in and the path, then blocks until its first output
    // arrives. said keeps that trimmed text, which is either the signed-in line or the refusal it
    // met. qFatal ends the whole run if nothing arrives within 30 seconds.
    explicit OtherTesvor(const QString& path) {
        m_process.start(QStringLiteral(TESVOR_SECOND_PROGRAM), {QStringLiteral("sign-in"), path});
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(30000))
            qFatal("the other Tesvor did not sign in");
        said = QString::fromUtf8(m_process.readAllStandardOutput()).trimmed();
    }
    // Quitting in the destructor ends any process still running when the test leaves scope.
    ~OtherTesvor() { quit(); }
    // Closing the write channel lets the second program go, as opposed to kill, and then waits up
    // to 30 seconds for it to finish.
    void quit() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
    }
    // SIGKILL gives the process no chance to clean up, so the file is left as a crash would leave
    // it.
    void kill() {
        ::kill(pid_t(m_process.processId()), SIGKILL);
        m_process.waitForFinished(30000);
    }
    QString said;

private:
    QProcess m_process;
};

} // namespace

class TestSignIn : public QObject {
    Q_OBJECT
private slots:
    // Clears the remembered login name before every test, so a name saved by one test does not
    // appear in the next dialog.
    void init() {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, TJlogin_frm::SettingsOrganization);
        s.clear();
    }

    // Two programs on one file would each book from the period they read at sign-in; the second
    // is told and does not open the file. The mark goes with the first program, however it ends.
    void aSecondTesvorOnTheFileIsTurnedAway_data() {
        QTest::addColumn<bool>("crash");
        QTest::newRow("the first one quits") << false;
        QTest::newRow("the first one is killed") << true;
    }
    void aSecondTesvorOnTheFileIsTurnedAway() {
        QFETCH(bool, crash);
        TempDatabase db;
        // A symbolic link to the same file must be turned away too, so the check follows the file
        // and not the path string typed.
        QVERIFY(QFile::link(db.path(), db.folder() + QStringLiteral("/link.mdb")));
        OtherTesvor first(db.path());
        QCOMPARE(first.said, QStringLiteral("已登录"));
        for (const QString& path : {db.path(), db.folder() + QStringLiteral("/link.mdb")}) {
            TJdm jdm;
            const SignInResult refused =
                SignIn::attempt(jdm, path, QStringLiteral("SA"), QStringLiteral("482915"));
            QVERIFY(refused.refusal);
            QCOMPARE(refused.refusal->message, QStringLiteral("系统提示：数据库已被另一个 Tesvor 打开！"));
            // A refused attempt leaves no connection open and no one signed in.
            QVERIFY(!jdm.isConnected());
            QVERIFY(!jdm.context().signedIn);
        }
        // The first program ends by quitting or by being killed, depending on the row, and either
        // way must free the file for the next sign-in.
        if (crash)
            first.kill();
        else
            first.quit();
        TJdm jdm;
        const SignInResult signedIn =
            SignIn::attempt(jdm, db.path(), QStringLiteral("SA"), QStringLiteral("482915"));
        QVERIFY2(!signedIn.refusal, qPrintable(signedIn.refusal ? signedIn.refusal->message : QString()));
        QVERIFY(jdm.context().signedIn);
        // And now this one holds the file against the next.
        OtherTesvor third(db.path());
        QCOMPARE(third.said, QStringLiteral("系统提示：数据库已被另一个 Tesvor 打开！"));
    }

    // Rows give the refusal and the box that gets focus: Luser for name faults, lpass for password
    // faults. An empty name wins over an empty password. Names match exactly, so a trailing blank
    // or lower case is an unknown user. Passwords are case-sensitive: Bob's stored hash is of
    // SECRET, so secret is wrong.
    void checksInOrder_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty user") << ""
                                    << "482915"
                                    << "系统提示：用户名不能为空！"
                                    << "Luser";
        QTest::newRow("empty user and password") << ""
                                                 << ""
                                                 << "系统提示：用户名不能为空！"
                                                 << "Luser";
        QTest::newRow("empty password") << "SA"
                                        << ""
                                        << "系统提示：密码不能为空！"
                                        << "lpass";
        QTest::newRow("unknown user") << "nobody"
                                      << "482915"
                                      << "系统提示：该用户不存在！"
                                      << "Luser";
        QTest::newRow("trailing blank") << "SA "
                                        << "482915"
                                        << "系统提示：该用户不存在！"
                                        << "Luser";
        QTest::newRow("other letter case of name") << "sa"
                                                   << "482915"
                                                   << "系统提示：该用户不存在！"
                                                   << "Luser";
        QTest::newRow("wrong password") << "SA"
                                        << "482916"
                                        << "系统提示：密码不对，请检测！"
                                        << "lpass";
        QTest::newRow("password in other case") << "Bob"
                                                << "secret"
                                                << "系统提示：密码不对，请检测！"
                                                << "lpass";
        // O'Neil exists with password y, so x gets as far as the password check; the quote in the
        // name must not break the lookup.
        QTest::newRow("quote in name") << "O'Neil"
                                       << "x"
                                       << "系统提示：密码不对，请检测！"
                                       << "lpass";
    }
    void checksInOrder() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TempDatabase t;
        // Adds Bob and O'Neil beside the seeded SA, with their password hashes passed as bound
        // values.
        t.exec(QStringLiteral("INSERT INTO Tuser (Fuser, Fpass) VALUES ('Bob', ?), ('O''Neil', ?)"),
               {PasswordHash::hash(QStringLiteral("SECRET")), PasswordHash::hash(QStringLiteral("y"))});
        TJdm jdm;
        // A name set beforehand shows whether the attempt clears it.
        jdm.context().loginUser = QStringLiteral("proposed");
        const SignInResult r = SignIn::attempt(jdm, t.path(), user, password);
        QVERIFY(r.refusal.has_value());
        QCOMPARE(r.refusal->message, message);
        QCOMPARE(r.refusal->focus, focus);
        QVERIFY(!jdm.context().signedIn);
        // Only a non-empty name refused as unknown must empty the proposed login; the empty-name
        // rows skip this check.
        if (focus == QStringLiteral("Luser") && !user.isEmpty())
            QVERIFY(jdm.context().loginUser.isEmpty()); // the attempt emptied the proposed name
    }

    // The screen shows the fixed message; the log beside the database keeps the reason.
    void connectionFailures_data() {
        // An empty contents value means no file is written, so the path does not exist.
        QTest::addColumn<QByteArray>("contents"); // empty: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << QByteArray() << "数据库文件不存在";
        // A file of plain text exists but is not a database, and the log must carry SQLite's own
        // reason.
        QTest::newRow("not a database") << QByteArray("just text") << "is not a database";
    }
    void connectionFailures() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tolm_cvDB.mdb"));
        if (!contents.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contents);
        }
        TJdm jdm;
        // A value set before the attempt, which the failure must leave as it was.
        jdm.context().accYear = 2020;
        const SignInResult r = SignIn::attempt(jdm, path, QStringLiteral("SA"), QStringLiteral("482915"));
        // The screen message is the same whatever the cause, and it names no box.
        QCOMPARE(r.refusal->message, QStringLiteral("系统提示:数据库连接失败!"));
        QVERIFY(r.refusal->focus.isEmpty());
        QVERIFY(!jdm.isConnected());
        QCOMPARE(jdm.context().accYear, quint16(2020)); // the context is reset only after connecting
        const QStringList lines = logLines(dir.path());
        // Each failure writes exactly one log line. It holds the reason and the path and starts
        // with a timestamp like 2024-05-01 09:30:00 followed by a space.
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(reason) && lines[0].contains(path), qPrintable(lines[0]));
        static const QRegularExpression timestamp(
            QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d "));
        QVERIFY2(timestamp.match(lines[0]).hasMatch(), qPrintable(lines[0]));
    }

    // A file written by a newer program is not called broken: the user is told to update.
    void newerDatabaseSaysSo() {
        TempDatabase t;
        // Marks the file with a schema version one step newer than this program knows.
        t.exec(QStringLiteral("PRAGMA user_version = %1").arg(Database::SchemaVersion + 1));
        TJdm jdm;
        const SignInResult r = SignIn::attempt(jdm, t.path(), QStringLiteral("SA"), QStringLiteral("482915"));
        QVERIFY(r.refusal.has_value());
        // The refusal names the file's version, here SchemaVersion + 1, instead of giving the
        // general connection failure.
        QCOMPARE(r.refusal->message, QStringLiteral("系统提示:数据库版本 %1 比本程序新，请使用新版程序!")
                                         .arg(Database::SchemaVersion + 1));
        QVERIFY(!jdm.isConnected());
        QVERIFY(!jdm.context().signedIn);
        const QStringList lines = logLines(t.folder());
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(QStringLiteral("数据库版本 %1").arg(Database::SchemaVersion + 1)),
                 qPrintable(lines[0]));
    }

    // A log that cannot be written changes nothing of the sign-in.
    void unwritableLogIsSkipped() {
        TempDatabase t;
        // A directory sitting at the log file's path makes writing the log fail.
        QVERIFY(QDir(t.folder()).mkdir(ProgramLog::FileName)); // a folder where the log file would be
        TJdm jdm;
        // none.mdb does not exist, so this attempt fails and tries to log; the refusal must still
        // be the usual connection failure.
        const SignInResult wrong = SignIn::attempt(jdm, t.folder() + QStringLiteral("/none.mdb"),
                                                   QStringLiteral("SA"), QStringLiteral("482915"));
        QCOMPARE(wrong.refusal->message, SignIn::ConnectionFailed);
        // The same TJdm then signs in to the real file, so a failed log write leaves nothing
        // behind that blocks a later attempt.
        const SignInResult right =
            SignIn::attempt(jdm, t.path(), QStringLiteral("SA"), QStringLiteral("482915"));
        QVERIFY(!right.refusal);
        QVERIFY(jdm.context().signedIn);
    }

    void successLoadsContext() {
        TempDatabase t;
        // Fills the system record with period 2024/5, its date range and Fsysini 1; the test
        // expects the last to surface as booksStarted.
        t.exec(QStringLiteral("INSERT INTO Tsystem (Faccyea, Faccmon, Faccsdate, Faccedate, Fsysini) "
                              "VALUES (2024, 5, '2024-05-01', '2024-05-31', 1)"));
        t.exec(QStringLiteral("INSERT INTO Tcorp (Fname) VALUES ('兴业公司')"));
        TJdm jdm;
        const SignInResult r = SignIn::attempt(jdm, t.path(), QStringLiteral("SA"), QStringLiteral("482915"));
        QVERIFY(!r.refusal);
        const SignInContext& c = jdm.context();
        QVERIFY(c.signedIn);
        QCOMPARE(c.loginUser, QStringLiteral("SA"));
        QCOMPARE(c.accYear, quint16(2024));
        QCOMPARE(c.accMonth, quint16(5));
        QCOMPARE(c.accStartDate, QDate(2024, 5, 1));
        QCOMPARE(c.accEndDate, QDate(2024, 5, 31));
        QVERIFY(r.booksStarted);
        QCOMPARE(r.corpName, QStringLiteral("兴业公司"));
        QCOMPARE(r.rights.size(), 16);
        // periodText joins year, 年 and month with no padding, so 2024 and 5 give 2024年5.
        QCOMPARE(SignIn::periodText(c.accYear, c.accMonth), QStringLiteral("2024年5"));
    }

    // With no Tsystem row, the period stays at zero and the books count as not started. corpName
    // stays null because Tcorp has no row either.
    void emptySystemRecordSignsInAtPeriodZero() {
        TempDatabase t;
        TJdm jdm;
        jdm.context().accStartDate = QDate(2023, 1, 1);
        const SignInResult r = SignIn::attempt(jdm, t.path(), QStringLiteral("SA"), QStringLiteral("482915"));
        QVERIFY(!r.refusal);
        QCOMPARE(jdm.context().accYear, quint16(0));
        QCOMPARE(jdm.context().accMonth, quint16(0));
        // The status bar says the books are not started rather than "0年0".
        QCOMPARE(SignIn::periodText(jdm.context().accYear, jdm.context().accMonth), QStringLiteral("未启用"));
        QVERIFY(r.corpName.isNull());
        QVERIFY(!r.booksStarted);
        QCOMPARE(jdm.context().accStartDate, QDate(2023, 1, 1)); // dates keep their earlier values
    }

    // A row whose period columns are NULL reads like no row: both stay 0 and the text is the
    // not-started one.
    void nullPeriodColumnsKeepZero() {
        TempDatabase t;
        t.exec(QStringLiteral("INSERT INTO Tsystem (Faccyea, Faccmon) VALUES (NULL, NULL)"));
        TJdm jdm;
        QVERIFY(!SignIn::attempt(jdm, t.path(), QStringLiteral("SA"), QStringLiteral("482915")).refusal);
        QCOMPARE(jdm.context().accYear, quint16(0));
        QCOMPARE(jdm.context().accMonth, quint16(0));
        QCOMPARE(SignIn::periodText(jdm.context().accYear, jdm.context().accMonth), QStringLiteral("未启用"));
    }

    // Each row lists the rights granted, whether the books are started and whether they sit on a
    // server, and the items expected to show. Every item not listed must be hidden.
    void rightsDecideNavigation_data() {
        QTest::addColumn<QStringList>("granted");
        QTest::addColumn<bool>("booksStarted");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"recbillitem", "paybillitem", "recdetitem",  "paydetitem",  "accdetitem",
                              "accbalitem",  "daybalitem",  "bankrecitem", "accountitem", "banbillitem",
                              "venderitem",  "clientitem",  "usemanitem",  "setaccitem",  "cansetaccitem",
                              "descitem",    "chequeitem",  "restoreitem", "audititem",   "voucheritem",
                              "subjectitem"};
        // allRights takes every column that Rights::table lists, so the rows with every right
        // follow the table rather than a hand-written list.
        QStringList allRights;
        for (const RightItems& r : Rights::table())
            allRights << r.column;
        QTest::newRow("no rights") << QStringList() << false << false << QStringList();
        QTest::newRow("every right") << allRights << false << false << all;
        // One right can show several items: Fsetacc shows both closing items, Fvoucher adds the
        // chart of subjects, Faccbal the daily balance, and Fuseman the restore and audit items.
        QTest::newRow("closing right shows both items")
            << QStringList{"Fsetacc"} << false << false << QStringList{"setaccitem", "cansetaccitem"};
        QTest::newRow("books started, every right") << allRights << true << false << all;
        QTest::newRow("the cheque register alone")
            << QStringList{"Fcheque"} << false << false << QStringList{"chequeitem"};
        QTest::newRow("the vouchers with their chart of subjects")
            << QStringList{"Fvoucher"} << false << false << QStringList{"voucheritem", "subjectitem"};
        QTest::newRow("receipts and descriptions")
            << QStringList{"Frecbill", "Fdesc"} << false << false << QStringList{"recbillitem", "descitem"};
        QTest::newRow("fund reports without bank reconciliation")
            << QStringList{"Faccbal"} << false << false << QStringList{"accbalitem", "daybalitem"};
        QTest::newRow("managing users also restores backups and reads the audit trail")
            << QStringList{"Fuseman"} << false << false
            << QStringList{"usemanitem", "restoreitem", "audititem"};
        QTest::newRow("bank reconciliation alone")
            << QStringList{"Fbankrec"} << false << false << QStringList{"bankrecitem"};
        // A server's books are neither compacted nor restored from a file by a seat.
        QStringList onServer = all;
        // On a server, restoreitem drops out even with every right granted; compitem is checked
        // apart from this list.
        onServer.removeAll(QStringLiteral("restoreitem"));
        QTest::newRow("every right, on a server") << allRights << true << true << onServer;
        QTest::newRow("managing users on a server restores no backups")
            << QStringList{"Fuseman"} << false << true << QStringList{"usemanitem", "audititem"};
        QTest::newRow("no rights on a server") << QStringList() << false << true << QStringList();
    }
    void rightsDecideNavigation() {
        QFETCH(QStringList, granted);
        QFETCH(bool, booksStarted);
        QFETCH(bool, onServer);
        QFETCH(QStringList, shown);
        UserRights rights;
        // Every right in the table gets an entry, true only when granted lists it, so no right is
        // simply absent from the map.
        for (const RightItems& r : Rights::table())
            rights.insert(r.column, granted.contains(r.column));
        const QHash<QString, bool> visible = Rights::navigationVisibility(rights, booksStarted, onServer);
        // The opening item is skipped here and checked after the loop, because its presence
        // depends on booksStarted rather than on rights.
        for (auto it = visible.cbegin(); it != visible.cend(); ++it) {
            if (it.key() == Rights::OpeningItem)
                continue;
            QCOMPARE(it.value(), shown.contains(it.key()));
        }
        // The compaction belongs to no right: only a server hides it.
        QCOMPARE(visible.value(QStringLiteral("compitem"), true), !onServer);
        QCOMPARE(visible.contains(Rights::OpeningItem), booksStarted);
        // When booksStarted adds the opening item, the item is hidden.
        if (booksStarted)
            QVERIFY(!visible.value(Rights::OpeningItem));
    }

    // A missing or empty remembered name falls back to SA.
    void dialogProposesRememberedName_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no value") << QVariant() << "SA";
        QTest::newRow("a name") << QVariant(QStringLiteral("张三")) << "张三";
        QTest::newRow("empty name") << QVariant(QString()) << "SA";
    }
    void dialogProposesRememberedName() {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, TJlogin_frm::SettingsOrganization);
        s.clear();
        if (stored.isValid())
            s.setValue(TJlogin_frm::SettingsKey, stored);
        s.sync();
        TJdm jdm;
        FakePrompt prompt;
        // A path that does not exist is enough here, since these checks never sign in.
        TJlogin_frm dialog(jdm, prompt, QStringLiteral("/nonexistent/tolm_cvDB.mdb"));
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("Luser"))->text(), shown);
        QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("lpass"))->text(), QStringLiteral("482915"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("登录"));
    }

    void saveRemembersTheTypedName() {
        TJdm jdm;
        FakePrompt prompt;
        TJlogin_frm dialog(jdm, prompt, QStringLiteral("/nonexistent/tolm_cvDB.mdb"));
        dialog.findChild<QLineEdit*>(QStringLiteral("Luser"))->setText(QStringLiteral("O'Neil"));
        // cxButton1 stores the typed name without signing in and reports the save through the
        // prompt.
        dialog.findChild<QPushButton*>(QStringLiteral("cxButton1"))->click();
        QCOMPARE(prompt.said, QStringList{QStringLiteral("系统提示：保存成功！")});
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, TJlogin_frm::SettingsOrganization);
        QCOMPARE(s.value(TJlogin_frm::SettingsKey).toString(), QStringLiteral("O'Neil"));
    }

    void enterChainAndLogin() {
        TempDatabase t;
        TJdm jdm;
        FakePrompt prompt;
        TJlogin_frm dialog(jdm, prompt, t.path());
        // Return in the name box moves to the password box, keypad Enter moves from there to
        // logbtn, and Return on logbtn signs in and accepts the dialog.
        ModalDriver::whenShown([](QWidget* d) {
            auto* user = d->findChild<QLineEdit*>(QStringLiteral("Luser"));
            QCOMPARE(QApplication::focusWidget(), user);
            QTest::keyClick(user, Qt::Key_Return);
            auto* pass = d->findChild<QLineEdit*>(QStringLiteral("lpass"));
            QCOMPARE(QApplication::focusWidget(), pass);
            QTest::keyClick(pass, Qt::Key_Enter, Qt::KeypadModifier); // the keypad's Enter works alike
            QCOMPARE(QApplication::focusWidget(), d->findChild<QPushButton*>(QStringLiteral("logbtn")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(jdm.context().signedIn);
        QVERIFY(prompt.said.isEmpty());
    }

    void failedAttemptKeepsDialogOpen() {
        TempDatabase t;
        TJdm jdm;
        FakePrompt prompt;
        TJlogin_frm dialog(jdm, prompt, t.path());
        // A wrong password leaves the dialog open with focus back in the password box, and
        // cxButton2 then rejects it.
        ModalDriver::whenShown([&](QWidget* d) {
            d->findChild<QLineEdit*>(QStringLiteral("lpass"))->setText(QStringLiteral("wrong"));
            d->findChild<QPushButton*>(QStringLiteral("logbtn"))->click();
            QVERIFY(d->isVisible());
            QCOMPARE(QApplication::focusWidget(), d->findChild<QLineEdit*>(QStringLiteral("lpass")));
            d->findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // The refusal reaches the prompt exactly once.
        QCOMPARE(prompt.said, QStringList{QStringLiteral("系统提示：密码不对，请检测！")});
        QVERIFY(!jdm.context().signedIn);
    }
};

TESVOR_TEST_MAIN(TestSignIn)
#include "test_sign_in.moc"
