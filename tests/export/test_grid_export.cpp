// The grid's "导出" as a list window calls it: the save dialog's filters, the rows and columns the
// grid shows written to .xls or .xlsx and read back by an independent reader, the extension
// rule, cancelling, and a target that cannot be written.
#include "SheetReader.h"
#include "export/ui/GridExport.h"
#include "support/FakePrompt.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"
#include "widgets/FakeTableModel.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The message the prompt must show, alone, after a successful export.
const QString Success = QStringLiteral("系统提示：数据导出成功！");

// Six shown fields plus a password field that is hidden; the hidden one must not reach the file,
// which is why ShownFields lists only six.
QList<FieldDef> billFields() {
    FieldDef password = field("Fpass", "密码", FieldKind::Text);
    password.visible = false;
    return {field("Fnumb", "单据号", FieldKind::Text),
            field("Fdate", "日期", FieldKind::Date),
            field("Fdesc", "摘要", FieldKind::Text),
            field("Fdebi", "金额", FieldKind::Money, true),
            field("Ftype", "类型", FieldKind::Text),
            field("Fisbeg", "期初", FieldKind::Boolean),
            password};
}

// Rows with dates out of order, a null date and description, an empty text, a negative and a very
// large amount, a null boolean, and quotes and a tab inside text, so that sorting, grouping and
// every kind of cell are exercised.
QList<QVariantList> billRows() {
    return {
        {"SK001", date("2024-05-02"), "现金日记账：收款 ¥1,000（工商银行）", money("1,000.00"), "收款", false,
         "h0"},
        {"FK001", date("2024-05-03"), "他说\"好\"\t结束", money("-12.34"), "付款", true, "h1"},
        {"SK002", QVariant(), QVariant(), money("9,999,999,999,999,999.99"), "收款", false, "h2"},
        {"FK002", date("2024-05-01"), "", QVariant(), "付款", false, "h3"},
        {"SK003", date("2024-05-04"), "Café", money("0.01"), "收款", QVariant(), "h4"},
    };
}

// What the reader sees in each cell of the rows above, field by field: "kind:value".
const QList<QStringList> ExpectedCells = {
    {"text:SK001", "date:2024-05-02", "text:现金日记账：收款 ¥1,000（工商银行）", "number:1000", "text:收款",
     "text:否"},
    {"text:FK001", "date:2024-05-03", "text:他说\"好\"\t结束", "number:-12.34", "text:付款", "text:是"},
    {"text:SK002", "empty:", "empty:", "number:9999999999999999.99", "text:收款", "text:否"},
    {"text:FK002", "date:2024-05-01", "empty:", "empty:", "text:付款", "text:否"},
    {"text:SK003", "date:2024-05-04", "text:Café", "number:0.01", "text:收款", "empty:"},
};
// ShownFields and Captions are parallel lists in the model's field order; tests look up a column's
// caption and expected cell by its index here.
const QStringList ShownFields = {"Fnumb", "Fdate", "Fdesc", "Fdebi", "Ftype", "Fisbeg"};
const QStringList Captions = {"单据号", "日期", "摘要", "金额", "类型", "期初"};

struct Fixture {
    // Batches of two, so the export must fetch every row a scrolled grid has not loaded yet.
    Fixture()
        : model(billFields(), billRows(), 2) {
        grid.resize(900, 400);
        grid.setModel(&model);
    }
    FakeTableModel model;
    DataGrid grid;
    FakePrompt prompt;
};

// Puts the grid in one of the named states; an empty or unknown name leaves it as loaded. Expected
// orders follow from billRows. Grouping by Ftype puts the 付款 rows (1, 3) before the 收款 rows (0, 2,
// 4), and a collapsed group must still write its rows. Sorting by amount descending gives 2, 0, 4,
// 1, 3, with the null amount last.
void arrange(DataGrid& grid, const QString& arrangement) {
    if (arrangement == "grouped") {
        QVERIFY(grid.groupBy("Ftype"));
        grid.collapseAllGroups();
    } else if (arrangement == "filtered") {
        QVERIFY(grid.setFilter("Ftype", {"收款"}));
    } else if (arrangement == "sorted") {
        QVERIFY(grid.sortBy("Fdebi", Qt::DescendingOrder));
    } else if (arrangement == "grouped and sorted") {
        QVERIFY(grid.groupBy("Ftype"));
        // Within each group the null date comes first: the 收款 group sorts as 2, 0, 4 and the 付款
        // group as 3, 1.
        QVERIFY(grid.sortBy("Fdate"));
    } else if (arrangement == "columns") {
        grid.setColumns({"Fdebi", "Fnumb", "Fdate"});
        grid.setColumnWidth("Fnumb", 150);
        grid.setColumnWidth("Fdebi", 123);
    }
}

// Lists files only, so a created subfolder would not show here.
QStringList files(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::Files);
}

} // namespace

class TestGridExport : public QObject {
    Q_OBJECT
private slots:
    // Only the first request is examined. The text after its last '|' is dropped, and the rest is
    // split on ";;", which must give exactly two filters.
    void asksWithBothFilters() {
        Fixture f;
        exportGrid(f.grid, f.prompt);
        QCOMPARE(f.prompt.asked.size(), 1);
        const QStringList filters = f.prompt.asked.first().section('|', 0, -2).split(";;");
        QCOMPARE(filters.size(), 2);
        // Shown as written, as the bank-form dialog shows its filter: no raw "|*.xls" in the text.
        QCOMPARE(filters.at(0), QStringLiteral("All Execl Files(*.xls)"));
        QCOMPARE(filters.at(1), QStringLiteral("Excel 2007 Files (*.xlsx)"));
    }

    void writesEveryRowAsTheGridShowsIt_data() {
        QTest::addColumn<QString>("arrangement");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QList<int>>("rows");
        // Row numbers index billRows and ExpectedCells, in the order the file must list them.
        const QList<int> all = {0, 1, 2, 3, 4};
        QTest::newRow("as loaded") << ""
                                   << "账户.xls"
                                   << "账户.xls" << ShownFields << all;
        QTest::newRow(".txt becomes .xls") << ""
                                           << "账户.txt"
                                           << "账户.xls" << ShownFields << all;
        QTest::newRow("no extension") << ""
                                      << "账户"
                                      << "账户.xls" << ShownFields << all;
        QTest::newRow(".xlsx chosen") << ""
                                      << "账户.xlsx"
                                      << "账户.xlsx" << ShownFields << all;
        QTest::newRow("grouped, groups closed") << "grouped"
                                                << "分组.xls"
                                                << "分组.xls" << ShownFields << QList<int>{1, 3, 0, 2, 4};
        QTest::newRow("grouped, .xlsx") << "grouped"
                                        << "分组.xlsx"
                                        << "分组.xlsx" << ShownFields << QList<int>{1, 3, 0, 2, 4};
        QTest::newRow("grouped and sorted") << "grouped and sorted"
                                            << "分组.xls"
                                            << "分组.xls" << ShownFields << QList<int>{3, 1, 2, 0, 4};
        QTest::newRow("filtered") << "filtered"
                                  << "收款.xls"
                                  << "收款.xls" << ShownFields << QList<int>{0, 2, 4};
        QTest::newRow("sorted by amount, descending")
            << "sorted"
            << "金额.xls"
            << "金额.xls" << ShownFields << QList<int>{2, 0, 4, 1, 3};
        QTest::newRow("chosen columns and widths")
            << "columns"
            << "列.xls"
            << "列.xls" << QStringList{"Fdebi", "Fnumb", "Fdate"} << all;
    }
    // Exports once and reads the file back. It must hold one header row of captions plus the
    // expected rows. Each column's width must be within one pixel of the width the grid shows.
    // Every cell must match its expected "kind:value", with the format taken from the written
    // file's extension.
    void writesEveryRowAsTheGridShowsIt() {
        QFETCH(QString, arrangement);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QStringList, fields);
        QFETCH(QList<int>, rows);
        Fixture f;
        arrange(f.grid, arrangement);
        QTemporaryDir dir;
        // The fake prompt hands back this name when the save dialog is opened.
        f.prompt.fileNames.enqueue(dir.filePath(chosen));

        exportGrid(f.grid, f.prompt);

        QCOMPARE(f.prompt.said, QStringList{Success});
        QCOMPARE(files(dir), QStringList{written});
        const QJsonObject book = readSheetFile(dir.filePath(written));
        QCOMPARE(book.value("problems").toArray(), QJsonArray());
        const QJsonObject sheet = book.value("sheets").toArray().at(0).toObject();
        const QJsonArray cells = sheet.value("rows").toArray();
        QCOMPARE(cells.size(), rows.size() + 1);
        const QList<DataGrid::ShownColumn> shown = f.grid.visibleColumns();
        QCOMPARE(shown.size(), fields.size());
        for (int c = 0; c < fields.size(); ++c) {
            const int field = int(ShownFields.indexOf(fields.at(c)));
            QCOMPARE(cells.at(0).toArray().at(c).toObject().value("value").toString(), Captions.at(field));
            const int width = sheet.value("widths").toArray().at(c).toInt();
            QVERIFY2(qAbs(width - shown.at(c).width) <= 1, qPrintable(fields.at(c)));
            for (int r = 0; r < rows.size(); ++r) {
                const QString expected = ExpectedCells.at(rows.at(r)).at(field);
                const QJsonObject cell = cells.at(r + 1).toArray().at(c).toObject();
                // The written name always carries a sheet extension here, so the optional format
                // is dereferenced directly.
                QVERIFY2(cellMatches(cell, expected, *sheetFormatOfFile(written)),
                         qPrintable(QStringLiteral("row %1, %2: %3")
                                        .arg(r)
                                        .arg(fields.at(c), cell.value("value").toString())));
            }
        }
    }

    // No file name is queued, and the test expects no message and no file at all.
    void cancellingTheDialogDoesNothing() {
        Fixture f;
        QTemporaryDir dir;
        exportGrid(f.grid, f.prompt);
        QCOMPARE(f.prompt.said, QStringList());
        QCOMPARE(files(dir), QStringList());
    }

    // The chosen .txt name is reported with .xls in its place and native separators. The missing
    // folder must not be created either.
    void unwritableTargetSaysWhyAndNotSuccess() {
        Fixture f;
        QTemporaryDir dir;
        f.prompt.fileNames.enqueue(dir.filePath("没有的文件夹/账户.txt"));

        exportGrid(f.grid, f.prompt);

        const QString target = QDir::toNativeSeparators(dir.filePath("没有的文件夹/账户.xls"));
        QCOMPARE(f.prompt.said,
                 QStringList{QStringLiteral("系统提示：无法写入文件 %1！\n文件夹不存在。").arg(target)});
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

TESVOR_TEST_MAIN(TestGridExport)
#include "test_grid_export.moc"
