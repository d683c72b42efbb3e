// Statement layouts mapped by hand: the checks of a mapping, its guess from a header row, the
// preview of the lines it reads, saving and loading it by name, and importing with it, found again
// when the bank adds lines above the header.
#include "StatementFiles.h"
#include "data/Database.h"
#include "reconcile/MappingPreview.h"
#include "reconcile/StatementError.h"
#include "reconcile/StatementFile.h"
#include "reconcile/StatementImport.h"
#include "reconcile/StatementProfile.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

namespace {
using Role = StatementRole;

// A foreign bank's export: day first, one amount and a flag of its own words.
const QList<QStringList> Foreign{{"Hang Seng Bank", "Statement"},
                                 {"Account", "012-345678-001"},
                                 {"Value Date", "Particulars", "Dr/Cr", "Amount", "Balance", "Ref"},
                                 {"03/05/2024", "货款 INV-77", "CR", "1,234.56", "11,234.56", "R1"},
                                 {"04/05/2024", "手续费", "DR", "2.00", "11,232.56", "R2"},
                                 {"05/05/2024", "利息", "XX", "1.00", "11,233.56", "R3"},
                                 {"31/02/2024", "坏日期", "CR", "1.00", "", "R4"},
                                 {"Total", "", "", "1,237.56", "", ""}};

// This is the flagged mapping of Foreign that the other tests change or compare against. The
// header sits at index 2 counted from 0, and each role has its own column, 0 to 5. Each role keeps
// its header text for finding the header again, and DR and CR are the out and in words.
StatementProfile foreignProfile() {
    StatementProfile p;
    p.name = "恒生港币户";
    p.headerRow = 2;
    p.columns = {{Role::Date, 0},   {Role::Summary, 1}, {Role::Flag, 2},
                 {Role::Amount, 3}, {Role::Balance, 4}, {Role::Serial, 5}};
    p.headerTexts = {{Role::Date, "Value Date"}, {Role::Summary, "Particulars"}, {Role::Flag, "Dr/Cr"},
                     {Role::Amount, "Amount"},   {Role::Balance, "Balance"},     {Role::Serial, "Ref"}};
    p.style = AmountStyle::Flagged;
    p.outWord = "DR";
    p.inWord = "CR";
    p.dateFormat = "dd/MM/yyyy";
    return p;
}

// Turns rows back into comma-separated lines so the import can read them from a file. A cell
// holding a comma, like "1,234.56", is wrapped in double quotes so it stays one cell.
QStringList csvLines(const QList<QStringList>& rows) {
    QStringList lines;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& c : row)
            cells << (c.contains(u',') ? u'"' + c + u'"' : c);
        lines << cells.join(u',');
    }
    return lines;
}
} // namespace

class TestStatementProfiles : public QObject {
    Q_OBJECT
private slots:
    // Each row names one change to foreignProfile() and the exact message problem() must give for
    // it. The first row expects an empty message, meaning the mapping can be used.
    void mappingsAreChecked_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("as mapped") << ""
                                   << "";
        QTest::newRow("no name") << "name="
                                 << "请给这种对账单格式起个名字。";
        QTest::newRow("a name too long") << "name=long"
                                         << "格式名最多 30 个字。";
        QTest::newRow("no date") << "drop date"
                                 << "请指定“日期”所在的列。";
        QTest::newRow("no flag") << "drop flag"
                                 << "请指定“借贷标志”所在的列。";
        QTest::newRow("no flag words") << "words="
                                       << "请填写表示支出和收入的借贷标志。";
        QTest::newRow("the same flag words") << "words=same"
                                             << "支出和收入的借贷标志不能相同。";
        QTest::newRow("two columns without them") << "style=two"
                                                  << "请指定“收入”所在的列。";
        QTest::newRow("signed with a flag") << "style=signed"
                                            << "金额方式为“正负金额”时不用“借贷标志”列。";
        QTest::newRow("a date format without the day")
            << "date=MM/yyyy"
            << "日期格式“MM/yyyy”须含年（yyyy）、月（MM）、日（dd）。";
        QTest::newRow("one column for two fields") << "twice"
                                                   << "第 1 列不能既是“日期”又是“余额”。";
    }
    // The change strings are compared literally to choose which one field to alter, so each row
    // differs from foreignProfile() in exactly one way.
    void mappingsAreChecked() {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        StatementProfile p = foreignProfile();
        // A name of blanks counts as no name, so the name is trimmed before it is checked.
        if (change == u"name=")
            p.name = "  ";
        // 31 characters is one over the 30 the message allows.
        if (change == u"name=long")
            p.name = QString(31, u'格');
        if (change == u"drop date")
            p.columns.remove(Role::Date);
        if (change == u"drop flag")
            p.columns.remove(Role::Flag);
        if (change == u"words=")
            p.inWord.clear();
        // "dr" against "DR" is refused as the same word, so the flag words are compared regardless
        // of case.
        if (change == u"words=same")
            p.inWord = "dr";
        // Foreign's mapping has neither an Out nor an In column; under TwoColumns the message
        // names 收入.
        if (change == u"style=two")
            p.style = AmountStyle::TwoColumns;
        // Under Signed, a still-mapped Flag column is refused rather than ignored.
        if (change == u"style=signed")
            p.style = AmountStyle::Signed;
        if (change == u"date=MM/yyyy")
            p.dateFormat = "MM/yyyy";
        // Balance is moved onto column 0, the date's column. Columns are stored from 0, but the
        // message counts from 1.
        if (change == u"twice")
            p.columns[Role::Balance] = 0;
        // problem() returns one message as text, empty when the mapping can be used.
        QCOMPARE(StatementProfiles::problem(p), problem);
    }

    // mapColumns takes one optional role per header cell, in column order, and fills p's columns
    // and header texts from the header row. A role chosen twice returns its message, and a clean
    // choice returns an empty string.
    void aFieldPickedForTwoColumnsIsRefused() {
        StatementProfile p;
        QCOMPARE(
            MappingPreview::mapColumns(p, {Role::Date, std::nullopt, Role::Amount, Role::Date}, Foreign[2]),
            QStringLiteral("“日期”只能指定一列，现在第 1 列和第 4 列都是。"));
        QCOMPARE(MappingPreview::mapColumns(p, {Role::Date, std::nullopt, Role::Amount}, Foreign[2]),
                 QString());
        // Only the cells given a role are stored. The header text is copied from whichever cell
        // the role sits on, here "Dr/Cr" for the amount in column 2.
        QCOMPARE(p.columns, (QMap<Role, int>{{Role::Date, 0}, {Role::Amount, 2}}));
        QCOMPARE(p.headerTexts, (QMap<Role, QString>{{Role::Date, "Value Date"}, {Role::Amount, "Dr/Cr"}}));
    }

    // The preview reads the lines as the import would, refusals in their place, the 合计-like
    // total below passed over only where the bank's words say so.
    void thePreviewShowsTheFirstLinesOrWhyNot() {
        // Five lines are asked for and five rows lie under the header, so every one appears. Rows
        // count from 1, so index 3 is 第 4 行. Refused rows keep their place, and the Total row is
        // refused for its date cell.
        QCOMPARE(MappingPreview::lines(foreignProfile(), Foreign, 5),
                 (QStringList{"第 4 行：2024-05-03 收入 1,234.56 余额 11,234.56 货款 INV-77",
                              "第 5 行：2024-05-04 支出 2.00 余额 11,232.56 手续费",
                              "第 6 行不能读取：借贷标志“XX”既不是“DR”也不是“CR”",
                              "第 7 行不能读取：日期“31/02/2024”无法识别",
                              "第 8 行不能读取：日期“Total”无法识别"}));
        StatementProfile noDate = foreignProfile();
        noDate.columns.remove(Role::Date);
        // A mapping problem replaces the whole preview as its only line.
        QCOMPARE(MappingPreview::lines(noDate, Foreign), QStringList{"请指定“日期”所在的列。"});
        // The header picked below the last line leaves nothing to read.
        StatementProfile last = foreignProfile();
        // Index 7 is Foreign's last row, so nothing lies under it. Index 30 is past the 8 rows,
        // and the message shows it counted from 1, as 31.
        last.headerRow = 7;
        QCOMPARE(MappingPreview::lines(last, Foreign), QStringList{"表头下面没有可读取的行。"});
        last.headerRow = 30;
        QCOMPARE(MappingPreview::lines(last, Foreign), QStringList{"文件没有第 31 行。"});
    }

    // A header row with names a shipped layout knows is mapped at once.
    void aKnownHeaderIsGuessed() {
        const QList<QStringList> rows{
            {"交通银行"}, {"交易时间", "对方户名", "摘要", "发生额", "借贷标志", "余额", "备注栏"}};
        // guess maps the names of the row at the given index. The seventh column, 备注栏, is left
        // unmapped, and a flag column brings the flagged style with 借 and 贷 as out and in words.
        const StatementProfile p = MappingPreview::guess(rows, 1);
        QCOMPARE(p.headerRow, 1);
        QCOMPARE(p.columns, (QMap<Role, int>{{Role::Date, 0},
                                             {Role::Name, 1},
                                             {Role::Summary, 2},
                                             {Role::Amount, 3},
                                             {Role::Flag, 4},
                                             {Role::Balance, 5}}));
        QCOMPARE(p.style, AmountStyle::Flagged);
        QCOMPARE(p.outWord + p.inWord, QStringLiteral("借贷"));
        // The style follows the columns found: a single amount gives Signed, and separate 收入 and
        // 支出 give TwoColumns. Guessing at row 0, the title row, maps nothing.
        QCOMPARE(MappingPreview::guess({{"交易日期", "交易金额"}}, 0).style, AmountStyle::Signed);
        QCOMPARE(MappingPreview::guess({{"日期", "收入", "支出"}}, 0).style, AmountStyle::TwoColumns);
        QVERIFY(MappingPreview::guess(rows, 0).columns.isEmpty());
    }

    void profilesAreSavedAndLoadedByName() {
        TempDatabase t;
        auto db = t.open();
        // An empty database lists no names, and load returns an empty optional.
        QCOMPARE(StatementProfiles::names(*db), QStringList());
        QVERIFY(!StatementProfiles::load(*db, "恒生港币户"));
        StatementProfiles::save(*db, foreignProfile());
        QCOMPARE(*StatementProfiles::load(*db, "恒生港币户"), foreignProfile());
        StatementProfile twoColumns;
        // The padded name is stored trimmed, so it lists and loads as "地方银行".
        twoColumns.name = " 地方银行 ";
        twoColumns.columns = {{Role::Date, 1}, {Role::Out, 2}, {Role::In, 3}};
        twoColumns.headerTexts = {{Role::Date, "记账日"}, {Role::Out, "付出"}, {Role::In, "存入"}};
        twoColumns.outWord = "ignored"; // only a flagged layout keeps its words
        StatementProfiles::save(*db, twoColumns);
        QCOMPARE(StatementProfiles::names(*db), (QStringList{"地方银行", "恒生港币户"}));
        const StatementProfile loaded = *StatementProfiles::load(*db, "地方银行");
        QCOMPARE(loaded.name, QStringLiteral("地方银行"));
        QCOMPARE(loaded.columns, twoColumns.columns);
        QCOMPARE(loaded.outWord, QString());
        // Saving under a name again replaces the mapping.
        StatementProfile again = foreignProfile();
        // Saving again under an existing name replaces that profile, so Tstatprofile still holds
        // two rows.
        again.dateFormat.clear();
        StatementProfiles::save(*db, again);
        QCOMPARE(StatementProfiles::load(*db, "恒生港币户")->dateFormat, QString());
        QCOMPARE(t.scalar("SELECT count(*) FROM Tstatprofile").toInt(), 2);
        // A mapping that cannot be used is not saved.
        StatementProfile bad = foreignProfile();
        bad.name = "坏格式";
        bad.columns.remove(Role::Amount);
        // An unusable mapping, here one without an Amount column, makes save throw StatementError,
        // and the list of names is unchanged.
        QVERIFY_THROWS_EXCEPTION(StatementError, StatementProfiles::save(*db, bad));
        QCOMPARE(StatementProfiles::names(*db), (QStringList{"地方银行", "恒生港币户"}));
    }

    // The import reads with a saved mapping by its name; the header is found by its names when the
    // bank's preamble grows, and by its row when the names changed; an unknown name is refused
    // with the names there are.
    void importsUseASavedProfile() {
        TempDatabase t;
        t.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
               "('1002', '恒生户', '恒生银行', '012345678001', '银行存款')");
        auto db = t.open();
        StatementProfiles::save(*db, foreignProfile());
        QTemporaryDir dir;
        // Each call rewrites the same hs.csv in UTF-8, reads its cells back, and imports them for
        // account 1002 under the layout name given.
        const auto import = [&](const QList<QStringList>& rows, const QString& layout) {
            const QString path = dir.filePath("hs.csv");
            StatementFiles::write(path, csvLines(rows), "utf-8");
            return StatementImport::run(
                *db, {"1002", "hs.csv", layout, "SA", QDateTime(QDate(2024, 6, 1), QTime(9, 0))},
                StatementFile::cells(path));
        };
        // With no layout named, Foreign's header matches no shipped layout, so the import throws.
        try {
            import(Foreign, {});
            QFAIL("recognised");
        } catch (const StatementError&) {
        }
        // Two lines are added, and three are refused: the XX flag, the date 31/02 and the Total
        // row.
        const StatementImportResult first = import(Foreign, "恒生港币户");
        QCOMPARE(first.layoutName, QStringLiteral("恒生港币户"));
        QCOMPARE(first.added, 2);
        QCOMPARE(first.refused.size(), 3);
        // Two rows inserted at the top move the header to index 4, and it is found again by its
        // stored names. Of the three readable lines, the two imported before are skipped and the
        // new 06/05 line is added.
        QList<QStringList> longer = Foreign;
        longer.insert(0, {"Printed 2024-06-01"});
        longer.insert(0, {""});
        longer.insert(6, {"06/05/2024", "货款", "CR", "100.00", "11,333.56", "R5"});
        const StatementImportResult second = import(longer, "恒生港币户");
        QCOMPARE(second.added, 1);
        QCOMPARE(second.skipped, 2);
        // With the date header renamed, the names no longer match and the stored row index 2 is
        // used. Changing the first line's serial to R6 makes it a new line, so one is added.
        QList<QStringList> renamed = Foreign;
        renamed[2][0] = "Txn Date";
        renamed[3][5] = "R6";
        QCOMPARE(import(renamed, "恒生港币户").added, 1);
        // Amounts are stored in hundredths: 1,234.56 becomes 123456 and 2.00 becomes 200, with 收
        // or 付 as the direction.
        QCOMPARE(
            t.scalar("SELECT group_concat(Fdate || ' ' || Fdirect || ' ' || Famount || ' ' || Fserial, ';') "
                     "FROM (SELECT * FROM Tbankstat ORDER BY Fid) AS listed")
                .toString(),
            QStringLiteral("2024-05-03 收 123456 R1;2024-05-04 付 200 R2;2024-05-06 收 10000 R5;"
                           "2024-05-03 收 123456 R6"));
        // The refusal lists the shipped layouts followed by the saved profile names.
        try {
            import(Foreign, "花旗银行");
            QFAIL("imported");
        } catch (const StatementError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("没有名为“花旗银行”的对账单格式；可用的有：工商银行、建设银行、"
                                    "农业银行、招商银行、中国银行、交通银行、恒生港币户"));
        }
    }
};

TESVOR_TEST_MAIN(TestStatementProfiles)
#include "test_statement_profiles.moc"
