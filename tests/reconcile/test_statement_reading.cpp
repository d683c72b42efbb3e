// Reading a bank's statement without the database: the encodings banks save in, the cells of a
// comma-separated file, amounts and dates as banks print them, the header of each shipped layout
// under its preamble, and the lines below it with their refusals and the running balance.
#include "reconcile/StatementLayout.h"
#include "reconcile/StatementLines.h"
#include "sheets/CsvCells.h"
#include "sheets/SheetText.h"
#include "support/TestMain.h"

#include <QStringEncoder>

namespace {
// Joins the lines with '\n' and splits them with the CSV reader, so a test gives a file as one
// string per line.
QList<QStringList> rowsOf(const QStringList& lines) {
    return CsvCells::read(lines.join(u'\n'));
}

// Matches the rows against the shipped layouts; qFatal ends the run when none matches, since every
// caller relies on a match.
HeaderMatch headerOf(const QList<QStringList>& rows) {
    const std::optional<HeaderMatch> header = StatementLayouts::find(StatementLayouts::shipped(), rows);
    if (!header)
        qFatal("no header");
    return *header;
}

// Formats a line as its 1-based row, the date with the time when present, 收 or 付 run into the
// amount, the balance or "-", and the name. An empty name leaves a trailing blank, as the expected
// strings show.
QString describe(const StatementLine& l) {
    return QStringLiteral("%1 %2 %3%4 %5 %6")
        .arg(l.fileRow)
        .arg(l.date.toString(Qt::ISODate) + (l.time.isEmpty() ? QString() : u' ' + l.time))
        .arg(l.direction == Direction::In ? QStringLiteral("收") : QStringLiteral("付"))
        .arg(l.amount.toPlainString(), l.balance ? l.balance->toPlainString() : QStringLiteral("-"), l.name);
}
} // namespace

class TestStatementReading : public QObject {
    Q_OBJECT
private slots:
    // The same text appears in five byte forms, and decode must return it from each, including
    // GB18030 with no mark to tell it apart.
    void encodingsAreRecognised_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("交易时间,摘要,对方户名\n2024-05-03,货款,华信贸易");
        QStringEncoder gb("GB18030");
        // GB18030 is not among QStringConverter's built-in encodings, so on a build without it the
        // encoder is invalid and the test stops here.
        QVERIFY(gb.isValid());
        QStringEncoder le(QStringConverter::Utf16LE);
        QStringEncoder be(QStringConverter::Utf16BE);
        QTest::newRow("utf-8") << text.toUtf8();
        QTest::newRow("utf-8 with its mark") << QByteArray("\xEF\xBB\xBF" + text.toUtf8());
        // The encoders here are made without the WriteBom flag, so each UTF-16 row puts its byte
        // order mark in front by hand.
        QTest::newRow("utf-16 little-endian") << QByteArray("\xFF\xFE" + QByteArray(le.encode(text)));
        QTest::newRow("utf-16 big-endian") << QByteArray("\xFE\xFF" + QByteArray(be.encode(text)));
        QTest::newRow("gb18030 without a mark") << QByteArray(gb.encode(text));
    }
    void encodingsAreRecognised() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(SheetText::decode(bytes),
                 QStringLiteral("交易时间,摘要,对方户名\n2024-05-03,货款,华信贸易"));
    }

    // Each expected row is joined with '|', so one row's cells compare as one string.
    void cellsAreSplitAndTrimmed_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("cells"); // the rows joined by '|'
        QTest::newRow("padded with blanks and tabs") << " a ,\tb\t, c" << QStringList{"a|b|c"};
        QTest::newRow("a quoted comma and a doubled quote")
            << "\"1,234.50\",\"他说\"\"好\"\"\"" << QStringList{"1,234.50|他说\"好\""};
        // The ="000123" form keeps the leading zeros; the reader drops the = and the quotes.
        QTest::newRow("a serial kept as text") << "=\"000123\",x" << QStringList{"000123|x"};
        // A quoted line break stays inside its cell, CRLF ends a row, and the final CRLF adds no
        // empty row.
        QTest::newRow("a line break inside quotes, CRLF lines") << "\"第一行\n第二行\",1\r\n2,3\r\n"
                                                                << QStringList{"第一行\n第二行|1", "2|3"};
        // A trailing comma keeps an empty last cell, while the final newline adds no row.
        QTest::newRow("empty cells kept") << "a,,c,\n" << QStringList{"a||c|"};
    }
    void cellsAreSplitAndTrimmed() {
        QFETCH(QString, text);
        QFETCH(QStringList, cells);
        QStringList joined;
        for (const QStringList& row : CsvCells::read(text))
            joined << row.join(u'|');
        QCOMPARE(joined, cells);
    }

    void amountsAsBanksPrintThem_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("amount"); // plain, "none" for an empty cell, "error" for a refusal
        QTest::newRow("thousands") << "1,234,567.89"
                                   << "1234567.89";
        QTest::newRow("full-width separator and sign") << "￥12，000.00"
                                                       << "12000.00";
        QTest::newRow("padded") << "  500.5 "
                                << "500.50";
        QTest::newRow("negative") << "-3,000.00"
                                  << "-3000.00";
        QTest::newRow("bracketed") << "(15.00)"
                                   << "-15.00";
        QTest::newRow("plus") << "+8.00"
                              << "8.00";
        QTest::newRow("empty") << ""
                               << "none";
        QTest::newRow("a dash") << "-"
                                << "none";
        QTest::newRow("text") << "壹佰元"
                              << "error";
        // More than two decimals is refused rather than rounded.
        QTest::newRow("three decimals") << "1.005"
                                        << "error";
        // Letters around a number are passed over, unlike the cell of text alone two rows up.
        QTest::newRow("currency words") << "RMB 1,000.00 CNY"
                                        << "1000.00";
        QTest::newRow("tab padded") << "\t2.00\t"
                                    << "2.00";
    }
    // For a refusal, only a non-empty error is checked. Otherwise the error must be empty, and
    // "none" stands for an empty optional.
    void amountsAsBanksPrintThem() {
        QFETCH(QString, cell);
        QFETCH(QString, amount);
        QString error;
        const std::optional<Money> m = StatementReading::amount(cell, &error);
        if (amount == QLatin1String("error")) {
            QVERIFY(!error.isEmpty());
            return;
        }
        QCOMPARE(error, QString());
        QCOMPARE(m ? m->toPlainString() : QStringLiteral("none"), amount);
    }

    // Lines imported earlier are known again by the fingerprint stored with them, so the way it is
    // computed never changes: the SHA-1 of the trimmed cells joined by 0x1f, trailing empty ones
    // left out.
    void theFingerprintStaysAsStored() {
        // The data row is longer than the header and ends with empty and blank cells. The expected
        // hash is fixed in the test, so any change in trimming, joining or dropping trailing cells
        // fails here.
        const QList<QStringList> rows{{"交易时间", "对方单位", "对方账号", "摘要", "转出金额", "转入金额"},
                                      {" 2024-05-03 ", "华信", "", "货款", "", "1.00", "", " "}};
        const std::optional<HeaderMatch> header = StatementLayouts::find(StatementLayouts::shipped(), rows);
        QVERIFY(header);
        const StatementLines read = StatementReading::read(rows, *header);
        QCOMPARE(read.lines.size(), 1);
        QCOMPARE(read.lines[0].fingerprint, QStringLiteral("5a06dbe2ef518951f3417e03c02611282721cf9c"));
    }

    // An expected time is given as hh:mm:ss and stays empty when the cell has none. The compact
    // "20240503 101500" reads its date but yields no time.
    void datesAsBanksPrintThem_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("time");
        QTest::newRow("iso") << "2024-05-03" << QDate(2024, 5, 3) << "";
        QTest::newRow("with a time") << "2024-05-03 10:21:07" << QDate(2024, 5, 3) << "10:21:07";
        QTest::newRow("slashes, short") << "2024/5/3 9:05" << QDate(2024, 5, 3) << "09:05:00";
        QTest::newRow("compact") << "20240503" << QDate(2024, 5, 3) << "";
        QTest::newRow("compact with time") << "20240503 101500" << QDate(2024, 5, 3) << "";
        QTest::newRow("chinese") << "2024年5月3日" << QDate(2024, 5, 3) << "";
        QTest::newRow("chinese with a time") << "2024年5月3日 10:00" << QDate(2024, 5, 3) << "10:00:00";
        QTest::newRow("a T before the time") << "2024-05-03T10:21:07" << QDate(2024, 5, 3) << "10:21:07";
        QTest::newRow("blanks about the marks") << "2024 - 5 - 3" << QDate(2024, 5, 3) << "";
        // Anything after the date other than a time refuses the cell, and an invalid QDate is that
        // refusal.
        QTest::newRow("letters after the day") << "2024-05-03x" << QDate() << "";
        QTest::newRow("nine digits") << "202405031" << QDate() << "";
        QTest::newRow("a three-digit month") << "2024-123-1" << QDate() << "";
        QTest::newRow("a two-digit year") << "24-05-03" << QDate() << "";
        QTest::newRow("no such day") << "2024-02-30" << QDate() << "";
        QTest::newRow("not a date") << "合计" << QDate() << "";
    }
    void datesAsBanksPrintThem() {
        QFETCH(QString, cell);
        QFETCH(QDate, date);
        QFETCH(QString, time);
        QString read;
        // The time is compared only when the date was read.
        QCOMPARE(StatementReading::date(cell, &read), date);
        if (date.isValid())
            QCOMPARE(read, time);
    }

    // Each bank's header is found under its preamble and names the bank.
    void eachShippedLayoutIsRecognised_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("layout");
        QTest::newRow("ICBC") << "交易时间,对方单位,对方账号,摘要,用途,转出金额,转入金额,余额"
                              << "工商银行";
        QTest::newRow("CCB")
            << "账户明细编号-交易流水号,交易时间,借方发生额（支取）,贷方发生额（收入）,余额,对方户名,"
               "对方账号,摘要,备注"
            << "建设银行";
        QTest::newRow("ABC") << "交易时间,收入金额,支出金额,账户余额,对方户名,对方账号,交易用途"
                             << "农业银行";
        QTest::newRow("CMB")
            << "交易日,交易时间,交易类型,借方金额,贷方金额,余额,收(付)方名称,收(付)方账号,流水号,"
               "业务摘要"
            << "招商银行";
        QTest::newRow("BOC")
            << "交易日期[ Transaction Date ],交易金额[ Trade Amount ],交易后余额[ After-transaction "
               "balance ],对方户名[ Payee's Name ],摘要[ Reference ]"
            << "中国银行";
        QTest::newRow("BOCOM") << "交易时间,摘要,借贷标志,发生额,余额,对方户名,对方账号"
                               << "交通银行";
    }
    // Four preamble rows, one of them only commas, put every header at index 4. The data row under
    // the header is not checked here.
    void eachShippedLayoutIsRecognised() {
        QFETCH(QString, header);
        QFETCH(QString, layout);
        const QList<QStringList> rows =
            rowsOf({"账户名称：长江实业有限公司", "账号：4301 0200 1234 5678", ",,",
                    "起止日期：2024-05-01 至 2024-05-31", header, "2024-05-03,1,2,3,4,5,6"});
        const std::optional<HeaderMatch> found = StatementLayouts::find(StatementLayouts::shipped(), rows);
        QVERIFY(found);
        QCOMPARE(found->layout.name, layout);
        QCOMPARE(found->headerRow, 4);
    }

    // Generic names that match no shipped layout give no match rather than the nearest layout.
    void aFileWithoutAKnownHeaderIsNotGuessed() {
        const QList<QStringList> rows = rowsOf({"日期,说明,金额", "2024-05-03,货款,100.00"});
        QVERIFY(!StatementLayouts::find(StatementLayouts::shipped(), rows));
    }

    // Two amount columns, as a bank sees them: 借方 is money out, 贷方 money in. A reversed line
    // keeps its column with a negative amount; a repeated header, the totals, blanks and notes are
    // no lines.
    void linesOfTwoAmountColumns() {
        const QList<QStringList> rows = rowsOf({
            "中国建设银行单位账户交易明细",
            "账号,43001234567890",
            "账户明细编号-交易流水号,交易时间,借方发生额（支取）,贷方发生额（收入）,余额,对方户名,对方账号,"
            "摘要",
            "1-001,2024-05-03 09:12:00,,\"12,000.00\",\"112,000.00\",华信贸易有限公司,6222001,货款",
            "1-002,2024-05-06 14:00:00,\"3,500.00\",,\"108,500.00\",远大建设集团,6222002,工程款",
            "1-003,2024-05-06 14:05:00,\"-3,500.00\",,\"112,000.00\",远大建设集团,6222002,冲正",
            "1-004,2024-05-07,,,\"112,000.00\",,,无金额",
            "1-005,2024-05-08,10.00,5.00,\"111,995.00\",,,两边都有",
            "1-006,2024/05/32,10.00,,\"111,990.00\",,,日期坏了",
            "1-007,2024-05-09,25.00,,\"111,960.00\",,,手续费",
            "账户明细编号-交易流水号,交易时间,借方发生额（支取）,贷方发生额（收入）,余额,对方户名,对方账号,"
            "摘要",
            "",
            "合计,,\"3,535.00\",\"12,000.00\",,,,",
            "注：本明细仅供参考",
        });
        // read keeps accepted lines, refusals and balance breaks apart. Row 9's date 2024/05/32 is
        // refused, while the repeated header, the blank row, the totals and the note produce
        // neither lines nor refusals.
        const StatementLines read = StatementReading::read(rows, headerOf(rows));
        QStringList lines;
        for (const StatementLine& l : read.lines)
            lines << describe(l);
        QCOMPARE(lines, (QStringList{"4 2024-05-03 09:12:00 收12000.00 112000.00 华信贸易有限公司",
                                     "5 2024-05-06 14:00:00 付3500.00 108500.00 远大建设集团",
                                     "6 2024-05-06 14:05:00 付-3500.00 112000.00 远大建设集团",
                                     "10 2024-05-09 付25.00 111960.00 "}));
        // The serial comes from the first column and the summary from 摘要. Row 10 has no name, so
        // its described line ends in a blank.
        QCOMPARE(read.lines[0].serial, QStringLiteral("1-001"));
        QCOMPARE(read.lines[3].summary, QStringLiteral("手续费"));
        QStringList refused;
        for (const LineRefusal& r : read.refused)
            refused << QStringLiteral("%1 %2").arg(r.fileRow).arg(r.reason);
        QCOMPARE(refused,
                 (QStringList{"7 没有发生额", "8 支出和收入都有金额", "9 日期“2024/05/32”无法识别"}));
        // 112,000.00 less 25.00 is 111,975.00: the refused lines left a gap the balance shows.
        QCOMPARE(
            read.balanceBreaks,
            QStringList{"第 10 行：余额 111,960.00，按前一笔的余额 112,000.00 和本笔发生额应为 111,975.00"});
    }

    // One signed amount, or an amount with the bank's 借/贷 flag; a statement listed newest first
    // follows its balance backwards.
    void signedAndFlaggedAmounts_data() {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("breaks");
        // In the two rows without breaks, each balance follows from the one before it and the
        // line's amount.
        QTest::newRow("signed, oldest first")
            << QStringList{"交易日期[ Transaction Date ],交易时间,交易金额,交易后余额,对方户名",
                           "20240503,10:21:07,\"-1,000.00\",\"9,000.00\",东方钢材",
                           "20240504,08:00,500.00,\"9,500.00\",华信贸易"}
            << QStringList{"2 2024-05-03 10:21:07 付1000.00 9000.00 东方钢材",
                           "3 2024-05-04 08:00:00 收500.00 9500.00 华信贸易"}
            << QStringList();
        // Listed newest first, 9,500.00 less the earlier 500.00 gives 9,000.00, so no break. A
        // flag cell holding "贷 Cr" reads as 收, and "Dr" reads as 付.
        QTest::newRow("flagged, newest first")
            << QStringList{"交易时间,借贷标志,发生额,余额,对方户名",
                           "2024-05-04,贷 Cr,500.00,\"9,500.00\",华信贸易",
                           "2024-05-03,借,\"1,000.00\",\"9,000.00\",东方钢材"}
            << QStringList{"2 2024-05-04 收500.00 9500.00 华信贸易",
                           "3 2024-05-03 付1000.00 9000.00 东方钢材"}
            << QStringList();
        // 900.00 plus 50.00 should give 950.00 but shows 960.00, a break on row 3. Row 4 then
        // follows from 960.00 less 60.00, so it adds none.
        QTest::newRow("flagged, a break")
            << QStringList{"交易时间,借贷标志,发生额,余额", "2024-05-03,借,100.00,900.00",
                           "2024-05-04,贷,50.00,960.00", "2024-05-05,Dr,60.00,900.00"}
            << QStringList{"2 2024-05-03 付100.00 900.00 ", "3 2024-05-04 收50.00 960.00 ",
                           "4 2024-05-05 付60.00 900.00 "}
            << QStringList{"第 3 行：余额 960.00，按前一笔的余额 900.00 和本笔发生额应为 950.00"};
    }
    void signedAndFlaggedAmounts() {
        QFETCH(QStringList, file);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, breaks);
        const QList<QStringList> rows = rowsOf(file);
        const StatementLines read = StatementReading::read(rows, headerOf(rows));
        QStringList shown;
        for (const StatementLine& l : read.lines)
            shown << describe(l);
        QCOMPARE(shown, lines);
        QCOMPARE(read.balanceBreaks, breaks);
        // None of these rows is refused.
        QVERIFY(read.refused.isEmpty());
    }

    // Two identical fees of one day are two lines: the second counts as the second occurrence.
    void identicalLinesAreCounted() {
        // The third row pads its amount, but cells are trimmed before the fingerprint, so all
        // three match. occurrence counts equal fingerprints in file order from 1.
        const QList<QStringList> rows =
            rowsOf({"交易时间,转出金额,转入金额,余额,摘要", "2024-05-09,2.00,,98.00,手续费",
                    "2024-05-09,2.00,,98.00,手续费", "2024-05-09, 2.00 ,,98.00,手续费"});
        const StatementLines read = StatementReading::read(rows, headerOf(rows));
        QCOMPARE(read.lines.size(), 3);
        QCOMPARE(read.lines[0].fingerprint, read.lines[1].fingerprint);
        QCOMPARE(read.lines[2].fingerprint, read.lines[1].fingerprint); // padding is no difference
        QCOMPARE(read.lines[0].occurrence, 1);
        QCOMPARE(read.lines[1].occurrence, 2);
        QCOMPARE(read.lines[2].occurrence, 3);
    }
};

TESVOR_TEST_MAIN(TestStatementReading)
#include "test_statement_reading.moc"
