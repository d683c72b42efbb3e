// The lookup rules apart from widgets: which rows each box offers by trigger and text, what
// leaving a box does with the count, the account pick's checks, and the pick results' texts.
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "data/file/FileDialect.h"
#include "masterdata/AccountPickRules.h"
#include "masterdata/LookupRules.h"
#include "masterdata/PickResults.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

// The declaration lets LookupTrigger serve as a QTest data column.
Q_DECLARE_METATYPE(LookupTrigger)

namespace {
// The rows hold a quote, a %, an _, a backslash and null provinces and cities, so that matching
// literal characters and ordering around nulls can be checked.
void addMasterData(const TempDatabase& t) {
    t.exec("INSERT INTO Tclient (Fnumb, Fname, Fshoname, Fprov, Fcity) VALUES "
           "('K10', '华信贸易', '华信', '广东', '深圳'), ('K2', '远大建设', '远大', '北京', NULL), "
           "('A10', '华北物流', '华北', '北京', NULL), ('Q1', 'O''Neil 商行', 'ON', NULL, NULL), "
           "('P5', '五折50%商店', '五折', '上海', '上海'), ('P_1', 'A\\B 工作室', 'AB', '上海', '浦东')");
    t.exec("INSERT INTO Tvender (Fnumb, Fname, Fshoname) VALUES ('V1', '东方钢材', '东钢'), ('V2', "
           "'西部木业', '西木')");
    t.exec(
        "INSERT INTO Tdesc (Fnumb, Fname) VALUES ('10', '收到货款'), ('11', '收到利息'), ('2', '支付房租')");
    t.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES ('102', '工行', '工商银行', "
           "'6222', '银行存款'), "
           "('101', '现金', NULL, NULL, '现金'), ('103', '建行', '建设银行', '4367', '银行存款')");
}

// The numbers (descriptions: codes; banks: account numbers) the query lists, in its order.
QStringList listed(const TempDatabase& t, const LookupQuery& q) {
    // A dataset is built by the query's dataset name and opened with the query's SQL and bound
    // parameters.
    TJdm jdm;
    jdm.connect(t.address());
    auto rows = jdm.makeDataset(q.dataset);
    rows->setStatement(q.sql, q.params);
    rows->open();
    QStringList numbers;
    for (int r = 0; r < rows->rowCount(); ++r)
        numbers << rows->value(r, "Fnumb").toString();
    return numbers;
}
} // namespace

class TestLookups : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the box, the trigger, the typed text and the numbers expected in the query's
    // order. For clients and vendors the button searches the name and leaving searches the number;
    // for descriptions the button searches the code.
    void rowsOfTheBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<LookupTrigger>("trigger");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        const auto button = LookupTrigger::Button;
        const auto leave = LookupTrigger::FocusLeft;
        // Clients come in province, city, number order; a null province first, then a null city.
        QTest::newRow("client button, empty: all")
            << "client" << button << "" << QStringList{"Q1", "P5", "P_1", "A10", "K2", "K10"};
        QTest::newRow("client button searches the name")
            << "client" << button << "华" << QStringList{"A10", "K10"};
        // "10" matches anywhere in the number, so both A10 and K10 are found, A10 first by its
        // province.
        QTest::newRow("client leaving searches the number")
            << "client" << leave << "10" << QStringList{"A10", "K10"};
        // Leaving searches only the number, so a name fragment finds nothing.
        QTest::newRow("client leaving, name typed") << "client" << leave << "华" << QStringList{};
        QTest::newRow("a quote is only text") << "client" << button << "O'Neil" << QStringList{"Q1"};
        // Only P5, whose name contains "50%", matches; a bare LIKE % would match every row.
        QTest::newRow("a typed % is only text") << "client" << button << "%" << QStringList{"P5"};
        // P5 is not found, which shows the _ is not taken as a single-character wildcard.
        QTest::newRow("a typed _ is only text") << "client" << leave << "P_" << QStringList{"P_1"};
        QTest::newRow("a typed \\ is only text") << "client" << button << "A\\B" << QStringList{"P_1"};
        // The lower-case k2 finds K2.
        QTest::newRow("letter case aside for latin letters")
            << "client" << leave << "k2" << QStringList{"K2"};
        QTest::newRow("vendor button searches the name") << "vender" << button << "木" << QStringList{"V2"};
        QTest::newRow("vendor leaving searches the number")
            << "vender" << leave << "V" << QStringList{"V1", "V2"};
        QTest::newRow("description button searches the code")
            << "desc" << button << "1" << QStringList{"10", "11"};
        // Codes sort as text, so "2" comes after "10" and "11".
        QTest::newRow("description button, empty: all")
            << "desc" << button << "" << QStringList{"10", "11", "2"};
        QTest::newRow("description leaving, text typed") << "desc" << leave << "货款" << QStringList{};
    }
    void rowsOfTheBoxes() {
        QFETCH(QString, box);
        QFETCH(LookupTrigger, trigger);
        QFETCH(QString, text);
        QFETCH(QStringList, numbers);
        TempDatabase t;
        addMasterData(t);
        const Dialect& dialect = t.open()->dialect();
        // The box name chooses the rule. Each rule returns an optional query, which every row here
        // expects to exist.
        const std::optional<LookupQuery> q = box == "client" ? LookupRules::clients(dialect, trigger, text)
                                             : box == "vender"
                                                 ? LookupRules::venders(dialect, trigger, text)
                                                 : LookupRules::descriptions(dialect, trigger, text);
        QVERIFY(q);
        QCOMPARE(listed(t, *q), numbers);
    }

    // Leaving an empty box yields no query at all, so no database is needed and a bare FileDialect
    // is enough.
    void leavingAnEmptyBoxLooksNothingUp() {
        const FileDialect dialect;
        QVERIFY(!LookupRules::clients(dialect, LookupTrigger::FocusLeft, {}));
        QVERIFY(!LookupRules::venders(dialect, LookupTrigger::FocusLeft, {}));
        QVERIFY(!LookupRules::descriptions(dialect, LookupTrigger::FocusLeft, {}));
    }

    // Account 101, which has no bank, is never offered as another bank, and 102 is left out when
    // it is the given number.
    void accountsAndOtherBanks() {
        TempDatabase t;
        addMasterData(t);
        QCOMPARE(listed(t, LookupRules::accounts()), (QStringList{"101", "102", "103"}));
        QCOMPARE(listed(t, LookupRules::otherBanks("102")), QStringList{"103"});
        QCOMPARE(listed(t, LookupRules::otherBanks({})).size(), 2);
    }

    // The match count maps to 0 keeps the text, 1 takes that row, and 2 or more show the pick; 512
    // checks that a large count still shows the pick.
    void afterLeaving_data() {
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("outcome");
        QTest::newRow("none keeps the text") << 0 << int(LeaveOutcome::KeepText);
        QTest::newRow("one is taken") << 1 << int(LeaveOutcome::TakeTheOnly);
        QTest::newRow("two show the pick") << 2 << int(LeaveOutcome::ShowPick);
        QTest::newRow("many show the pick") << 512 << int(LeaveOutcome::ShowPick);
    }
    void afterLeaving() {
        QFETCH(int, matches);
        QFETCH(int, outcome);
        QCOMPARE(int(LookupRules::afterLeaving(matches)), outcome);
    }

    // The number is checked before the name, and only the texts are checked, so the nonexistent
    // "999" passes the number check.
    void accountPickRules_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("number first") << ""
                                      << ""
                                      << "系统提示：选择账户编码不能为空！";
        QTest::newRow("a stale name does not help") << ""
                                                    << "工行"
                                                    << "系统提示：选择账户编码不能为空！";
        QTest::newRow("then the name") << "999"
                                       << ""
                                       << "系统提示：选择账户名称不能为空！";
        QTest::newRow("both") << "102"
                              << "工行"
                              << "";
    }
    void accountPickRules() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const Verdict v = AccountPickRules::confirm(number, name);
        QCOMPARE(v ? v->message : QString(), message);
        // Every refusal puts the focus on anumb.
        if (v)
            QCOMPARE(v->focus, QStringLiteral("anumb"));
    }

    // Only an exact number matches: "10" does not find 101, 102 or 103, and the quoted text is
    // compared as one value and matches nothing.
    void accountNameByExactNumber() {
        TempDatabase t;
        addMasterData(t);
        auto db = t.open();
        QCOMPARE(AccountPickRules::nameOf(*db, "102"), QStringLiteral("工行"));
        QCOMPARE(AccountPickRules::nameOf(*db, "10"), QString());
        QCOMPARE(AccountPickRules::nameOf(*db, "102' OR '1'='1"), QString());
    }

    // A vendor without short name, province, city, bank or account gives empty texts for them.
    void pickedVenderTextsOfNulls() {
        TempDatabase t;
        t.exec("INSERT INTO Tvender (Fnumb, Fname, Fshoname, Fprov, Fcity, Fbank, Facco) VALUES "
               "('V1', '东方钢材', NULL, NULL, NULL, NULL, NULL), ('V2', '西部木业', '西木', '四川', '成都', "
               "'农业银行', '622848')");
        TJdm jdm;
        jdm.connect(t.address());
        // The rows are ordered by number, so row 0 is V1 with its nulls and row 1 is V2; fromRow
        // reads the current row.
        auto vendors = jdm.makeDataset("Tvendersel");
        vendors->setStatement("SELECT * FROM Tvender ORDER BY Fnumb");
        vendors->open();
        const PickedVender bare = PickedVender::fromRow(*vendors);
        QCOMPARE(bare.name, QStringLiteral("东方钢材"));
        for (const QString& part : {bare.shortName, bare.province, bare.city, bare.bank, bare.account})
            QVERIFY(part.isEmpty());
        vendors->setCurrentRow(1);
        const PickedVender full = PickedVender::fromRow(*vendors);
        QCOMPARE((QStringList{full.name, full.shortName, full.province, full.city, full.bank, full.account}),
                 (QStringList{"西部木业", "西木", "四川", "成都", "农业银行", "622848"}));
    }
};

TESVOR_TEST_MAIN(TestLookups)
#include "test_lookups.moc"
