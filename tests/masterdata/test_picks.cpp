// The pick dialogs as callers use them: each list pick as described, picking by keyboard,
// cancelling, an empty list, leaving a box with one or several matches, the account pick and the
// period pick, and the lookup boxes.
#include "data/Jdm.h"
#include "masterdata/ui/LookupBoxes.h"
#include "masterdata/ui/Picks.h"
#include "records/ui/ListPickDialog.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"
#include "widgets/LookupEdit.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Inserts the shared master data. The clients K10, K2 and A10 make the part "10" match two numbers
// and "k1" match one. Vendor V1 has nothing but a number and a name. Account 101 is the cash box,
// and 102 and 103 have banks and account numbers.
void addMasterData(const TempDatabase& t) {
    t.exec("INSERT INTO Tclient (Fnumb, Fname, Fshoname, Fprov) VALUES "
           "('K10', '华信贸易', '华信', '广东'), ('K2', '远大建设', '远大', '北京'), ('A10', '华北物流', "
           "'华北', '北京')");
    t.exec("INSERT INTO Tvender (Fnumb, Fname, Fshoname, Fprov, Fcity, Fbank, Facco) VALUES "
           "('V1', '东方钢材', NULL, NULL, NULL, NULL, NULL), ('V2', '西部木业', '西木', '四川', '成都', "
           "'农业银行', '622848')");
    t.exec(
        "INSERT INTO Tdesc (Fnumb, Fname) VALUES ('10', '收到货款'), ('11', '收到利息'), ('2', '支付房租')");
    t.exec(
        "INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES ('101', '现金', NULL, NULL, "
        "'现金'), "
        "('102', '工行', '工商银行', '6222', '银行存款'), ('103', '建行', '建设银行', '4367', '银行存款')");
}

// What runListPick returns when a pick gives nothing. No name or number in the test data equals
// it, so a test can tell a cancelled pick from a real one.
const QString Nothing = QStringLiteral("<nothing>");

// Runs the list pick of `kind` as its box's button does and says what it gave.
QString runListPick(AppContext& c, const QString& kind, const QString& text = {}) {
    // Turns the optional pick into text with the kind's own projection `part`, or into Nothing
    // when the optional is empty. Each kind can then return one comparable string.
    const auto said = [](const auto& picked, auto part) { return picked ? part(*picked) : Nothing; };
    if (kind == "client")
        return said(pickClient(c, LookupTrigger::Button, text, nullptr).picked,
                    [](const PickedClient& p) { return p.name; });
    // The vendor pick is joined field by field with '|', so a test compares all six texts at once,
    // and an empty field shows as nothing between two bars.
    if (kind == "vender")
        return said(pickVender(c, LookupTrigger::Button, text, nullptr).picked, [](const PickedVender& p) {
            return QStringList{p.name, p.shortName, p.province, p.city, p.bank, p.account}.join('|');
        });
    if (kind == "desc")
        return said(pickDesc(c, LookupTrigger::Button, text, nullptr).picked,
                    [](const PickedDesc& p) { return p.name; });
    // Only the bank pick passes `text` on; it is the account the listed banks are measured
    // against, and the account pick takes no text at all.
    if (kind == "bank")
        return said(pickBank(c, text, nullptr), [](const PickedBank& p) { return p.bank + '|' + p.account; });
    // Every kind not matched above reaches this line, "account" included.
    return said(pickListedAccount(c, nullptr), [](const ListedAccNumb& p) { return p.number; });
}

// Whether a modal dialog showed while `run` ran; one that did is cancelled.
bool showedADialog(const std::function<void()>& run) {
    // Set from the timer callback; it stays false when no modal widget is up at the moment the
    // timer fires.
    bool shown = false;
    // A zero timer fires only once an event loop runs. A modal dialog's own loop runs it while the
    // dialog is up. Without a dialog, the processEvents below runs it after `run` returns, and it
    // then finds no modal widget.
    QTimer::singleShot(0, [&shown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = true;
            // Closing the modal dialog ends its loop, so `run` returns with a cancelled pick
            // instead of blocking the test.
            modal->close();
        }
    });
    run();
    QCoreApplication::processEvents();
    return shown;
}

// A window with a lookup box and another box to move the focus to.
struct Host {
    // The factory gets `window` as parent. `window` is declared before `box`, so it is already
    // constructed when its address is taken here.
    explicit Host(LookupEdit* (*make)(AppContext&, QWidget*), AppContext& context)
        : box(make(context, &window)) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        // Activation is asynchronous, so callers wait with QTRY_VERIFY on isActiveWindow before
        // they rely on focus changes.
        window.show();
        window.activateWindow();
    }
    // Moves the focus into the box first and then tabs to the other box, so the box always sees a
    // focus-out, even when the focus started elsewhere. That focus-out is what triggers the lookup
    // on leaving.
    void leave() {
        box->setFocus(Qt::OtherFocusReason);
        other->setFocus(Qt::TabFocusReason);
    }
    // Owns the box and the other line edit through Qt parenting; destroying the window deletes
    // both.
    QWidget window;
    LookupEdit* box;
    QLineEdit* other = new QLineEdit(&window);
};
} // namespace

class TestPicks : public QObject {
    Q_OBJECT
private slots:
    void listPicksAsDescribed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        // The width "0" marks a width the test does not check.
        QTest::addColumn<QStringList>("columns"); // caption:width, 0 for the default
        QTest::addColumn<bool>("sizeable");
        QTest::addColumn<bool>("grouping");
        QTest::addColumn<QString>("second"); // what picking the second row gives
        QTest::newRow("accounts") << "account"
                                  << "TJaccque_frm"
                                  << "账户选择" << QStringList{"编码:0", "名称:180"} << false << false
                                  << "102";
        QTest::newRow("clients") << "client"
                                 << "TJclientsel_frm"
                                 << "客户资料" << QStringList{"编码:70", "名称:210"} << true << false
                                 << "远大建设"; // 北京 A10, 北京 K2, 广东 K10
        QTest::newRow("vendors") << "vender"
                                 << "TJvendersel_frm"
                                 << "供应商选择" << QStringList{"编码:70", "名称:210"} << true << false
                                 << "西部木业|西木|四川|成都|农业银行|622848";
        QTest::newRow("descriptions")
            << "desc"
            << "TJdescsel_frm"
            << "摘要选择" << QStringList{"编码:0", "名称:0"} << false << true << "收到利息";
        QTest::newRow("banks") << "bank"
                               << "TJbansel_frm"
                               << "银行选择" << QStringList{"开户银:120", "账号:180"} << false << false
                               << "建设银行|4367";
    }
    // ModalDriver takes each dialog the pick opens and runs the checks inside it. The Down and
    // Return keys at the end pick the second row, whose value runListPick returns for the final
    // compare.
    void listPicksAsDescribed() {
        QFETCH(QString, kind);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QStringList, columns);
        QFETCH(bool, sizeable);
        QFETCH(bool, grouping);
        QFETCH(QString, second);
        TestApp app;
        addMasterData(app.file);
        ModalDriver::whenShown([&](QWidget* d) {
            QCOMPARE(d->metaObject()->className(), className.toLatin1());
            QCOMPARE(d->windowTitle(), caption);
            auto* pick = qobject_cast<ListPickDialog*>(d);
            QVERIFY(pick);
            // The described widths are the columns' widths; the last, a text, also takes the room
            // the dialog leaves, so it is at least as wide.
            QStringList shown;
            const QList<DataGrid::ShownColumn> visible = pick->grid()->visibleColumns();
            for (const DataGrid::ShownColumn& c : visible) {
                int width = pick->grid()->columnWidth(c.column.field);
                // A missing entry gives an empty string instead of a crash, so a column count
                // different from the described one fails the compare below.
                const QString described = columns.value(int(shown.size())).section(':', 1);
                // For example, the clients' name column is described as 210; if the dialog
                // stretched it to 260, the min gives 210 and the row still matches. A column
                // narrower than described keeps its own width and fails.
                if (c.column.field == visible.last().column.field)
                    width = qMin(width, described.toInt());
                // Columns described as "0" are recorded as "0" whatever their real width, so only
                // the caption is checked for them.
                shown << c.column.caption + ':' + (described == "0" ? "0" : QString::number(width));
            }
            QCOMPARE(shown, columns);
            // A fixed-size dialog has equal minimum and maximum sizes, so they differ only when
            // the dialog can be resized.
            QCOMPARE(pick->minimumSize() != pick->maximumSize(), sizeable);
            // Only the first visible column is asked whether grouping is allowed.
            QCOMPARE(pick->grid()->isAllowed(pick->grid()->visibleColumns().first().column.field,
                                             GridFeature::Grouping),
                     grouping);
            QStringList panels;
            for (QLabel* l : pick->findChild<QStatusBar*>()->findChildren<QLabel*>())
                panels << l->text();
            QCOMPARE(panels, (QStringList{"提示：", "选择后双击或者回车！"}));
            QAbstractItemView* view = pick->grid()->view();
            view->setFocus();
            // With the focus on the view, Down moves from the first row to the second, and Return
            // picks that row and closes the dialog.
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Return);
        });
        // The bank pick lists the bank accounts other than the cash box (101).
        QCOMPARE(runListPick(app.context, kind, kind == "bank" ? "101" : ""), second);
    }

    void closingPicksNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("escape"); // else the close box
        // Each of the five picks is closed once by Escape and once by its close box, giving ten
        // rows.
        for (const char* kind : {"account", "client", "vender", "desc", "bank"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 Esc").arg(kind))) << kind << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 close box").arg(kind))) << kind << false;
        }
    }
    void closingPicksNothing() {
        QFETCH(QString, kind);
        QFETCH(bool, escape);
        TestApp app;
        addMasterData(app.file);
        ModalDriver::whenShown([escape](QWidget* d) {
            // Escape goes to the focused widget, so it passes through the dialog's own key
            // handling as a typed key would.
            if (escape)
                QTest::keyClick(d->focusWidget(), Qt::Key_Escape);
            else
                d->close();
        });
        QCOMPARE(runListPick(app.context, kind), Nothing);
    }

    // On an empty list Enter closes the client pick with nothing picked; the others stay open.
    void enterOnAnEmptyList_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("closes");
        QTest::newRow("client") << "client" << true;
        QTest::newRow("vender") << "vender" << false;
        QTest::newRow("desc") << "desc" << false;
        QTest::newRow("account") << "account" << false;
        QTest::newRow("bank") << "bank" << false;
    }
    // No master data is added, so every list is empty.
    void enterOnAnEmptyList() {
        QFETCH(QString, kind);
        QFETCH(bool, closes);
        TestApp app;
        bool stayed = false;
        ModalDriver::whenShown([&](QWidget* d) {
            // Visibility is read right after Return. A dialog that stayed open is closed here, so
            // runListPick can return and the test does not hang.
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            stayed = d->isVisible();
            if (stayed)
                d->close();
        });
        QCOMPARE(runListPick(app.context, kind), Nothing);
        QCOMPARE(stayed, !closes);
    }

    // The button searches by a part of the name; leaving a box by a part of the number takes one
    // match without a dialog, shows the pick over several, and keeps the text for none.
    void leavingABox() {
        TestApp app;
        addMasterData(app.file);
        LookupResult<PickedClient> one;
        // Leaving searches by part of the number, ignoring case: "k1" matches only K10, so the
        // client is taken without a dialog.
        QVERIFY(
            !showedADialog([&] { one = pickClient(app.context, LookupTrigger::FocusLeft, "k1", nullptr); }));
        QVERIFY(one.applies);
        QCOMPARE(one.picked->name, QStringLiteral("华信贸易"));

        LookupResult<PickedClient> none;
        // "华信" is part of a name but of no number, so leaving finds nothing and the result does
        // not apply.
        QVERIFY(!showedADialog(
            [&] { none = pickClient(app.context, LookupTrigger::FocusLeft, "华信", nullptr); }));
        QVERIFY(!none.applies);

        LookupResult<PickedClient> several;
        // "10" is part of both K10 and A10, so the pick is shown, and showedADialog cancels it.
        QVERIFY(showedADialog(
            [&] { several = pickClient(app.context, LookupTrigger::FocusLeft, "10", nullptr); }));
        QVERIFY(several.applies); // a cancelled pick: the caller decides what its boxes do
        QVERIFY(!several.picked);

        // The button searches names: "华" is in two client names, and Return in the filter box
        // takes the first displayed row, A10.
        ModalDriver::whenShown([](QWidget* d) {
            auto* pick = qobject_cast<ListPickDialog*>(d);
            QCOMPARE(pick->grid()->sourceRowsInDisplayOrder().size(), 2);
            QTest::keyClick(pick->filterBox(), Qt::Key_Return);
        });
        QCOMPARE(pickClient(app.context, LookupTrigger::Button, "华", nullptr).picked->name,
                 QStringLiteral("华北物流"));

        LookupResult<PickedVender> vendor;
        // V1 has NULL bank and account columns; they reach the pick as empty strings.
        QVERIFY(!showedADialog(
            [&] { vendor = pickVender(app.context, LookupTrigger::FocusLeft, "V1", nullptr); }));
        QCOMPARE(vendor.picked->name, QStringLiteral("东方钢材"));
        QVERIFY(vendor.picked->bank.isEmpty());
        LookupResult<PickedDesc> desc;
        // Among the numbers 10, 11 and 2, only "2" contains "2", so one match is taken without a
        // dialog.
        QVERIFY(
            !showedADialog([&] { desc = pickDesc(app.context, LookupTrigger::FocusLeft, "2", nullptr); }));
        QCOMPARE(desc.picked->name, QStringLiteral("支付房租"));
    }

    // Picking among 5,000 clients: narrowing by typing finds one beyond the first screens.
    void pickAmongManyClients() {
        TestApp app;
        // The recursive CTE makes numbers C0001 to C5000 with printf zero padding and names built
        // from the same counter. "c4321" is then part of exactly one number.
        app.file.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                      "INSERT INTO Tclient (Fnumb, Fname, Fshoname, Fprov) "
                      "SELECT printf('C%04d', i), '客户' || i || '号', '客' || i, '省' || (i % 31) FROM n");
        ModalDriver::whenShown([](QWidget* d) {
            auto* pick = qobject_cast<ListPickDialog*>(d);
            // Lowercase typing must still narrow to C4321; the row count checks the filter before
            // Return takes the row.
            QTest::keyClicks(pick->filterBox(), "c4321");
            QCOMPARE(pick->grid()->sourceRowsInDisplayOrder().size(), 1);
            QTest::keyClick(pick->filterBox(), Qt::Key_Return);
        });
        QCOMPARE(runListPick(app.context, "client"), QStringLiteral("客户4321号"));
    }

    void accountPickByKeyboard() {
        TestApp app;
        addMasterData(app.file);
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("账户选择"));
            // The objectName lookups depend on the names the account dialog gives its widgets;
            // renaming them there breaks these lookups.
            auto* number = d->findChild<LookupEdit*>("anumb");
            auto* name = d->findChild<QLineEdit*>("aname");
            QVERIFY(name->isReadOnly());
            QCOMPARE(d->focusWidget(), number);
            // Registered inside the outer handler, so it handles the list that F12 opens from the
            // number box, not the account dialog itself.
            ModalDriver::whenShown([](QWidget* list) {
                QCOMPARE(list->metaObject()->className(), "TJaccque_frm");
                QTest::keyClick(list->focusWidget(), Qt::Key_Down);
                // Two Downs from the first row reach the third account, 103.
                QTest::keyClick(list->focusWidget(), Qt::Key_Down);
                QTest::keyClick(list->focusWidget(), Qt::Key_Return);
            });
            QTest::keyClick(number, Qt::Key_F12);
            QCOMPARE(number->text(), QStringLiteral("103"));
            QVERIFY(name->text().isEmpty()); // the name follows when the focus leaves
            // The focus returns to the number box only after activation, so QTRY waits for it
            // before Return is sent.
            d->activateWindow();             // as the window manager does once the list has closed
            QTRY_VERIFY(number->hasFocus());
            // Return in the number box looks the name up and moves the focus to the name box.
            // Return there moves it to OK, and Return on OK accepts.
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(name->text(), QStringLiteral("建行"));
            QCOMPARE(d->focusWidget(), name);
            QTest::keyClick(name, Qt::Key_Return);
            auto* ok = d->findChild<QPushButton*>("conbtn");
            QCOMPARE(d->focusWidget(), ok);
            QTest::keyClick(ok, Qt::Key_Return);
        });
        const std::optional<PickedAccount> picked = pickAccount(app.context, nullptr);
        QVERIFY(picked);
        QCOMPARE(picked->number, QStringLiteral("103"));
        QCOMPARE(picked->name, QStringLiteral("建行"));
        // A clean run by keyboard raises no prompt.
        QVERIFY(app.prompt.said.isEmpty());
    }

    void accountPickRefusals() {
        TestApp app;
        addMasterData(app.file);
        ModalDriver::whenShown([](QWidget* d) {
            // Typed and clicked at once: the name is looked up first.
            QTest::keyClicks(d->findChild<LookupEdit*>("anumb"), "102");
            QTest::mouseClick(d->findChild<QPushButton*>("conbtn"), Qt::LeftButton);
        });
        const std::optional<PickedAccount> typed = pickAccount(app.context, nullptr);
        QCOMPARE(typed->name, QStringLiteral("工行"));

        // Refused OKs leave the dialog open and put the focus back on the number box. Each refusal
        // adds one prompt, checked after the dialog closes.
        ModalDriver::whenShown([](QWidget* d) {
            auto* number = d->findChild<LookupEdit*>("anumb");
            auto* name = d->findChild<QLineEdit*>("aname");
            auto* ok = d->findChild<QPushButton*>("conbtn");
            QTest::keyClicks(number, "102");
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(name->text(), QStringLiteral("工行"));
            // An emptied number keeps the old name, and is refused first.
            number->setFocus();
            number->clear();
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(name->text(), QStringLiteral("工行"));
            // The kept old name does not help: an empty number gives the first of the two prompts.
            ok->click();
            QCOMPARE(d->focusWidget(), number);
            // A number no account has empties the name.
            QTest::keyClicks(number, "999");
            QTest::keyClick(number, Qt::Key_Return);
            QVERIFY(name->text().isEmpty());
            // Refused again, now for the empty name, which gives the second prompt.
            ok->click();
            QCOMPARE(d->focusWidget(), number);
            // Cancel gives no account, so pickAccount returns an empty optional.
            d->findChild<QPushButton*>("cancelbtn")->click();
        });
        QVERIFY(!pickAccount(app.context, nullptr));
        QCOMPARE(app.prompt.said,
                 (QStringList{"系统提示：选择账户编码不能为空！", "系统提示：选择账户名称不能为空！"}));
    }

    void periodPick_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("shownYear");
        QTest::addColumn<int>("shownMonth");
        QTest::newRow("December") << 2024 << 12 << 2024 << 12;
        // A year and month of 0 are outside the spin boxes' ranges, so the boxes show their lowest
        // values.
        QTest::newRow("books not started: the nearest bounds") << 0 << 0 << 2000 << 1;
    }
    void periodPick() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, shownYear);
        QFETCH(int, shownMonth);
        TestApp app;
        // The open period is read from the shared context when the dialog opens, so it must be set
        // before pickPeriod runs.
        app.jdm.context().accYear = quint16(year);
        app.jdm.context().accMonth = quint16(month);
        ModalDriver::whenShown([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("期间选择"));
            auto* y = d->findChild<QSpinBox*>("yea");
            auto* m = d->findChild<QSpinBox*>("mon");
            QCOMPARE(y->value(), shownYear);
            QCOMPARE(m->value(), shownMonth);
            QCOMPARE(y->maximum(), 5000);
            QCOMPARE(d->focusWidget(), y);
            // Return in the year box moves to the month, and Return in the month box moves on, so
            // the whole dialog can be answered by keyboard.
            QTest::keyClick(y, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), m);
            QTest::keyClick(m, Qt::Key_Return);
            QTest::keyClick(d->findChild<QPushButton*>("conbtn"), Qt::Key_Return);
        });
        const std::optional<PickedPeriod> picked = pickPeriod(app.context, nullptr);
        QCOMPARE(picked->year, shownYear);
        QCOMPARE(picked->month, shownMonth);

        ModalDriver::whenShown([](QWidget* d) { d->findChild<QPushButton*>("cancelbtn")->click(); });
        // Cancel gives an empty optional.
        QVERIFY(!pickPeriod(app.context, nullptr));
    }

    // The boxes callers put on their dialogs: leaving with one match takes the name, the button
    // shows the pick, the account box takes the number picked.
    void lookupBoxes() {
        TestApp app;
        addMasterData(app.file);
        Host client(LookupBoxes::client, app.context);
        QTRY_VERIFY(client.window.isActiveWindow());
        // K2 is one number, so leaving replaces the typed number with the client's name.
        client.box->setText("K2");
        client.leave();
        QCOMPARE(client.box->text(), QStringLiteral("远大建设"));
        // No client number contains this text, so leaving keeps it as typed.
        client.box->setText("没有");
        client.leave();
        QCOMPARE(client.box->text(), QStringLiteral("没有"));

        Host description(LookupBoxes::description, app.context);
        QTRY_VERIFY(description.window.isActiveWindow());
        description.box->setFocus();
        description.box->setText("1");
        ModalDriver::whenShown([](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("摘要选择"));
            d->close(); // cancelled: the box keeps its text
        });
        QTest::keyClick(description.box, Qt::Key_F12);
        QCOMPARE(description.box->text(), QStringLiteral("1"));

        Host account(LookupBoxes::account, app.context);
        QTRY_VERIFY(account.window.isActiveWindow());
        account.box->setFocus();
        // With an empty box, F12 lists every account, and Return takes the first row, 101.
        ModalDriver::whenShown([](QWidget* d) { QTest::keyClick(d->focusWidget(), Qt::Key_Return); });
        QTest::keyClick(account.box, Qt::Key_F12);
        QCOMPARE(account.box->text(), QStringLiteral("101"));
        // 101 is part of one account number only, so leaving after the pick shows no second
        // dialog.
        QVERIFY(!showedADialog([&] { account.leave(); }));
    }

    // The name boxes of the detail queries: what the box holds after the button or after leaving
    // it, with the pick cancelled or used. A cancelled pick after leaving empties the vendor box
    // alone; the client box keeps the text typed.
    void nameBoxes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("button");
        // The first row is the one the dialog shows first; for vendors that is V1.
        QTest::addColumn<QString>("inPick"); // "cancel", "take" the first row, or "" for no pick shown
        QTest::addColumn<QString>("result");
        QTest::newRow("client: several, cancelled") << "client"
                                                    << "10" << false << "cancel"
                                                    << "10";
        // "V" is part of both vendor numbers, so leaving shows the pick.
        QTest::newRow("vendor: several, cancelled") << "vender"
                                                    << "V" << false << "cancel"
                                                    << "";
        QTest::newRow("vendor: several, picked") << "vender"
                                                 << "V" << false << "take"
                                                 << "东方钢材";
        // Matching ignores case, so "v2" finds V2 alone.
        QTest::newRow("vendor: one number") << "vender"
                                            << "v2" << false << ""
                                            << "西部木业";
        QTest::newRow("vendor: no number") << "vender"
                                           << "无" << false << ""
                                           << "无";
        // The button searches names: "木" is in one vendor's name, yet the pick is still shown, and
        // cancelling it keeps the text.
        QTest::newRow("vendor: button cancelled") << "vender"
                                                  << "木" << true << "cancel"
                                                  << "木";
        QTest::newRow("vendor: button picked") << "vender"
                                               << "木" << true << "take"
                                               << "西部木业";
    }
    void nameBoxes() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(bool, button);
        QFETCH(QString, inPick);
        QFETCH(QString, result);
        TestApp app;
        addMasterData(app.file);
        // Client rows use the client box; all the vendor rows use the vendor name box.
        Host host(kind == "client" ? LookupBoxes::client : LookupBoxes::venderName, app.context);
        QTRY_VERIFY(host.window.isActiveWindow());
        host.box->setFocus();
        host.box->setText(typed);
        const auto lookUp = [&] {
            if (button)
                QTest::keyClick(host.box, Qt::Key_F12);
            else
                host.leave();
        };
        // Rows that expect no dialog fail if one appears. Rows with a pick fail unless the handler
        // ran.
        if (inPick.isEmpty()) {
            QVERIFY(!showedADialog(lookUp));
        } else {
            bool shown = false;
            ModalDriver::whenShown([&](QWidget* d) {
                shown = true;
                if (inPick == "take")
                    QTest::keyClick(d->focusWidget(), Qt::Key_Return);
                else
                    d->close();
            });
            lookUp();
            QVERIFY(shown);
        }
        QCOMPARE(host.box->text(), result);
    }

    // The account box of a query: leaving it shows the account's name beside it; a number no
    // account has empties the name, an empty box leaves it.
    void accountBoxShowsTheName() {
        TestApp app;
        addMasterData(app.file);
        QWidget window;
        auto* name = new QLineEdit(&window);
        LookupEdit* box = LookupBoxes::accountWithName(app.context, &window, name);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(name);
        window.show();
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        // The steps run in order, and each one starts from the previous step's name. For example,
        // after "102" the name is 工行; the empty step keeps it, and "999" clears it.
        const QList<std::pair<QString, QString>> steps{
            {"102", "工行"}, {"", "工行"}, {"999", ""}, {"103", "建行"}};
        for (const auto& [typed, shown] : steps) {
            box->setFocus();
            box->setText(typed);
            // Moving the focus to the name box is the box's focus-out, which triggers the lookup.
            name->setFocus();
            QCOMPARE(name->text(), shown);
        }
    }

    void venderBoxHandsOnAllSixTexts() {
        TestApp app;
        addMasterData(app.file);
        QWidget window;
        std::optional<PickedVender> applied;
        // Counts the calls, so the test can tell whether the second leave called the callback at
        // all.
        int calls = 0;
        LookupEdit* box =
            LookupBoxes::vender(app.context, &window, [&](const std::optional<PickedVender>& v) {
                applied = v;
                ++calls;
            });
        auto* other = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        box->setFocus();
        box->setText("v2");
        other->setFocus();
        // One match calls the callback once, and it hands over the vendor with all its texts, the
        // account included.
        QCOMPARE(calls, 1);
        QCOMPARE(applied->account, QStringLiteral("622848"));
        box->setFocus();
        box->setText("无");
        other->setFocus();
        QCOMPARE(calls, 1); // no match: nothing to apply
    }
};

TESVOR_TEST_MAIN(TestPicks)
#include "test_picks.moc"
