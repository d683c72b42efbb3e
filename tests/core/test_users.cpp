// Users and rights: the save rule and the last-administrator guard as tables, a new user's
// password as a hash that signs in, and the wiring of the list and the dialog.
#include "core/SignIn.h"
#include "core/UserRules.h"
#include "core/ui/Juser.h"
#include "data/Dataset.h"
#include "data/PasswordHash.h"
#include "records/RecordSave.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
// The object names of the dialog's right check boxes, which are also the keys of the form values.
// Their order fixes the order of the captions that dialogWiring compares.
const QStringList Boxes = {"recbill", "paybill", "recdet",  "paydet", "accdet", "accbal",
                           "bankrec", "account", "banbill", "vender", "client", "useman",
                           "setacc",  "desc",    "cheque",  "voucher"};

// The user dialog's boxes: the name and the checked rights.
FormValues form(const QString& name, const QStringList& checked) {
    // The name goes under "user" and every box in Boxes gets a value, "1" when checked and empty
    // otherwise, so unchecked rights are present too. For example, form("王", {"useman"}) holds
    // user=王, useman=1 and fifteen empty rights.
    FormValues v{{"user", name}};
    for (const QString& box : Boxes)
        v.insert(box, checked.contains(box) ? "1" : "");
    return v;
}

// name:useman for every user, in the order they were added.
QString users(const TempDatabase& t) {
    // Rows are ordered by Fkey, so SA from the delivered file comes first and 王 second. With SA as
    // the sole administrator this gives "SA:1;王:0".
    return t
        .scalar("SELECT group_concat(Fuser || ':' || Fuseman, ';') FROM (SELECT * FROM Tuser ORDER BY Fkey)")
        .toString();
}
// SA and 王 (holding the users right too when `secondAdministrator`), with the list's current row.
struct TwoUsers {
    // 王 is inserted before the list opens so that the list holds both rows; `current` then selects
    // SA (0) or 王 (1) as the row that a revise or a deletion acts on.
    TwoUsers(bool secondAdministrator, int current) {
        t.exec("INSERT INTO Tuser (Fuser, Fpass, Fuseman) VALUES ('王', 'x', ?)", {int(secondAdministrator)});
        list.open();
        list.setCurrentRow(current);
    }
    // Members initialize in declaration order whatever the constructor says, so the file must come
    // before the database opened on it, and the database before the list over it.
    TempDatabase t;
    std::unique_ptr<Database> db = t.open();
    Dataset list{*db, DatasetCatalog::get("Tuser")};
};
} // namespace

class TestUsers : public QObject {
    Q_OBJECT
private slots:
    void saveRule_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("secondAdministrator"); // 王 holds the users right too
        QTest::addColumn<int>("current");              // the list's current row: 0 SA, 1 王
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("after");
        // The mode travels as an int through the data table and is turned back with
        // EntryMode(mode) in saveRule.
        const int add = int(EntryMode::Add);
        const int revise = int(EntryMode::Revise);
        QTest::newRow("name required")
            << add << false << 0 << "" << QStringList{} << "系统提示：用户名不能为空！"
            << "user"
            << "SA:1;王:0";
        QTest::newRow("duplicate name")
            << add << false << 0 << "王" << QStringList{"useman"} << "系统提示：用户名不能重复！"
            << "user"
            << "SA:1;王:0";
        // Names are compared with their letter case, so "sa" is added as a new user beside "SA".
        QTest::newRow("another letter case is another user")
            << add << false << 0 << "sa" << QStringList{} << ""
            << ""
            << "SA:1;王:0;sa:0";
        QTest::newRow("name of 11 characters")
            << add << false << 0 << "ABCDEFGHIJK" << QStringList{} << "系统提示：用户名不能超过10个字符！"
            << "user"
            << "SA:1;王:0";
        // Revising SA to hold only recbill would leave no user with the users right. The save is
        // refused, focus goes to the useman box and the table is unchanged.
        QTest::newRow("the last administrator keeps the right")
            << revise << false << 0 << "SA" << QStringList{"recbill"}
            << "系统提示：这是最后一个有用户管理权限的用户，不能取消其用户管理权限！"
            << "useman"
            << "SA:1;王:0";
        // Here 王 holds the right too, so SA may drop it and the table ends with "SA:0;王:1".
        QTest::newRow("with another administrator it may go")
            << revise << true << 0 << "SA" << QStringList{"recbill"} << ""
            << ""
            << "SA:0;王:1";
        QTest::newRow("other users lose it freely") << revise << true << 1 << "王" << QStringList{} << ""
                                                    << ""
                                                    << "SA:1;王:0";
        QTest::newRow("a right granted") << revise << false << 1 << "王" << QStringList{"useman"} << ""
                                         << ""
                                         << "SA:1;王:1";
    }
    // An empty Verdict means the save went through; its message and focus are then compared as
    // empty strings.
    void saveRule() {
        QFETCH(int, mode);
        QFETCH(bool, secondAdministrator);
        QFETCH(int, current);
        QFETCH(QString, name);
        QFETCH(QStringList, checked);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, after);
        TwoUsers f(secondAdministrator, current);
        // The save writes through the list's current row; `users` then reads the table straight
        // from the file.
        const Verdict v = RecordSave::save(f.list, EntryMode(mode), UserRules::form(), form(name, checked));
        QCOMPARE(v ? v->message : QString(), message);
        QCOMPARE(v ? v->focus : QString(), focus);
        QCOMPARE(users(f.t), after);
    }

    void lastAdministratorCannotBeDeleted_data() {
        QTest::addColumn<bool>("secondAdministrator");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("message");
        // The refusal depends on the current row and on whether any other user still holds the
        // right.
        QTest::newRow("the only administrator") << false << 0 << UserRules::LastAdministratorDeleted;
        QTest::newRow("one of two") << true << 0 << "";
        QTest::newRow("a user without the right") << false << 1 << "";
    }
    void lastAdministratorCannotBeDeleted() {
        QFETCH(bool, secondAdministrator);
        QFETCH(int, current);
        QFETCH(QString, message);
        TwoUsers f(secondAdministrator, current);
        const Verdict v = UserRules::checkDeletion(*f.db, f.list);
        QCOMPARE(v ? v->message : QString(), message);
    }

    // A new user is stored with a hash of the initial password, signs in with it and sees the
    // items of the rights checked; revising changes only the rights.
    void newUserSignsInWithTheInitialPassword() {
        TestApp app;
        auto list = app.jdm.makeDataset("Tuser");
        list->open();
        // A falsy result means the add succeeded.
        QVERIFY(
            !RecordSave::save(*list, EntryMode::Add, UserRules::form(), form("出纳", {"recbill", "setacc"})));
        const QString stored = app.file.scalar("SELECT Fpass FROM Tuser WHERE Fuser = '出纳'").toString();
        // The stored password is an argon2id hash string, never the typed text.
        QVERIFY(stored.startsWith("$argon2id$"));
        QVERIFY(PasswordHash::verify(stored, UserRules::InitialPassword));

        // The name passed to this revise differs, yet the row is still found as 出纳 with the same
        // hash: a revise changes only the rights.
        QVERIFY(!RecordSave::save(*list, EntryMode::Revise, UserRules::form(), form("改名", {"recbill"})));
        QCOMPARE(app.file.scalar("SELECT Fpass FROM Tuser WHERE Fuser = '出纳'").toString(), stored);

        // A fresh TJdm signs in against the file's path, so the rights come from what was stored
        // and not from the list's session.
        TJdm other;
        const SignInResult result = SignIn::attempt(other, app.file.path(), "出纳", "482915");
        QVERIFY(!result.refusal);
        // Rights are keyed by their field names. The revise kept recbill, dropped setacc, and
        // never granted useman.
        QVERIFY(result.rights.value("Frecbill"));
        QVERIFY(!result.rights.value("Fsetacc"));
        QVERIFY(!result.rights.value("Fuseman"));
    }

    void listShowsRightsButNeverThePassword() {
        TestApp app;
        TJuser_frm w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("用户管理"));
        auto* grid = w.findChild<DataGrid*>("cxGrid1");
        QStringList captions;
        for (const DataGrid::ShownColumn& c : grid->visibleColumns())
            captions << c.column.caption;
        // The grid shows the name column first and then the rights in the grid's own order, which
        // differs from the dialog's, with no password column among them.
        QCOMPARE(captions, (QStringList{"用户名", "收款单", "付款单", "收款明细", "付款明细", "日记账",
                                        "资金报表", "银行对账", "常用摘要", "账户设置", "银行单据", "供应商",
                                        "客户", "用户管理", "月未处理", "支票登记簿", "凭证生成"}));
        // Only the name may be sorted and filtered; the right columns allow none of these, except
        // Fdesc, which may be grouped.
        QVERIFY(grid->isAllowed("Fuser", GridFeature::Sorting));
        QVERIFY(grid->isAllowed("Fuser", GridFeature::Filtering));
        QVERIFY(!grid->isAllowed("Fuser", GridFeature::Grouping));
        QVERIFY(!grid->isAllowed("Frecbill", GridFeature::Sorting));
        QVERIFY(!grid->isAllowed("Frecbill", GridFeature::Filtering));
        QVERIFY(!grid->isAllowed("Frecbill", GridFeature::Grouping));
        QVERIFY(grid->isAllowed("Fdesc", GridFeature::Grouping));
        QVERIFY(!grid->isAllowed("Fdesc", GridFeature::Sorting));
        // What the view shows: the name, then a check mark for every right, and no hash anywhere.
        const QAbstractItemModel* shown = grid->view()->model();
        QCOMPARE(shown->data(shown->index(0, 0)).toString(), QStringLiteral("SA"));
        // The right columns give their value as true under DataRole::Value rather than as text.
        QCOMPARE(shown->data(shown->index(0, 1), DataRole::Value), QVariant(true)); // painted as a check mark
        // Every shown column of SA's row is searched for the hash's algorithm name.
        for (int c = 0; c < shown->columnCount(); ++c)
            QVERIFY(!shown->data(shown->index(0, c)).toString().contains("argon2"));
        // The export, preview and print buttons are not created for this list.
        for (const char* absent : {"expbtn", "prebtn", "pribtn"})
            QVERIFY2(!w.findChild<QToolButton*>(absent), absent);
    }

    void deletingTheLastAdministratorIsRefused() {
        TestApp app;
        TJuser_frm w(app.context);
        // A yes answer is queued in case a confirmation were asked. `asked` staying empty shows
        // that the guard refuses before any question.
        app.prompt.answers.enqueue(true);
        w.findChild<QToolButton*>("delbtn")->click();
        QCOMPARE(app.prompt.said, QStringList{UserRules::LastAdministratorDeleted});
        QVERIFY(app.prompt.asked.isEmpty());
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tuser").toInt(), 1);
    }

    // The dialog: the fourteen rights as named check boxes, cleared after an add; revising shows
    // the name read-only and the rights of the current user.
    void dialogWiring() {
        TestApp app;
        TJuser_frm w(app.context);
        // The handler must be registered before the click that opens the modal dialog; it runs
        // while the dialog is shown.
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("添加/修改用户"));
            QCOMPARE(d->metaObject()->className(), "TJuserar_frm");
            auto* name = d->findChild<QLineEdit*>("user");
            QCOMPARE(name->maxLength(), 10);
            QCOMPARE(d->focusWidget(), name);
            QStringList captions;
            for (const QString& box : Boxes) {
                auto* check = d->findChild<QCheckBox*>(box);
                QVERIFY2(check && !check->isChecked(), qPrintable(box));
                captions << check->text();
            }
            QCOMPARE(captions, (QStringList{"收款单", "付款单", "收款明细", "付款明细", "日记账", "资金报表",
                                            "银行对账", "账户设置", "银行单据", "供应商", "客户", "用户管理",
                                            "月未处理", "常用摘要", "支票登记簿", "凭证生成"}));
            name->insert("出纳");
            QTest::keyClick(name, Qt::Key_Return);
            // Return leaves focus on the name instead of moving to the next box.
            QCOMPARE(d->focusWidget(), name); // no Enter chain in this dialog
            d->findChild<QCheckBox*>("recbill")->setChecked(true);
            // Saving keeps the dialog open: the boxes are cleared and focus returns to the name
            // for the next user, and cxButton1 closes the dialog.
            d->findChild<QPushButton*>("savbtn")->click();
            QVERIFY(name->text().isEmpty());
            QVERIFY(!d->findChild<QCheckBox*>("recbill")->isChecked());
            QCOMPARE(d->focusWidget(), name);
            d->findChild<QPushButton*>("cxButton1")->click();
        });
        w.findChild<QToolButton*>("addbtn")->click();
        // SA and the new user; the list's current row moves to the row just added.
        QCOMPARE(w.records().rowCount(), 2);
        QCOMPARE(w.records().currentValue("Fuser").toString(), QStringLiteral("出纳"));

        ModalDriver::whenShown([](QWidget* d) {
            auto* name = d->findChild<QLineEdit*>("user");
            QVERIFY(name->isReadOnly());
            QCOMPARE(name->text(), QStringLiteral("出纳"));
            QVERIFY(d->findChild<QCheckBox*>("recbill")->isChecked());
            QVERIFY(!d->findChild<QCheckBox*>("paybill")->isChecked());
            d->findChild<QCheckBox*>("paybill")->setChecked(true);
            d->findChild<QPushButton*>("savbtn")->click();
        });
        // The dialog opens on the current row, 出纳, with the name read-only.
        w.findChild<QToolButton*>("modbtn")->click();
        // Each right is stored as 1, so both set give 2.
        QCOMPARE(app.file.scalar("SELECT Frecbill + Fpaybill FROM Tuser WHERE Fuser = '出纳'").toInt(), 2);
    }
};

TESVOR_TEST_MAIN(TestUsers)
#include "test_users.moc"
