// The bill entries' lookups as the pick dialogs answer them: picked texts replace a box, a
// cancelled pick keeps it (the payee boxes are emptied instead), leaving a box without a match
// changes nothing, and a transfer pays the organization itself.
#include "app/PickLookups.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// Account 101 is cash, and 102 and 103 are bank accounts. Tcorp has no city, which the transfer
// test expects to stay empty.
void addMasterData(const TempDatabase& t) {
    t.exec("INSERT INTO Tclient (Fnumb, Fname, Fshoname) VALUES ('K1', '华信贸易', '华信'), ('K2', "
           "'华北物流', '华北')");
    t.exec("INSERT INTO Tvender (Fnumb, Fname, Fshoname, Fbank, Facco) VALUES ('V1', '东方钢材', '东钢', "
           "'农业银行', '6228')");
    t.exec("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '收到货款')");
    t.exec(
        "INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES ('101', '现金', NULL, NULL, "
        "'现金'), "
        "('102', '工行', '工商银行', '6222', '银行存款'), ('103', '建行', '建设银行', '4367', '银行存款')");
    t.exec("INSERT INTO Tcorp (Fname, Fshonam, Fprov) VALUES ('兴业商贸有限公司', '兴业', '福建')");
}

// Each helper only arms the next modal dialog, so it must be called before the lookup that opens
// it.
void pickTheFirstRow() {
    ModalDriver::whenShown([](QWidget* d) { QTest::keyClick(d->focusWidget(), Qt::Key_Return); });
}

void cancel() {
    ModalDriver::whenShown([](QWidget* d) { d->close(); });
}
} // namespace

class TestPickLookups : public QObject {
    Q_OBJECT
private slots:
    void textsReplaceTheBoxOrKeepIt() {
        TestApp app;
        addMasterData(app.file);
        PickLookups lookups(app.context);
        // Leaving the box with a code replaces it with the name. Text with no match returns
        // nullopt, which keeps the box as typed.
        QCOMPARE(lookups.description("01", LookupTrigger::FocusLeft), std::optional<QString>("收到货款"));
        QCOMPARE(lookups.description("货款", LookupTrigger::FocusLeft), std::nullopt);
        QCOMPARE(lookups.client("K2", LookupTrigger::FocusLeft), std::optional<QString>("华北物流"));
        pickTheFirstRow();
        // The button opens the pick dialog filtered by "华". Return takes the first row, 华信贸易.
        QCOMPARE(lookups.client("华", LookupTrigger::Button), std::optional<QString>("华信贸易"));
        cancel();
        // A cancelled pick returns nullopt, so the box keeps its text.
        QCOMPARE(lookups.client("", LookupTrigger::Button), std::nullopt);
    }

    void payeeOfAVendor() {
        TestApp app;
        addMasterData(app.file);
        PickLookups lookups(app.context);
        const std::optional<Payee> found = lookups.vendor("V1", LookupTrigger::FocusLeft);
        QCOMPARE(found->name, QStringLiteral("东方钢材"));
        QCOMPARE(found->bankAccount, QStringLiteral("6228"));
        // Tvender has no province column, so the payee's province comes back empty.
        QVERIFY(found->province.isEmpty());
        QCOMPARE(lookups.vendor("X9", LookupTrigger::FocusLeft), std::nullopt);
        cancel();
        // For payees, a cancelled pick returns a Payee whose fields are empty, not nullopt, so the
        // payee boxes are emptied.
        const std::optional<Payee> cancelled = lookups.vendor("东方", LookupTrigger::Button);
        QVERIFY(cancelled);
        QVERIFY(cancelled->name.isEmpty() && cancelled->bank.isEmpty());
    }

    void transferPaysTheOrganization() {
        TestApp app;
        addMasterData(app.file);
        PickLookups lookups(app.context);
        pickTheFirstRow(); // the other bank account than 102: 103
        // The payee is the organization from Tcorp, with the bank and account number of the other
        // bank account that was picked.
        const Payee own = lookups.transfer("102");
        QCOMPARE(own.name, QStringLiteral("兴业商贸有限公司"));
        QCOMPARE(own.shortName, QStringLiteral("兴业"));
        QCOMPARE(own.province, QStringLiteral("福建"));
        QVERIFY(own.city.isEmpty());
        QCOMPARE(own.bank, QStringLiteral("建设银行"));
        QCOMPARE(own.bankAccount, QStringLiteral("4367"));
        cancel();
        // A cancelled transfer pick gives a Payee with an empty name.
        QVERIFY(lookups.transfer("102").name.isEmpty());
    }

    void accountPick() {
        TestApp app;
        addMasterData(app.file);
        PickLookups lookups(app.context);
        ModalDriver::whenShown([](QWidget* d) {
            auto* number = d->findChild<QLineEdit*>("anumb");
            // The account number is typed into the filter box, and three Returns confirm the
            // filter, the row and the dialog.
            QTest::keyClicks(number, "102");
            QTest::keyClick(number, Qt::Key_Return);
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        });
        const std::optional<BookedAccount> account = lookups.account();
        QCOMPARE(account->number, QStringLiteral("102"));
        QCOMPARE(account->name, QStringLiteral("工行"));
        cancel();
        QVERIFY(!lookups.account());
    }

    // The 对方科目 box: the chart's leaf subjects, those the bills name most first; leaving the box
    // takes a code typed in full or the one found; while there is no chart, the bills' own codes.
    void subjectsOfTheChartOrOfTheBills() {
        TestApp app;
        PickLookups lookups(app.context);
        app.file.exec("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fdebi, Ftype, Fsubject) VALUES "
                      "('101', 'S1', '2024-05-01', 100, '收款', '6603'), "
                      "('101', 'S2', '2024-05-02', 100, '收款', '6603')");
        // There are no Tsubject rows yet, so "66" matches 6603 from the bills' own codes, and
        // 1122, which no bill uses, matches nothing.
        QCOMPARE(lookups.subject("66", LookupTrigger::FocusLeft), std::optional<QString>("6603"));
        QCOMPARE(lookups.subject("1122", LookupTrigger::FocusLeft), std::nullopt);
        app.file.exec(
            "INSERT INTO Tsubject (Fcode, Fname, Fdirection, Fleaf) VALUES "
            "('1002', '银行存款', '借', 0), ('1002.01', '银行存款-工行', '借', 1), "
            "('6602', '管理费用', '借', 1), ('6603', '财务费用', '借', 1), ('6603.01', '利息', '借', 1)");
        // A code typed in full that is a leaf (6603) is kept even though 6603.01 exists. 1002 is
        // not a leaf, so it gives its leaf 1002.01.
        QCOMPARE(lookups.subject("6603", LookupTrigger::FocusLeft), std::optional<QString>("6603"));
        QCOMPARE(lookups.subject("1002", LookupTrigger::FocusLeft), std::optional<QString>("1002.01"));
        // A name fragment also finds a leaf. An empty box finds nothing.
        QCOMPARE(lookups.subject("银行", LookupTrigger::FocusLeft), std::optional<QString>("1002.01"));
        QCOMPARE(lookups.subject("", LookupTrigger::FocusLeft), std::nullopt);
        pickTheFirstRow(); // the subject the bills use most stands first
        // 6603 comes first because two bills name it and the other subjects are named by none.
        QCOMPARE(lookups.subject("", LookupTrigger::Button), std::optional<QString>("6603"));
        cancel();
        QCOMPARE(lookups.subject("66", LookupTrigger::Button), std::nullopt);
    }
};

TESVOR_TEST_MAIN(TestPickLookups)
#include "test_pick_lookups.moc"
