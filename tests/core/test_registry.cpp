// The organization profile: its checks in order, the one row it keeps, null for empty boxes, the
// profile that reports print following a save; and the About dialog of the help menu.
#include "core/RegistryRules.h"
#include "core/ui/Jmain.h"
#include "core/ui/Jregistry.h"
#include "data/Dataset.h"
#include "records/RecordSave.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {
// Flattens every Tcorp row into key, name, short name, province and city joined by '|', with rows
// joined by ';'. A null province or city is spelled NULL, so one string comparison checks both the
// row count and each field. Fname and Fshonam have no coalesce, so a null in either makes that
// row's text null and group_concat then skips it.
QString profile(const TempDatabase& t) {
    return t
        .scalar(
            "SELECT group_concat(Fkey || '|' || Fname || '|' || Fshonam || '|' || coalesce(Fprov, 'NULL') || "
            "'|' || coalesce(Fcity, 'NULL'), ';') FROM Tcorp")
        .toString();
}
} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    // Each row runs one save against Tcorp with the texts for name, short name, province and city,
    // and states the verdict and the whole table expected afterwards. Refused rows must leave the
    // seeded profile exactly as before.
    void saveRule_data() {
        QTest::addColumn<bool>("existing"); // Tcorp holds its row already
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("after");
        const QString before = "1|兴业商贸有限公司|兴业|福建|厦门";
        // With all boxes empty, the name is reported before the short name.
        QTest::newRow("name first") << true << QStringList{"", "", "", ""} << "系统提示：使用单位不能为空！"
                                    << "name" << before;
        QTest::newRow("then the short name")
            << true << QStringList{"新名", "", "", ""} << "系统提示：简称不能为空！"
            << "shoname" << before;
        // QString(21, u'简') is 21 copies of one character, one more than the limit the message
        // names.
        QTest::newRow("short name longer than its column")
            << true << QStringList{"新名", QString(21, u'简'), "", ""} << "系统提示：简称不能超过20个字符！"
            << "shoname" << before;
        // With no row yet, the Add save inserts one with key 1, and the empty province and city
        // boxes are stored as NULL rather than as empty strings.
        QTest::newRow("first save inserts the one row")
            << false << QStringList{"宏达机械厂", "宏达", "", ""} << ""
            << ""
            << "1|宏达机械厂|宏达|NULL|NULL";
        // Revise rewrites the seeded row in place, so the key stays 1, and the cleared province
        // and city become NULL over their earlier values.
        QTest::newRow("later saves change it, empty boxes are null")
            << true << QStringList{"兴业集团", "兴业", "", ""} << ""
            << ""
            << "1|兴业集团|兴业|NULL|NULL";
    }
    void saveRule() {
        QFETCH(bool, existing);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, after);
        TempDatabase t;
        // Seeds the single profile row that the Revise rows expect; Fkey is left to the table,
        // which the before string shows as 1.
        if (existing)
            t.exec("INSERT INTO Tcorp (Fname, Fshonam, Fprov, Fcity) VALUES ('兴业商贸有限公司', '兴业', "
                   "'福建', '厦门')");
        auto db = t.open();
        Dataset corp(*db, DatasetCatalog::get("Tcorp"));
        corp.open();
        const FormValues v{{"name", texts[0]}, {"shoname", texts[1]}, {"prov", texts[2]}, {"city", texts[3]}};
        // The entry mode follows existing: Revise when a row is already there, Add otherwise.
        const Verdict verdict =
            RecordSave::save(corp, existing ? EntryMode::Revise : EntryMode::Add, RegistryRules::form(), v);
        // A null verdict is compared as an empty message and focus, which is what the successful
        // rows expect.
        QCOMPARE(verdict ? verdict->message : QString(), message);
        QCOMPARE(verdict ? verdict->focus : QString(), focus);
        QCOMPARE(profile(t), after);
    }

    // The dialog shows the profile, saves with its message and closes; the profile the report
    // components see follows at once.
    void dialogSavesAndReportsFollow() {
        TestApp app;
        // The profile is written straight into the file, and app.corp is refreshed so the dataset
        // starts from that row before the dialog opens.
        app.file.exec(
            "INSERT INTO Tcorp (Fname, Fshonam, Fprov) VALUES ('兴业商贸有限公司', '兴业', '福建')");
        app.corp->refresh();
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("软件注册"));
            auto* name = d->findChild<QLineEdit*>("name");
            QCOMPARE(d->focusWidget(), name);
            QCOMPARE(name->text(), QStringLiteral("兴业商贸有限公司"));
            QCOMPARE(name->maxLength(), 50);
            QVERIFY(d->findChild<QLineEdit*>("city")->text().isEmpty());
            name->setText("兴业集团");
            // Return walks the four boxes in this order and then lands on the save button. Focus
            // is checked before each key, so a broken chain fails at the box where it stops.
            for (const char* box : {"name", "shoname", "prov", "city"}) {
                QCOMPARE(d->focusWidget()->objectName(), QString::fromLatin1(box));
                QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            }
            auto* save = d->findChild<QPushButton*>("savbtn");
            QCOMPARE(d->focusWidget(), save);
            QTest::keyClick(save, Qt::Key_Return);
        });
        // editProfile returns the saved name after a save; the second call below shows that it
        // returns nullopt on cancel.
        QCOMPARE(editProfile(app.context, nullptr), std::optional<QString>("兴业集团"));
        QCOMPARE(app.prompt.said, QStringList{RegistryRules::Registered});
        // The untouched province keeps 福建, and the city, empty in the dialog, stays NULL.
        QCOMPARE(profile(app.file), QStringLiteral("1|兴业集团|兴业|福建|NULL"));
        // QTRY_COMPARE polls, so the updated name may reach app.corp through the event loop rather
        // than at once.
        QTRY_COMPARE(app.corp->value(0, "Fname").toString(), QStringLiteral("兴业集团"));

        // Cancelling after an edit leaves the table as the last save wrote it.
        ModalDriver::whenShown([](QWidget* d) {
            d->findChild<QLineEdit*>("name")->setText("不存");
            d->findChild<QPushButton*>("cxButton2")->click();
        });
        QCOMPARE(editProfile(app.context, nullptr), std::nullopt);
        QCOMPARE(profile(app.file), QStringLiteral("1|兴业集团|兴业|福建|NULL"));
    }

    void mainWindowShowsASavedName() {
        TestApp app;
        TJmain_frm main(app.jdm, app.prompt, app.platform);
        // The name passed in must appear as the text of status panel 6.
        main.showCorpName("兴业集团");
        QCOMPARE(main.statusText(6), QStringLiteral("兴业集团"));
    }

    void aboutFromTheHelpMenu() {
        TestApp app;
        TJmain_frm main(app.jdm, app.prompt, app.platform);
        QAction* about = main.findChild<QAction*>("aboutitem");
        QVERIFY(about);
        QCOMPARE(about->text(), QStringLiteral("关于"));
        QStringList lines;
        // The About dialog has no buttons, so Escape closes it. Its non-empty label texts are
        // collected for the checks that run after trigger returns.
        ModalDriver::whenShown([&lines](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("关于"));
            QVERIFY(d->findChildren<QPushButton*>().isEmpty());
            for (QLabel* l : d->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    lines << l->text();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        about->trigger();
        // The build's own version, as CMake declares it.
        QVERIFY2(lines.contains(QStringLiteral("版本：" TESVOR_EXPECTED_VERSION)),
                 qPrintable(lines.join('|')));
        // Only the prefix of the developer line is fixed; the rest of that line is not checked.
        QVERIFY(std::any_of(lines.begin(), lines.end(),
                            [](const QString& l) { return l.startsWith("软件开发："); }));
    }
};

TESVOR_TEST_MAIN(TestRegistry)
#include "test_registry.moc"
