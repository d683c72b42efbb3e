/*
 * Tests exportSheet writing a MemorySheet to .xls, .xlsx or .csv, with each file read back by
 * readSheetFile and compared cell by cell. The cases cover every kind of cell with its number
 * format and column width, and the .csv byte order mark, line breaks and apostrophe guard. They
 * also cover the .xls shared string table across record boundaries and the split of long .xls
 * tables over several sheets. Failed writes must leave the folder exactly as it was, progress
 * reports can cancel an export, and the file-name rules of sheetFormatOfFile and
 * withSheetExtension are checked.
 */
#include "MemorySheet.h"
#include "SheetReader.h"
#include "data/Money.h"
#include "export/SheetCell.h"
#include "export/SheetExport.h"
#include "export/XlsWriter.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <unistd.h>

// Lets SheetFormat values be used as QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(SheetFormat)

namespace {

// One cell's value, the column it sits in, and what the readers must see for it in the binary
// formats and in .csv.
struct CellCase {
    QString name;
    SheetColumn column;
    QVariant value;
    QString kind;   // as .xls and .xlsx readers see it: "text", "number", "date" or "empty"
    QString shown;  // the text, the number in decimal, or the date
    QString format; // the cell's number format
    QString csv;    // the field as a .csv reader sees it
};

// Sets only caption, kind and formatted; cellCases later sets each column's width and caption.
SheetColumn column(const QString& caption, FieldKind kind, bool formatted = false) {
    SheetColumn c;
    c.caption = caption;
    c.kind = kind;
    c.formatted = formatted;
    return c;
}

// Amounts are given in cents: money(-1) is -0.01 and money(123456789) is 1234567.89.
QVariant money(qint64 cents) {
    return QVariant::fromValue(Money::fromCents(cents));
}

// One column per case, so one file shows every kind of cell.
QList<CellCase> cellCases() {
    const QString general = QStringLiteral("General");
    const QString moneyFormat = QString::fromLatin1(MoneyNumberFormat);
    const QString decimal = QString::fromLatin1(DecimalNumberFormat);
    const QString date = QString::fromLatin1(DateNumberFormat);
    const QString chinese = QStringLiteral("现金日记账：收款 ¥1,000（工商银行）");
    const QString quoteAndTab = QStringLiteral("他说\"好\"\t结束");
    const QString breaks = QStringLiteral("甲,乙\n丙");
    const QString rareCharacter = QStringLiteral("𠀀字");
    // The literal is split so that "b" does not become part of the \x01 hex escape.
    const QString control = QStringLiteral("a\x01"
                                           "b\x1F");
    // Notable expectations: .csv prefixes an apostrophe only when text starts with =, +, -, @, a
    // tab or a carriage return, so "a=1" stays as it is. U+FFFE reads back as U+FFFD from the
    // binary formats but stays in .csv. An empty text and a null both read as empty. 1899-12-31
    // becomes General-format text, while 1900-03-01 is still a date. 9007199254740993 is 2^53 + 1,
    // which a double cannot hold exactly, so it is written as text. Unformatted money uses the
    // decimal format and reads 1234.5, but .csv writes 1234.50.
    QList<CellCase> cases = {
        {"中文文本", {}, chinese, "text", chinese, general, chinese},
        {"引号与制表符", {}, quoteAndTab, "text", quoteAndTab, general, quoteAndTab},
        {"逗号与换行", {}, breaks, "text", breaks, general, breaks},
        {"扩展汉字", {}, rareCharacter, "text", rareCharacter, general, rareCharacter},
        {"西文", {}, QStringLiteral("Café"), "text", QStringLiteral("Café"), general, QStringLiteral("Café")},
        // A spreadsheet opening the .csv must show these as texts, not run them as formulas.
        {"等号开头", {}, QStringLiteral("=1+1"), "text", "=1+1", general, "'=1+1"},
        {"公式链接",
         {},
         QStringLiteral("=HYPERLINK(\"http://x\",\"点\")"),
         "text",
         QStringLiteral("=HYPERLINK(\"http://x\",\"点\")"),
         general,
         QStringLiteral("'=HYPERLINK(\"http://x\",\"点\")")},
        {"加号开头", {}, QStringLiteral("+86 10 1234"), "text", "+86 10 1234", general, "'+86 10 1234"},
        {"减号开头", {}, QStringLiteral("-2+3"), "text", "-2+3", general, "'-2+3"},
        {"at开头", {}, QStringLiteral("@SUM(A1)"), "text", "@SUM(A1)", general, "'@SUM(A1)"},
        {"制表符开头", {}, QStringLiteral("\t=1"), "text", "\t=1", general, "'\t=1"},
        {"回车开头", {}, QStringLiteral("\r=1"), "text", "\r=1", general, "'\r=1"},
        {"中间等号", {}, QStringLiteral("a=1"), "text", "a=1", general, "a=1"},
        {"控制字符", {}, control, "text", control, general, control},
        {"形似转义", {}, QStringLiteral("_x0041_"), "text", "_x0041_", general, "_x0041_"},
        {"非字符",
         {},
         QStringLiteral("a\uFFFE"),
         "text",
         QStringLiteral("a\uFFFD"),
         general,
         QStringLiteral("a\uFFFE")},
        {"空文本", {}, QString(""), "empty", "", general, ""},
        {"无文本", {}, QVariant(), "empty", "", general, ""},
        {"负一分", column("", FieldKind::Money, true), money(-1), "number", "-0.01", moneyFormat, "-0.01"},
        {"最大金额", column("", FieldKind::Money, true), money(999'999'999'999'999'999), "number",
         "9999999999999999.99", moneyFormat, "9999999999999999.99"},
        {"最小金额", column("", FieldKind::Money, true), money(-999'999'999'999'999'999), "number",
         "-9999999999999999.99", moneyFormat, "-9999999999999999.99"},
        {"千元", column("", FieldKind::Money, true), money(123456789), "number", "1234567.89", moneyFormat,
         "1234567.89"},
        {"无格式金额", column("", FieldKind::Money), money(123450), "number", "1234.5", decimal, "1234.50"},
        {"无金额", column("", FieldKind::Money, true), QVariant(), "empty", "", moneyFormat, ""},
        {"闰日", column("", FieldKind::Date), QDate(2024, 2, 29), "date", "2024-02-29", date, "2024-02-29"},
        {"世纪初", column("", FieldKind::Date), QDate(1900, 3, 1), "date", "1900-03-01", date, "1900-03-01"},
        {"早于表格历法", column("", FieldKind::Date), QDate(1899, 12, 31), "text", "1899-12-31", general,
         "1899-12-31"},
        {"无日期", column("", FieldKind::Date), QVariant(), "empty", "", date, ""},
        {"是", column("", FieldKind::Boolean), true, "text", "是", general, "是"},
        {"否", column("", FieldKind::Boolean), false, "text", "否", general, "否"},
        {"整数", column("", FieldKind::Integer), qint64(2024), "number", "2024", general, "2024"},
        {"超大整数", column("", FieldKind::Integer), qint64(9007199254740993), "text", "9007199254740993",
         general, "9007199254740993"},
    };
    // Naming each header after its case lets failures point at the case. Widths grow by 9 pixels
    // per column (40, 49, 58, ...), so a swapped width would be caught.
    for (int i = 0; i < cases.size(); ++i) {
        cases[i].column.caption = cases[i].name;
        cases[i].column.widthPixels = 40 + 9 * i;
    }
    return cases;
}

// Builds the path from the stem and the extension sheetExtension gives for the format.
QString fileIn(const QTemporaryDir& dir, const QString& stem, SheetFormat format) {
    return dir.filePath(stem + sheetExtension(format));
}

// Lists the whole tree, hidden and system entries included, sorted, so any leftover temporary or
// partial file shows up in a comparison.
QStringList listing(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    entries.sort();
    return entries;
}

QJsonArray cellsOf(const QJsonObject& book, int sheet = 0) {
    return book.value("sheets").toArray().at(sheet).toObject().value("rows").toArray();
}

// Each row i holds a text naming i and i * 7919, plus i * 101 cents; row 0 is "第0行 收到货款 0" with
// 0.00.
MemorySheet numberedSheet(int rows) {
    MemorySheet sheet;
    sheet.columns = {column("摘要", FieldKind::Text), column("金额", FieldKind::Money, true)};
    for (int i = 0; i < rows; ++i)
        sheet.rows.append({QStringLiteral("第%1行 收到货款 %2").arg(i).arg(i * 7919), money(i * 101)});
    return sheet;
}

// Adds one data row per format, named by the format plus the optional suffix.
void addFormatRows(const char* suffix = "") {
    QTest::newRow(qPrintable(QStringLiteral("xls%1").arg(suffix))) << SheetFormat::Xls;
    QTest::newRow(qPrintable(QStringLiteral("xlsx%1").arg(suffix))) << SheetFormat::Xlsx;
    QTest::newRow(qPrintable(QStringLiteral("csv%1").arg(suffix))) << SheetFormat::Csv;
}

} // namespace

class TestSheetExport : public QObject {
    Q_OBJECT
private slots:
    void writesEveryKindOfCell_data() {
        QTest::addColumn<SheetFormat>("format");
        addFormatRows();
    }
    // Writes a single row with one column per case. For .csv only the field text is compared;
    // `continue` skips the kind, format and width checks that .csv cannot carry.
    void writesEveryKindOfCell() {
        QFETCH(SheetFormat, format);
        const QList<CellCase> cases = cellCases();
        MemorySheet sheet;
        QVariantList row;
        for (const CellCase& c : cases) {
            sheet.columns.append(c.column);
            row.append(c.value);
        }
        sheet.rows.append(row);
        QTemporaryDir dir;
        const QString path = fileIn(dir, "收款明细", format);
        QCOMPARE(exportSheet(sheet, path, format), ExportOutcome::Written);

        const QJsonObject book = readSheetFile(path);
        QCOMPARE(book.value("problems").toArray(), QJsonArray());
        QCOMPARE(book.value("sheets").toArray().size(), 1);
        const QJsonArray rows = cellsOf(book);
        QCOMPARE(rows.size(), 2);
        const QJsonArray widths = book.value("sheets").toArray().at(0).toObject().value("widths").toArray();
        for (int i = 0; i < cases.size(); ++i) {
            const CellCase& c = cases.at(i);
            const QJsonObject header = rows.at(0).toArray().at(i).toObject();
            QCOMPARE(header.value("value").toString(), c.name);
            const QJsonObject cell = rows.at(1).toArray().at(i).toObject();
            const QString kind = cell.value("kind").toString();
            const QString value = cell.value("value").toString();
            if (format == SheetFormat::Csv) {
                QVERIFY2(value == c.csv, qPrintable(c.name + ": " + value));
                continue;
            }
            QVERIFY2(kind == c.kind, qPrintable(c.name + ": " + kind));
            const bool same = c.kind == "number" ? sameNumber(value, c.shown) : value == c.shown;
            QVERIFY2(same, qPrintable(c.name + ": " + value));
            QVERIFY2(cell.value("format").toString() == c.format,
                     qPrintable(c.name + ": " + cell.value("format").toString()));
            const int width = widths.at(i).toInt();
            QVERIFY2(qAbs(width - c.column.widthPixels) <= 1,
                     qPrintable(c.name + ": " + QString::number(width)));
        }
    }

    void csvHasByteOrderMarkAndWindowsLineBreaks() {
        MemorySheet sheet = numberedSheet(1);
        QTemporaryDir dir;
        const QString path = fileIn(dir, "明细", SheetFormat::Csv);
        QCOMPARE(exportSheet(sheet, path, SheetFormat::Csv), ExportOutcome::Written);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The UTF-8 byte order mark, then the header and one row, each ended by CR LF; money is
        // written with two decimals.
        QCOMPARE(file.readAll(), QByteArray("\xEF\xBB\xBF") +
                                     QStringLiteral("摘要,金额\r\n第0行 收到货款 0,0.00\r\n").toUtf8());
    }

    // Enough text for the shared string table to run through many CONTINUE records, splitting
    // one-byte and two-byte strings at every kind of place, and strings longer than one record.
    void longTextsSurviveTheSharedStringTable_data() {
        QTest::addColumn<SheetFormat>("format");
        QTest::newRow("xls") << SheetFormat::Xls;
        QTest::newRow("xlsx") << SheetFormat::Xlsx;
    }
    // Chinese texts repeat one to three times and Latin texts one to five times, so their lengths
    // vary. The hundred extra rows reuse the Chinese texts at even indexes. Then come a
    // 20000-character digit string and a 12000-character Chinese string. The last text is
    // MaxCellTextLength + 10 characters long and must come back cut to MaxCellTextLength.
    void longTextsSurviveTheSharedStringTable() {
        QFETCH(SheetFormat, format);
        MemorySheet sheet;
        sheet.columns = {column("摘要", FieldKind::Text)};
        QStringList expected;
        for (int i = 0; i < 1500; ++i) {
            expected.append(
                QStringLiteral("第%1笔：收到货款，转账支票%2号").arg(i).arg(i * 7919).repeated(1 + i % 3));
            expected.append(QStringLiteral("Latin row %1;").arg(i).repeated(1 + i % 5));
        }
        for (int i = 0; i < 100; ++i)
            expected.append(expected.at(i * 2)); // repeated texts share one string
        expected.append(QStringLiteral("0123456789").repeated(2000));
        expected.append(QStringLiteral("长文本").repeated(4000));
        for (const QString& text : std::as_const(expected))
            sheet.rows.append(QVariantList{text});
        const QString tooLong = QStringLiteral("超长").repeated(MaxCellTextLength / 2 + 5);
        sheet.rows.append(QVariantList{tooLong});
        expected.append(tooLong.left(MaxCellTextLength));

        QTemporaryDir dir;
        const QString path = fileIn(dir, "长文本", format);
        QCOMPARE(exportSheet(sheet, path, format), ExportOutcome::Written);
        const QJsonObject book = readSheetFile(path);
        QCOMPARE(book.value("problems").toArray(), QJsonArray());
        const QJsonArray rows = cellsOf(book);
        QCOMPARE(rows.size(), expected.size() + 1);
        for (int i = 0; i < expected.size(); ++i) {
            const QString value = rows.at(i + 1).toArray().at(0).toObject().value("value").toString();
            QVERIFY2(value == expected.at(i),
                     qPrintable(QStringLiteral("row %1: %2").arg(i).arg(value.left(40))));
        }
    }

    // A first string that leaves exactly `room` bytes in the SST record puts the next string's
    // header, or its first character, right at the record's end.
    void sharedStringAtTheEndOfARecord_data() {
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("next");
        for (int room = 0; room <= 6; ++room) {
            QTest::newRow(qPrintable(QStringLiteral("%1 bytes left, one-byte text").arg(room)))
                << room << QStringLiteral("Latin text after the filler");
            QTest::newRow(qPrintable(QStringLiteral("%1 bytes left, Chinese text").arg(room)))
                << room << QStringLiteral("跨记录的中文摘要");
        }
    }
    void sharedStringAtTheEndOfARecord() {
        QFETCH(int, room);
        QFETCH(QString, next);
        // RecordData is the data size of one SST record, and StringHeader the bytes counted before
        // each string's characters.
        constexpr int RecordData = 8224;
        constexpr int TableHeader = 8; // total and unique string counts
        constexpr int StringHeader = 3;
        MemorySheet sheet;
        // The caption is the first string, the filler the second.
        sheet.columns = {column("x", FieldKind::Text)};
        // Counting one byte per character, the record holds the table header (8), the caption "x"
        // (3 + 1) and the filler (3 + its length). With length 8209 - room, that totals 8224 -
        // room, leaving exactly `room` bytes. For example, room 0 gives an 8209-character filler
        // that fills the record.
        const QString filler =
            QString(RecordData - TableHeader - 2 * StringHeader - 1 - room, QLatin1Char('f'));
        sheet.rows = {{filler}, {next}, {QStringLiteral("末行")}};
        QTemporaryDir dir;
        const QString path = fileIn(dir, "边界", SheetFormat::Xls);
        QCOMPARE(exportSheet(sheet, path, SheetFormat::Xls), ExportOutcome::Written);
        const QJsonObject book = readSheetFile(path);
        QCOMPARE(book.value("problems").toArray(), QJsonArray());
        const QJsonArray rows = cellsOf(book);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(1).toArray().at(0).toObject().value("value").toString(), filler);
        QCOMPARE(rows.at(2).toArray().at(0).toObject().value("value").toString(), next);
        QCOMPARE(rows.at(3).toArray().at(0).toObject().value("value").toString(), QStringLiteral("末行"));
    }

    // XlsRowsPerSheet + 1 data rows are written, one more than a sheet holds. The first sheet
    // carries the header and rows 0 to XlsRowsPerSheet - 1. The second sheet repeats the header
    // and holds the single last row.
    void xlsRowsBeyondOneSheetGoOnInTheNext() {
        MemorySheet sheet;
        sheet.columns = {column("序号", FieldKind::Integer)};
        for (int i = 0; i < XlsRowsPerSheet + 1; ++i)
            sheet.rows.append(QVariantList{qint64(i)});
        QTemporaryDir dir;
        const QString path = fileIn(dir, "大表", SheetFormat::Xls);
        QCOMPARE(exportSheet(sheet, path, SheetFormat::Xls), ExportOutcome::Written);

        const QJsonObject book = readSheetFile(path);
        QCOMPARE(book.value("problems").toArray(), QJsonArray());
        QCOMPARE(book.value("sheets").toArray().size(), 2);
        const QJsonArray first = cellsOf(book, 0);
        const QJsonArray second = cellsOf(book, 1);
        QCOMPARE(first.size(), XlsRowsPerSheet + 1);
        QCOMPARE(second.size(), 2);
        auto valueAt = [](const QJsonArray& rows, int row) {
            return rows.at(row).toArray().at(0).toObject().value("value").toString();
        };
        QCOMPARE(valueAt(first, 0), QStringLiteral("序号"));
        QVERIFY(sameNumber(valueAt(first, XlsRowsPerSheet), QString::number(XlsRowsPerSheet - 1)));
        QCOMPARE(valueAt(second, 0), QStringLiteral("序号"));
        QVERIFY(sameNumber(valueAt(second, 1), QString::number(XlsRowsPerSheet)));
    }

    // Five ways each format can fail to write, each with the reason the error message must end
    // with.
    void unwritableTargetLeavesNothing_data() {
        QTest::addColumn<SheetFormat>("format");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("reason");
        const QList<std::pair<SheetFormat, const char*>> formats = {
            {SheetFormat::Xls, "xls"}, {SheetFormat::Xlsx, "xlsx"}, {SheetFormat::Csv, "csv"}};
        for (const auto& [format, name] : formats) {
            QTest::newRow(qPrintable(QStringLiteral("%1, missing folder").arg(name)))
                << format << "missing folder"
                << "文件夹不存在。";
            QTest::newRow(qPrintable(QStringLiteral("%1, folder is a file").arg(name)))
                << format << "folder is a file"
                << "路径中有一项不是文件夹。";
            QTest::newRow(qPrintable(QStringLiteral("%1, name of a folder").arg(name)))
                << format << "name of a folder"
                << "已有同名的文件夹。";
            QTest::newRow(qPrintable(QStringLiteral("%1, read-only folder").arg(name)))
                << format << "read-only folder"
                << "没有写入权限。";
            QTest::newRow(qPrintable(QStringLiteral("%1, disk full").arg(name))) << format << "disk full"
                                                                                 << "磁盘空间不足。";
        }
    }
    // Prepares one failure and lists the folder afterwards. An export of 20000 rows must then
    // throw ExportError with the expected message, leave the listing unchanged (no partial or
    // temporary file), and, when the disk is full, leave the earlier file's content intact. If
    // nothing is thrown, `message` stays empty and the comparison fails.
    void unwritableTargetLeavesNothing() {
        QFETCH(SheetFormat, format);
        QFETCH(QString, problem);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString target = fileIn(dir, "导出", format);
        const QByteArray oldContent = "前一次导出的内容";
        if (problem == "missing folder") {
            target = dir.filePath("没有的文件夹/导出" + sheetExtension(format));
        } else if (problem == "folder is a file") {
            QFile blocker(dir.filePath("文件"));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            target = dir.filePath("文件/导出" + sheetExtension(format));
        } else if (problem == "read-only folder") {
            // Permission bits do not stop the superuser from writing, so this case cannot fail
            // there and is skipped.
            if (geteuid() == 0)
                QSKIP("the superuser writes into read-only folders");
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else if (problem == "name of a folder") {
            // Creates a folder with the target's own name, so the target path names a folder.
            QVERIFY(QDir(dir.path()).mkdir(QFileInfo(target).fileName()));
        } else {
            // Used only by the disk-full case: an earlier export's file that must survive the
            // failed write.
            QFile existing(target);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(oldContent);
        }
        const QStringList before = listing(dir.path());
        MemorySheet sheet = numberedSheet(20000);

        QString message;
        try {
            std::optional<FileSizeLimit> limit;
            // The limit lasts only while `limit` is in scope, so it covers the export alone; 16
            // KiB is far less than 20000 rows need.
            if (problem == "disk full")
                limit.emplace(16 * 1024);
            exportSheet(sheet, target, format);
        } catch (const ExportError& error) {
            message = error.message();
        }
        QCOMPARE(
            message,
            QStringLiteral("系统提示：无法写入文件 %1！\n%2").arg(QDir::toNativeSeparators(target), reason));
        // Gives the owner write permission back after the read-only case before the folder is
        // listed again.
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(listing(dir.path()), before);
        if (problem == "disk full") {
            QFile existing(target);
            QVERIFY(existing.open(QIODevice::ReadOnly));
            QCOMPARE(existing.readAll(), oldContent);
        }
    }

    void progressReachesTheLastRowOrCancels_data() {
        QTest::addColumn<SheetFormat>("format");
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<QList<int>>("reports");
        QTest::addColumn<bool>("written");
        const QList<std::pair<SheetFormat, const char*>> formats = {
            {SheetFormat::Xls, "xls"}, {SheetFormat::Xlsx, "xlsx"}, {SheetFormat::Csv, "csv"}};
        for (const auto& [format, name] : formats) {
            QTest::newRow(qPrintable(QStringLiteral("%1, to the end").arg(name)))
                << format << 0 << QList<int>{500, 1000, 1234} << true;
            QTest::newRow(qPrintable(QStringLiteral("%1, cancelled").arg(name)))
                << format << 1000 << QList<int>{500, 1000} << false;
        }
    }
    // The callback gets rows done and the total and returns false to cancel. Reports come every
    // 500 rows and at the last row: 500, 1000, 1234. A cancelAt of 0 never matches a report, so
    // the export runs to the end. Cancelling at 1000 must give Cancelled and leave the folder
    // empty.
    void progressReachesTheLastRowOrCancels() {
        QFETCH(SheetFormat, format);
        QFETCH(int, cancelAt);
        QFETCH(QList<int>, reports);
        QFETCH(bool, written);
        MemorySheet sheet = numberedSheet(1234);
        QTemporaryDir dir;
        const QString path = fileIn(dir, "导出", format);
        QList<int> seen;
        const ExportOutcome outcome = exportSheet(sheet, path, format, [&](int done, int total) {
            seen.append(done);
            return total == 1234 && done != cancelAt;
        });
        QCOMPARE(seen, reports);
        QCOMPARE(outcome, written ? ExportOutcome::Written : ExportOutcome::Cancelled);
        QCOMPARE(listing(dir.path()), written ? QStringList{path} : QStringList{});
    }

    // A file that is not a workbook is replaced: the new file reads back as the header plus three
    // rows, and no other file is left beside it.
    void replacesAnExistingFile() {
        QTemporaryDir dir;
        const QString path = fileIn(dir, "导出", SheetFormat::Xls);
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("not a workbook");
        existing.close();
        MemorySheet sheet = numberedSheet(3);
        QCOMPARE(exportSheet(sheet, path, SheetFormat::Xls), ExportOutcome::Written);
        QCOMPARE(cellsOf(readSheetFile(path)).size(), 4);
        QCOMPARE(listing(dir.path()), QStringList{path});
    }

    // Formats are stored as ints so that -1 can mean no format.
    void fileNameSelectsFormat_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("format"); // -1: none
        QTest::newRow("xls") << "D:/账目/收款.xls" << int(SheetFormat::Xls);
        QTest::newRow("upper case") << "收款.XLSX" << int(SheetFormat::Xlsx);
        QTest::newRow("csv") << "/tmp/收款.csv" << int(SheetFormat::Csv);
        QTest::newRow("text") << "收款.txt" << -1;
        QTest::newRow("no extension") << "/tmp/收款" << -1;
        // A ".xls" in a folder name does not count; only the file name's own extension does.
        QTest::newRow("dot in folder") << "/tmp/a.xls/收款" << -1;
    }
    void fileNameSelectsFormat() {
        QFETCH(QString, path);
        QFETCH(int, format);
        const auto found = sheetFormatOfFile(path);
        QCOMPARE(found ? int(*found) : -1, format);
    }

    // The chosen name's last extension is replaced or added. A dot in a folder or earlier in the
    // name stays, and a matching extension is kept as it is.
    void extensionIsReplaced_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<SheetFormat>("format");
        QTest::addColumn<QString>("written");
        QTest::newRow("txt becomes xls") << "D:/账目/月报.txt" << SheetFormat::Xls << "D:/账目/月报.xls";
        QTest::newRow("no extension") << "/home/出纳/月报" << SheetFormat::Xls << "/home/出纳/月报.xls";
        QTest::newRow("last extension only") << "月报.2024.txt" << SheetFormat::Xls << "月报.2024.xls";
        QTest::newRow("dot in folder") << "/tmp/v1.0/月报" << SheetFormat::Xlsx << "/tmp/v1.0/月报.xlsx";
        QTest::newRow("xls becomes xlsx") << "月报.xls" << SheetFormat::Xlsx << "月报.xlsx";
        QTest::newRow("kept") << "月报.xls" << SheetFormat::Xls << "月报.xls";
    }
    void extensionIsReplaced() {
        QFETCH(QString, chosen);
        QFETCH(SheetFormat, format);
        QFETCH(QString, written);
        QCOMPARE(withSheetExtension(chosen, format), written);
    }
};

TESVOR_TEST_MAIN(TestSheetExport)
#include "test_sheet_export.moc"
