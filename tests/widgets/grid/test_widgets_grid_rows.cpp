// The row logic of the grid: typed ordering, filters, grouping with sums, sum formats, columns.
#include "support/TestMain.h"
#include "widgets/FakeTableModel.h"
#include "widgets/grid/GridRowOrder.h"
#include "widgets/grid/MoneySum.h"

#include <QDate>
#include <QLocale>

namespace {
constexpr int Amount = 3; // source column of Fdebi

// Only Fdebi is passed true, and readsColumnsFromHeaderRoles sees that as its column being
// formatted.
QList<FieldDef> billFields() {
    return {field("Faccnumb", "编码", FieldKind::Text), field("Fdate", "日期", FieldKind::Date),
            field("Fdesc", "摘要", FieldKind::Text),    field("Fdebi", "金额", FieldKind::Money, true),
            field("Fqty", "数量", FieldKind::Integer),  field("Fpaid", "已付", FieldKind::Boolean)};
}

// Row 3 is null in every column but account and date, and row 2 has a null date. Rows 1 and 4
// share account and date. In text order the amounts 10.00, 9.00, 0.10 and 1,000.20 would not
// follow their values.
QList<QVariantList> billRows() {
    return {
        {"A01", date("2024-03-05"), "房租", money("10.00"), qint64(10), true},
        {"A02", date("2024-01-20"), "工资", money("9.00"), qint64(9), false},
        {"A01", QVariant(), "房租", money("0.10"), qint64(100), true},
        {"A03", date("2024-02-11"), QVariant(), QVariant(), QVariant(), QVariant()},
        {"A02", date("2024-01-20"), "工资", money("1,000.20"), qint64(-3), false},
    };
}

// QList::value(0) returns a default GridColumn when the name matches no visible field.
GridColumn columnOf(const FakeTableModel& model, const QString& name) {
    return readGridColumns(model, {name}).value(0);
}
} // namespace

class GridRowsTest : public QObject {
    Q_OBJECT
private slots:
    void compareCells_data();
    void compareCells();
    void sortsByValueNotByText_data();
    void sortsByValueNotByText();
    void sortIsStableForEqualValues();
    void chineseTextsSortInPinyinOrder_data();
    void chineseTextsSortInPinyinOrder();
    void filtersKeepShownTextsAndCombine();
    void searchKeepsRowsContainingTheText_data();
    void searchKeepsRowsContainingTheText();
    void groupsInValueOrderWithExactSums();
    void groupsFollowADescendingSortOnTheirColumn();
    void sumOutOfRangeIsReportedNotWrapped();
    void formatSum_data();
    void formatSum();
    void distinctTextsInValueOrder();
    void readsColumnsFromHeaderRoles();
};

void GridRowsTest::compareCells_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<int>("sign");
    const int money_ = int(FieldKind::Money);
    // As text "9.00" sorts after "10.00", but as a value it is smaller.
    QTest::newRow("money by value, not text") << money_ << money("9.00") << money("10.00") << -1;
    QTest::newRow("negative money first") << money_ << money("-5.00") << money("0.01") << -1;
    // The two texts parse to the same number of cents, so the separator and the trailing zero do
    // not matter.
    QTest::newRow("equal money") << money_ << money("1,234.50") << money("1234.5") << 0;
    // A null amount sorts before even a negative one.
    QTest::newRow("null money first") << money_ << QVariant() << money("-999.00") << -1;
    QTest::newRow("integers by value")
        << int(FieldKind::Integer) << QVariant(qint64(10)) << QVariant(qint64(9)) << 1;
    QTest::newRow("dates by value") << int(FieldKind::Date) << date("2023-12-31") << date("2024-01-02") << -1;
    QTest::newRow("null date first") << int(FieldKind::Date) << date("1900-01-01") << QVariant() << 1;
    QTest::newRow("false before true") << int(FieldKind::Boolean) << QVariant(true) << QVariant(false) << 1;
    QTest::newRow("texts") << int(FieldKind::Text) << QVariant("abc") << QVariant("abd") << -1;
    QTest::newRow("null text before empty-looking text")
        << int(FieldKind::Text) << QVariant() << QVariant("a") << -1;
    QTest::newRow("two nulls") << int(FieldKind::Text) << QVariant() << QVariant() << 0;
}

void GridRowsTest::compareCells() {
    QFETCH(int, kind);
    QFETCH(QVariant, left);
    QFETCH(QVariant, right);
    QFETCH(int, sign);
    // compareCells may return any magnitude, so only its sign is compared with -1, 0 or 1.
    const int c = ::compareCells(left, right, FieldKind(kind));
    QCOMPARE((c > 0) - (c < 0), sign);
}

void GridRowsTest::sortsByValueNotByText_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("rows");
    // Null (row 3), then 0.10 (2), 9.00 (1), 10.00 (0), and 1,000.20 (4).
    QTest::newRow("money ascending, null first")
        << "Fdebi" << int(Qt::AscendingOrder) << QList<int>{3, 2, 1, 0, 4};
    // Descending is the exact reverse, so the null comes last.
    QTest::newRow("money descending, null last")
        << "Fdebi" << int(Qt::DescendingOrder) << QList<int>{4, 0, 1, 2, 3};
    // Null (3), then -3 (4), 9 (1), 10 (0), and 100 (2): by value, the negative before the rest.
    QTest::newRow("integers") << "Fqty" << int(Qt::AscendingOrder) << QList<int>{3, 4, 1, 0, 2};
    // The null date (2) comes first. Rows 1 and 4 share 2024-01-20 and keep their source order,
    // then come 02-11 (3) and 03-05 (0).
    QTest::newRow("dates") << "Fdate" << int(Qt::AscendingOrder) << QList<int>{2, 1, 4, 3, 0};
    // Null (3), then false rows 1 and 4, then true rows 0 and 2.
    QTest::newRow("booleans") << "Fpaid" << int(Qt::AscendingOrder) << QList<int>{3, 1, 4, 0, 2};
}

void GridRowsTest::sortsByValueNotByText() {
    QFETCH(QString, field);
    QFETCH(int, order);
    QFETCH(QList<int>, rows);
    FakeTableModel model(billFields(), billRows());
    GridRowArrangement arrangement;
    arrangement.sortColumn = columnOf(model, field);
    arrangement.sortOrder = Qt::SortOrder(order);
    QCOMPARE(arrangeRows(model, arrangement).rows, rows);
}

// Equal accounts keep source order both ways. Descending puts A03 first but still lists A02 as 1,
// 4 and A01 as 0, 2, rather than reversing within a tie.
void GridRowsTest::sortIsStableForEqualValues() {
    FakeTableModel model(billFields(), billRows());
    GridRowArrangement arrangement;
    arrangement.sortColumn = columnOf(model, "Faccnumb");
    QCOMPARE(arrangeRows(model, arrangement).rows, (QList<int>{0, 2, 1, 4, 3}));
    arrangement.sortOrder = Qt::DescendingOrder;
    QCOMPARE(arrangeRows(model, arrangement).rows, (QList<int>{3, 1, 4, 0, 2}));
}

// Pinyin order whatever the machine's locale: by code point 上 (U+4E0A) would come before 北
// (U+5317) and 农 (U+519C) before 工 (U+5DE5).
void GridRowsTest::chineseTextsSortInPinyinOrder_data() {
    QTest::addColumn<QLocale>("machineLocale");
    QTest::newRow("C locale") << QLocale::c();
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China);
}

void GridRowsTest::chineseTextsSortInPinyinOrder() {
    QFETCH(QLocale, machineLocale);
    const QLocale before;
    // The default locale is put back before the comparisons run, so a failing QCOMPARE, which
    // returns at once, does not leave the changed default for later tests.
    QLocale::setDefault(machineLocale);
    const QStringList names{"上海分行", "北京分行", "农业银行", "工商银行", "天津分行", "建设银行"};
    QList<QVariantList> rows;
    for (const QString& name : names)
        rows.append({"A01", QVariant(), name, QVariant(), QVariant(), QVariant()});
    FakeTableModel model(billFields(), rows);
    GridRowArrangement arrangement;
    arrangement.sortColumn = columnOf(model, "Fdesc");
    QStringList sorted;
    for (int row : arrangeRows(model, arrangement).rows)
        sorted << names[row];
    // The distinct texts are also taken under the machine's locale, so both orders are checked.
    const QStringList distinct = distinctCellTexts(model, columnOf(model, "Fdesc"));
    QLocale::setDefault(before);
    // bei jing, gong shang, jian she, nong ye, shang hai, tian jin
    const QStringList pinyin{"北京分行", "工商银行", "建设银行", "农业银行", "上海分行", "天津分行"};
    QCOMPARE(sorted, pinyin);
    QCOMPARE(distinct, pinyin);
}

void GridRowsTest::filtersKeepShownTextsAndCombine() {
    FakeTableModel model(billFields(), billRows());
    GridRowArrangement arrangement;
    // Money is matched by its shown text, and "" stands for the empty cells.
    arrangement.filters.append({columnOf(model, "Fdebi"), {"1,000.20", "10.00", ""}});
    // 10.00 keeps row 0, 1,000.20 keeps row 4, and "" keeps row 3 with its null amount. Rows 1 and
    // 2 drop out.
    QCOMPARE(arrangeRows(model, arrangement).rows, (QList<int>{0, 3, 4}));
    arrangement.filters.append({columnOf(model, "Faccnumb"), {"A02", "A03"}});
    // A second filter narrows the rows further: only rows passing both filters remain, so row 0
    // (A01) drops out.
    QCOMPARE(arrangeRows(model, arrangement).rows, (QList<int>{3, 4}));
    // A filter with an empty value list lets no row through.
    arrangement.filters.append({columnOf(model, "Fdesc"), {}});
    QVERIFY(arrangeRows(model, arrangement).rows.isEmpty());
}

void GridRowsTest::searchKeepsRowsContainingTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("empty keeps every row") << "" << QList<int>{0, 1, 2, 3, 4};
    // Row 3's date 2024-02-11 contains "02", but Fdate is not a search column, so only A02's rows
    // 1 and 4 match.
    QTest::newRow("part of a code") << "02" << QList<int>{1, 4};
    QTest::newRow("letter case aside") << "a03" << QList<int>{3};
    QTest::newRow("Chinese in another column") << "房" << QList<int>{0, 2};
    // The text includes the thousands separator, so it matches the amount as shown, in row 4 only.
    QTest::newRow("money as shown") << "1,000" << QList<int>{4};
    QTest::newRow("nothing matches") << "差旅" << QList<int>{};
}

void GridRowsTest::searchKeepsRowsContainingTheText() {
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    FakeTableModel model(billFields(), billRows());
    GridRowArrangement arrangement;
    arrangement.searchColumns = readGridColumns(model, {"Faccnumb", "Fdesc", "Fdebi"});
    arrangement.searchText = text;
    QCOMPARE(arrangeRows(model, arrangement).rows, rows);
    // Together with a value filter both must pass.
    arrangement.filters.append({columnOf(model, "Faccnumb"), {"A01"}});
    // Only A01's rows, 0 and 2, pass the added filter, so the expected result is their
    // intersection with the search's rows.
    QList<int> both;
    for (int row : rows)
        if (row == 0 || row == 2)
            both << row;
    QCOMPARE(arrangeRows(model, arrangement).rows, both);
}

void GridRowsTest::groupsInValueOrderWithExactSums() {
    FakeTableModel model(billFields(), billRows());
    GridRowArrangement arrangement;
    arrangement.groupColumn = columnOf(model, "Fdesc");
    arrangement.groupSumColumns = {columnOf(model, "Fdebi")};
    // The sort on amount orders rows within each group, not the groups themselves.
    arrangement.sortColumn = columnOf(model, "Fdebi");
    const GridRowOrder order = arrangeRows(model, arrangement);

    QVERIFY(order.grouped);
    QCOMPARE(order.groups.size(), 3);
    // The empty description comes first, then the texts in the locale's order (pinyin: fang
    // before gong); within a group the rows keep the sort.
    QCOMPARE(order.groups[0].text, QString());
    // Row 3's null amount still gives a sum of zero, not an empty optional.
    QCOMPARE(order.groups[0].sourceRows, QList<int>{3});
    QCOMPARE(order.groups[0].sums.value(Amount), std::optional(Money()));
    QCOMPARE(order.groups[1].text, QString("房租"));
    QCOMPARE(order.groups[1].sourceRows, (QList<int>{2, 0}));
    // Rows 2 and 0 follow the amount sort, and 0.10 + 10.00 gives 1010 cents.
    QCOMPARE(order.groups[1].sums.value(Amount), std::optional(Money::fromCents(1010)));
    QCOMPARE(order.groups[2].text, QString("工资"));
    QCOMPARE(order.groups[2].sourceRows, (QList<int>{1, 4}));
    // 9.00 + 1,000.20 gives 100920 cents.
    QCOMPARE(order.groups[2].sums.value(Amount), std::optional(Money::fromCents(100920)));
    // The flat row list is the groups' rows laid end to end in group order.
    QCOMPARE(order.rows, (QList<int>{3, 2, 0, 1, 4}));
}

void GridRowsTest::groupsFollowADescendingSortOnTheirColumn() {
    FakeTableModel model(billFields(), billRows());
    GridRowArrangement arrangement;
    arrangement.groupColumn = columnOf(model, "Fdate");
    arrangement.sortColumn = arrangement.groupColumn;
    arrangement.sortOrder = Qt::DescendingOrder;
    const GridRowOrder order = arrangeRows(model, arrangement);
    QStringList texts;
    for (const GridGroup& group : order.groups)
        texts.append(group.text);
    // Rows 1 and 4 share one date, so five rows form four groups. The null date's empty group
    // comes last when descending.
    QCOMPARE(texts, (QStringList{"2024-03-05", "2024-02-11", "2024-01-20", ""}));
}

void GridRowsTest::sumOutOfRangeIsReportedNotWrapped() {
    const QVariant max = QVariant::fromValue(Money::fromCents(Money::MaxCents));
    FakeTableModel model({field("Fbala", "余额", FieldKind::Money, true)}, {{max}, {max}});
    const GridColumn column = columnOf(model, "Fbala");
    // One maximum sums to itself, but two overflow. The sum then comes back empty and Display
    // shows "#####" in place of a wrapped figure.
    QCOMPARE(sumColumn(model, {0}, column), std::optional(Money::fromCents(Money::MaxCents)));
    QCOMPARE(sumColumn(model, {0, 1}, column), std::nullopt);
    QCOMPARE(::formatSum(sumColumn(model, {0, 1}, column), SumFormat::Display), QString("#####"));
}

void GridRowsTest::formatSum_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    const int display = int(SumFormat::Display);
    const int trimmed = int(SumFormat::Trimmed);
    const int plain = int(SumFormat::Plain);
    // Display uses thousands separators and always two decimals.
    QTest::newRow("display") << qint64(123456789) << display << "1,234,567.89";
    QTest::newRow("display zero") << qint64(0) << display << "0.00";
    QTest::newRow("display negative") << qint64(-50) << display << "-0.50";
    QTest::newRow("trimmed whole") << qint64(123400) << trimmed << "1,234";
    QTest::newRow("trimmed one decimal") << qint64(123450) << trimmed << "1,234.5";
    QTest::newRow("trimmed two decimals") << qint64(123456) << trimmed << "1,234.56";
    // Trimmed drops the leading zero and trailing decimal zeros, and zero becomes an empty text.
    QTest::newRow("trimmed below one") << qint64(50) << trimmed << ".5";
    QTest::newRow("trimmed negative below one") << qint64(-5) << trimmed << "-.05";
    QTest::newRow("trimmed zero is empty") << qint64(0) << trimmed << "";
    QTest::newRow("trimmed ten") << qint64(1000) << trimmed << "10";
    // Plain keeps two decimals and leaves out the separators.
    QTest::newRow("plain") << qint64(123456789) << plain << "1234567.89";
}

void GridRowsTest::formatSum() {
    QFETCH(qint64, cents);
    QFETCH(int, format);
    QFETCH(QString, text);
    QCOMPARE(::formatSum(Money::fromCents(cents), SumFormat(format)), text);
}

void GridRowsTest::distinctTextsInValueOrder() {
    FakeTableModel model(billFields(), billRows());
    // The texts come in value order: the empty cell first, then 9.00 before 10.00, unlike a plain
    // text sort.
    QCOMPARE(distinctCellTexts(model, columnOf(model, "Fdebi")),
             (QStringList{"", "0.10", "9.00", "10.00", "1,000.20"}));
    QCOMPARE(distinctCellTexts(model, columnOf(model, "Faccnumb")), (QStringList{"A01", "A02", "A03"}));
}

void GridRowsTest::readsColumnsFromHeaderRoles() {
    QList<FieldDef> fields = billFields();
    FieldDef password = field("Fpass", "密码", FieldKind::Text);
    password.visible = false;
    // The hidden field at index 1 shifts every later source column, so Fdate is shown second but
    // is source column 2.
    fields.insert(1, password);
    FakeTableModel model(fields, {});

    const QList<GridColumn> all = readGridColumns(model, {});
    // Seven fields give six columns, because the hidden one is left out.
    QCOMPARE(all.size(), 6);
    QCOMPARE(all[0].field, QString("Faccnumb"));
    QCOMPARE(all[1].field, QString("Fdate"));
    QCOMPARE(all[1].sourceColumn, 2);
    QCOMPARE(all[3].kind, FieldKind::Money);
    QVERIFY(all[3].formatted);

    // Chosen order, names in any case, no hidden field, no unknown name, no column twice.
    const QList<GridColumn> chosen = readGridColumns(model, {"FDEBI", "Fpass", "Fnone", "Faccnumb", "fdebi"});
    // Only FDEBI and Faccnumb remain: the hidden and unknown names are dropped, and the repeated
    // fdebi appears once. The field keeps the model's spelling "Fdebi".
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen[0].field, QString("Fdebi"));
    QCOMPARE(chosen[0].caption, QString("金额"));
    QCOMPARE(chosen[1].field, QString("Faccnumb"));
}

TESVOR_TEST_MAIN(GridRowsTest)
#include "test_widgets_grid_rows.moc"
