/*
 * Tests the password change rules and the dialog that applies them. PasswordChange::apply receives
 * the old, new and confirmation texts against the Tuser dataset of a TempDatabase. It must return
 * a verdict naming the first failed check and the box to focus, with Fpass left untouched. The
 * dialog tests first sign in through SignIn::attempt into a TJdm. They then drive TJpascha_frm
 * with ModalDriver, whose callback runs while the modal dialog is shown, and with FakePrompt,
 * which records each message the dialog reports. A change must be stored so that only the new
 * password signs in afterwards, and a cancel must write nothing.
 */
#include "core/PasswordChange.h"
#include "core/SignIn.h"
#include "core/ui/Jpascha.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "support/FakePrompt.h"
#include "support/ModalDriver.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPushButton>

class TestPasswordChange : public QObject {
    Q_OBJECT
private slots:
    // Each row trips one check while the earlier boxes are filled, so only that check can fail.
    // The all-empty row shows that an empty old password is reported before the empty new boxes.
    // Focus is the object name of the box that should take the cursor.
    void checksInOrder_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("oldPass");
        QTest::addColumn<QString>("newPass");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("all empty") << "SA"
                                   << ""
                                   << ""
                                   << ""
                                   << "系统提示：旧密码不能为空！"
                                   << "oldpas";
        QTest::newRow("new empty") << "SA"
                                   << "482915"
                                   << ""
                                   << "x"
                                   << "系统提示：密码不能为空！"
                                   << "newpas";
        QTest::newRow("confirmation empty") << "SA"
                                            << "482915"
                                            << "x"
                                            << ""
                                            << "系统提示：密码不能为空！"
                                            << "conpas";
        // abc against ABC must count as a mismatch, so the comparison of new and confirmation is
        // case-sensitive, and the cursor returns to the new-password box.
        QTest::newRow("differ in case") << "SA"
                                        << "482915"
                                        << "abc"
                                        << "ABC"
                                        << "系统提示：密码不一致，请重输入！"
                                        << "newpas";
        // Every box is valid but the login is absent from Tuser, and the verdict is expected to
        // name no box at all.
        QTest::newRow("user gone") << "ghost"
                                   << "482915"
                                   << "a"
                                   << "a"
                                   << "系统提示：该登录用户不存在！"
                                   << "";
        // 482916 differs from the account's 482915 by one digit, so every check passes except the
        // match of the old password.
        QTest::newRow("old wrong") << "SA"
                                   << "482916"
                                   << "a"
                                   << "a"
                                   << "系统提示：旧密码错误！"
                                   << "";
    }
    void checksInOrder() {
        QFETCH(QString, login);
        QFETCH(QString, oldPass);
        QFETCH(QString, newPass);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TempDatabase t;
        // Fpass is read before the attempt so the last comparison can prove that a refused change
        // writes nothing.
        const QVariant before = t.scalar(QStringLiteral("SELECT Fpass FROM Tuser"));
        auto db = t.open();
        Dataset users(*db, DatasetCatalog::get(QStringLiteral("Tuser")));
        users.open();
        // The texts go in the order old, new, confirmation; a verdict holding a value is a
        // refusal, while an empty one means the change was made.
        const Verdict v = PasswordChange::apply(users, login, {oldPass, newPass, confirm});
        QVERIFY(v.has_value());
        QCOMPARE(v->message, message);
        QCOMPARE(v->focus, focus);
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fpass FROM Tuser")), before);
    }

    void changedPasswordCountsAtNextSignIn() {
        TempDatabase t;
        TJdm jdm;
        // The dialog needs a signed-in login to change, so the seeded account signs in first and
        // the test stops here if that fails.
        QVERIFY(!SignIn::attempt(jdm, t.path(), QStringLiteral("SA"), QStringLiteral("482915")).refusal);
        FakePrompt prompt;
        TJpascha_frm dialog(jdm, prompt);
        // The callback runs while exec blocks. It follows the Return chain from the old box to the
        // new box, then the confirmation, then the confirm button, checking focus at both ends.
        ModalDriver::whenShown([](QWidget* d) {
            auto* old = d->findChild<QLineEdit*>(QStringLiteral("oldpas"));
            QCOMPARE(QApplication::focusWidget(), old);
            QCOMPARE(old->maxLength(), 10);
            QTest::keyClicks(old, QStringLiteral("482915"));
            QTest::keyClick(old, Qt::Key_Return);
            // The new password holds a quote, so it must be stored and matched as text for the
            // later sign-in to succeed.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("N3w'pw"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("N3w'pw"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d->findChild<QPushButton*>(QStringLiteral("conbtn")));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(prompt.said, QStringList{QStringLiteral("系统提示：密码更改成功！")});
        // The stored value must differ from the plain text that was typed, so the password is not
        // kept as entered.
        QVERIFY(t.scalar(QStringLiteral("SELECT Fpass FROM Tuser")).toString() != QStringLiteral("N3w'pw"));

        // A fresh TJdm signs in as a new session would: the old password is now refused with the
        // wrong-password message, and the new one is accepted.
        TJdm again;
        QCOMPARE(
            SignIn::attempt(again, t.path(), QStringLiteral("SA"), QStringLiteral("482915")).refusal->message,
            QStringLiteral("系统提示：密码不对，请检测！"));
        QVERIFY(!SignIn::attempt(again, t.path(), QStringLiteral("SA"), QStringLiteral("N3w'pw")).refusal);
    }

    void sameAsOldIsAllowedAndCancelWritesNothing() {
        TempDatabase t;
        auto db = t.open();
        Dataset users(*db, DatasetCatalog::get(QStringLiteral("Tuser")));
        users.open();
        // Old, new and confirmation all equal to the current password pass every rule, so apply
        // returns an empty verdict.
        QVERIFY(!PasswordChange::apply(users, QStringLiteral("SA"), {"482915", "482915", "482915"}));

        TJdm jdm;
        QVERIFY(!SignIn::attempt(jdm, t.path(), QStringLiteral("SA"), QStringLiteral("482915")).refusal);
        const QVariant before = t.scalar(QStringLiteral("SELECT Fpass FROM Tuser"));
        FakePrompt prompt;
        TJpascha_frm dialog(jdm, prompt);
        // The boxes are filled with setText and not by keys, and cxButton2 must close the dialog
        // as Rejected without running the change.
        ModalDriver::whenShown([](QWidget* d) {
            d->findChild<QLineEdit*>(QStringLiteral("oldpas"))->setText(QStringLiteral("482915"));
            d->findChild<QLineEdit*>(QStringLiteral("newpas"))->setText(QStringLiteral("x"));
            d->findChild<QLineEdit*>(QStringLiteral("conpas"))->setText(QStringLiteral("x"));
            d->findChild<QPushButton*>(QStringLiteral("cxButton2"))->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // Fpass still equals the value read after the sign-in, so the cancelled edit wrote
        // nothing.
        QCOMPARE(t.scalar(QStringLiteral("SELECT Fpass FROM Tuser")), before);
    }
};

TESVOR_TEST_MAIN(TestPasswordChange)
#include "test_password_change.moc"
