/*
 * Runs `RecordSave::save` against a temporary `Tclient` table seeded with rows A1 and B2, using a
 * client form whose boxes, extra check, record check and row adjustment are set up for these
 * cases. Each data row gives the entry mode, the five box texts, the expected refusal message and
 * focus box, and the whole table afterwards. Together the rows pin the order of refusals: required
 * boxes in box order, then the extra check, the column lengths, the duplicate search (adding
 * only), and finally the record check. A second test covers how `rowOf` turns check-box texts into
 * booleans and leaves the key out when revising.
 */
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "records/RecordSave.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// A client-like form: code (key), name and short name required, a remark that the extra check
// forbids to read "坏", a name the record check refuses to read "锁", and a province that the
// adjustment turns to upper case.
RecordForm clientForm() {
    RecordForm f;
    FormBox code = FormBox::of("cnumb", "Fnumb", "编码");
    code.requiredMessage = "编码空";
    code.duplicateMessage = "编码重复";
    FormBox name = FormBox::of("cname", "Fname", "名称");
    name.requiredMessage = "名称空";
    FormBox shortName = FormBox::of("cshoname", "Fshoname", "简称");
    shortName.requiredMessage = "简称空";
    FormBox memo = FormBox::of("cmemo", "Fmemo", "备注");
    FormBox province = FormBox::of("cprov", "Fprov", "省份");
    f.boxes = {code, name, shortName, memo, province};
    // The extra check sees only the typed values. It refuses with focus on `cmemo` even when the
    // code would also be a duplicate.
    f.extraChecks = [](const FormValues& v) -> Verdict {
        if (v.value("cmemo") == "坏")
            return Refusal{"备注坏", "cmemo"};
        return std::nullopt;
    };
    // Checks against the stored rows come after the duplicate search.
    f.recordChecks = [](const Dataset& clients, EntryMode, const FormValues& v) -> Verdict {
        // The row count is still 2 when adding C3, so the record check runs before the new row is
        // written. It would no longer fire once a third row exists.
        if (v.value("cname") == "锁" && clients.rowCount() == 2)
            return Refusal{"锁定", "cname"};
        return std::nullopt;
    };
    // The adjustment works on the row already mapped to field names, so it reads and writes
    // `Fprov` rather than `cprov`. For example, "gd" is stored as "GD".
    f.adjustRow = [](QVariantMap& row, EntryMode, const FormValues&) {
        row.insert("Fprov", row.value("Fprov").toString().toUpper());
    };
    return f;
}
} // namespace

class TestRecordSave : public QObject {
    Q_OBJECT
private slots:
    // An empty `message` and `focus` mean the save succeeded. `rows` is compared with the table's
    // group_concat, rows joined by ';' and fields by '|'.
    void saveRule_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("texts"); // code, name, short name, remark, province
        QTest::addColumn<QString>("message");   // empty: saved
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("rows"); // the table afterwards: code|name|short|memo|prov;...
        const int add = int(EntryMode::Add);
        const int revise = int(EntryMode::Revise);
        const QString before = "A1|甲|甲|NULL|NULL;B2|乙|乙|NULL|NULL";
        QTest::newRow("first empty box wins") << add << QStringList{"", "", "", "", ""} << "编码空"
                                              << "cnumb" << before;
        QTest::newRow("second") << add << QStringList{"C3", "", "", "", ""} << "名称空"
                                << "cname" << before;
        QTest::newRow("third") << add << QStringList{"C3", "丙", "", "", ""} << "简称空"
                               << "cshoname" << before;
        // A1 would be a duplicate code, but the remark's extra check refuses first.
        QTest::newRow("extra check before duplicate")
            << add << QStringList{"A1", "丙", "丙", "坏", ""} << "备注坏"
            << "cmemo" << before;
        // 51 characters against a 50-character name column fail with a length message focused on
        // the name box.
        QTest::newRow("text longer than its column")
            << add << QStringList{"C3", QString(51, u'名'), "丙", "", ""}
            << "系统提示：名称不能超过50个字符！"
            << "cname" << before;
        // Each emoji takes two UTF-16 units, so 50 of them make a `QString` of length 100. They
        // still save, because the length check counts characters rather than units.
        QTest::newRow("characters beyond the BMP count once")
            << add << QStringList{"C3", QString("😀").repeated(50), "丙", "", ""} << ""
            << "" << before + ";C3|" + QString("😀").repeated(50) + "|丙|NULL|NULL";
        QTest::newRow("duplicate before the record check")
            << add << QStringList{"B2", "锁", "丙", "", ""} << "编码重复"
            << "cnumb" << before;
        QTest::newRow("record check") << add << QStringList{"C3", "锁", "丙", "", ""} << "锁定"
                                      << "cname" << before;
        // Sixteen X's would exceed the code column, but revising never writes the code, so its
        // length is not checked.
        QTest::newRow("revise ignores a long code it never writes")
            << revise << QStringList{QString(16, u'X'), "乙二", "乙", "", ""} << ""
            << ""
            << "A1|甲|甲|NULL|NULL;B2|乙二|乙|NULL|NULL";
        QTest::newRow("duplicate code") << add << QStringList{"B2", "丙", "丙", "", ""} << "编码重复"
                                        << "cnumb" << before;
        // A single space passes every required check and is stored as typed. Empty remark and
        // province texts are stored as NULL.
        QTest::newRow("blanks are text") << add << QStringList{" ", " ", " ", "", ""} << ""
                                         << "" << before + "; | | |NULL|NULL";
        QTest::newRow("added with nulls and adjustment")
            << add << QStringList{"C3", "丙", "丙", "", "gd"} << ""
            << "" << before + ";C3|丙|丙|NULL|GD";
        // A1 already exists, yet revising searches for no duplicate. Only the current row B2
        // changes, and its code stays B2.
        QTest::newRow("revise keeps code, searches no duplicate")
            << revise << QStringList{"A1", "乙二", "乙", "备", ""} << ""
            << ""
            << "A1|甲|甲|NULL|NULL;B2|乙二|乙|备|NULL";
        // The required check still applies to the code when revising, even though the code is not
        // written.
        QTest::newRow("revise still needs a code")
            << revise << QStringList{"", "乙二", "乙", "", ""} << "编码空"
            << "cnumb" << before;
    }
    void saveRule() {
        QFETCH(int, mode);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, rows);
        TempDatabase t;
        t.exec("INSERT INTO Tclient (Fnumb, Fname, Fshoname) VALUES ('A1', '甲', '甲'), ('B2', '乙', '乙')");
        auto db = t.open();
        Dataset clients(*db, DatasetCatalog::get("Tclient"));
        clients.open();
        // Row 1 is B2, the row every revise case changes.
        clients.setCurrentRow(1);
        const FormValues values{{"cnumb", texts[0]},
                                {"cname", texts[1]},
                                {"cshoname", texts[2]},
                                {"cmemo", texts[3]},
                                {"cprov", texts[4]}};
        const Verdict v = RecordSave::save(clients, EntryMode(mode), clientForm(), values);
        QCOMPARE(v ? v->message : QString(), message);
        QCOMPARE(v ? v->focus : QString(), focus);
        // coalesce turns NULLs into the text 'NULL' so empty boxes show in the comparison.
        // Ordering by `Fkey` lists rows in the order they were inserted.
        QCOMPARE(t.scalar("SELECT group_concat(Fnumb || '|' || Fname || '|' || Fshoname || '|' || "
                          "coalesce(Fmemo, 'NULL') || '|' || coalesce(Fprov, 'NULL'), ';') FROM "
                          "(SELECT * FROM Tclient ORDER BY Fkey)")
                     .toString(),
                 rows);
        // A refused duplicate leaves the dataset's current row where it was.
        if (message == "编码重复")
            QCOMPARE(clients.currentValue("Fnumb").toString(), QStringLiteral("B2"));
        // A successful add makes the new row current.
        if (message.isEmpty() && mode == int(EntryMode::Add))
            QCOMPARE(clients.currentValue("Fnumb").toString(), texts[0]);
    }

    // A check box writes true or false; the key (the user's name) is written only when adding.
    void checkBoxesWriteYesOrNo() {
        RecordForm f;
        FormBox name = FormBox::of("user", "Fuser", "用户");
        name.duplicateMessage = "重名";
        FormBox right = FormBox::of("desc", "Fdesc", "常用摘要");
        right.kind = BoxKind::CheckBox;
        f.boxes = {name, right};
        // Any non-empty check-box text gives true and the empty text gives false. When revising,
        // the key field `Fuser` is left out of the row.
        QCOMPARE(RecordSave::rowOf(f, EntryMode::Add, {{"user", "王"}, {"desc", "1"}}),
                 (QVariantMap{{"Fuser", "王"}, {"Fdesc", true}}));
        QCOMPARE(RecordSave::rowOf(f, EntryMode::Revise, {{"user", "王"}, {"desc", ""}}),
                 (QVariantMap{{"Fdesc", false}}));

        TempDatabase t;
        auto db = t.open();
        Dataset users(*db, DatasetCatalog::get("Tuser"));
        users.open();
        // An empty `Verdict` means the save went through.
        QVERIFY(!RecordSave::save(users, EntryMode::Add, f, {{"user", "王"}, {"desc", "1"}}));
        QCOMPARE(t.scalar("SELECT Fdesc FROM Tuser WHERE Fuser = '王'").toInt(), 1);
        // The add left 王 as the current row, so this revise clears its `Fdesc`. Since the key is
        // never written when revising, no row for 李 appears.
        QVERIFY(!RecordSave::save(users, EntryMode::Revise, f, {{"user", "李"}, {"desc", ""}}));
        QCOMPARE(t.scalar("SELECT Fdesc FROM Tuser WHERE Fuser = '王'").toInt(), 0);
        QCOMPARE(t.scalar("SELECT count(*) FROM Tuser WHERE Fuser = '李'").toInt(), 0);
    }
};

TESVOR_TEST_MAIN(TestRecordSave)
#include "test_record_save.moc"
