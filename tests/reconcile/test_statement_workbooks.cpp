// Statements saved as workbooks: each shipped bank layout read from .xls and .xlsx files with the
// bank's preamble, a 合计 line, amounts as numbers and as text with thousands separators, and a
// reversed line; overlapping workbooks adding only what is new; the records and parts of either
// format that carry texts, numbers and dates; damaged files refused with the file's name.
#include "HandWorkbooks.h"
#include "data/Database.h"
#include "export/BiffBytes.h"
#include "export/ExportProgress.h"
#include "export/MemorySheet.h"
#include "export/XlsWriter.h"
#include "export/XlsxWriter.h"
#include "reconcile/StatementError.h"
#include "reconcile/StatementFile.h"
#include "reconcile/StatementImport.h"
#include "sheets/CellNumbers.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {
using Role = StatementRole;

// One line of the test month. row() turns it into the cells of whichever layout is being written.
// serial also marks the one line (S3) whose date is written as text.
struct Entry {
    QDateTime when;
    QString name;
    QString summary;
    double amount; // negative: money out, as the account's holder sees it
    QVariant text; // the amount as the bank's text instead of a number, where set
    double balance;
    QString serial;
};

// A month of an account as every layout writes it: the second line's amount is text with a
// thousands separator, the fourth reverses the third.
const QList<Entry>& entries() {
    // Built once on the first call, so the reference returned stays valid for the whole run. Each
    // balance is the previous one plus the amount, from an opening of 100000: 150000 − 12345.67 =
    // 137654.33, then − 0.30 = 137654.03, then + 0.30 = 137654.33, then + 98765432.10 =
    // 98903086.43.
    static const QList<Entry> list{
        {QDateTime(QDate(2024, 5, 2), QTime(9, 0)), "华信贸易有限公司", "货款", 50000.0, {}, 150000.0, "S1"},
        {QDateTime(QDate(2024, 5, 6), QTime(10, 21, 7)), "远大建设集团", "工程款", -12345.67,
         QStringLiteral("12,345.67"), 137654.33, "S2"},
        {QDateTime(QDate(2024, 5, 9), QTime(14, 0)), "东方钢材", "货款", -0.3, {}, 137654.03, "S3"},
        {QDateTime(QDate(2024, 5, 9), QTime(15, 0)), "东方钢材", "冲正", 0.3, {}, 137654.33, "S4"},
        {QDateTime(QDate(2024, 5, 20), QTime(8, 30)), "", "利息", 98765432.1, {}, 98903086.43, "S5"},
    };
    return list;
}

// Takes the first header text the layout lists for the role. statement() puts these into the
// header row, so the reader meets the layout's own column titles.
QString header(const StatementLayout& layout, Role role) {
    return layout.headers.value(role).value(0);
}

// The roles a layout's file has, in the order of its columns.
QList<Role> columnsOf(const StatementLayout& layout) {
    // Date always comes first. The optional roles follow in this fixed order, and only where the
    // layout names a header for them. For example, a two-column layout with Time and Summary gives
    // Date, Time, Summary, Out, In, Balance. row() and statement() both walk this list, which
    // keeps cells and headers aligned.
    QList<Role> roles{Role::Date};
    for (const Role r : {Role::Time, Role::Serial, Role::Name, Role::Summary})
        if (layout.headers.contains(r))
            roles << r;
    switch (layout.style) {
    case AmountStyle::TwoColumns:
        roles << Role::Out << Role::In;
        break;
    case AmountStyle::Signed:
        roles << Role::Signed;
        break;
    case AmountStyle::Flagged:
        roles << Role::Amount << Role::Flag;
        break;
    }
    return roles << Role::Balance;
}

// Gives a number unless the entry carries the bank's text, which then gets a "-" in front for a
// negative value. S2 in a signed column gives "-12,345.67"; in an Out column it gives "12,345.67".
QVariant amountCell(const Entry& e, double value) {
    if (!e.text.isValid())
        return value;
    return QString((value < 0 ? "-" : "") + e.text.toString());
}

QVariantList row(const StatementLayout& layout, const Entry& e) {
    QVariantList cells;
    const bool ownTime = layout.headers.contains(Role::Time);
    // The reversal is the same direction's amount made negative, as banks print a 冲正.
    const bool reversal = e.summary == QStringLiteral("冲正");
    // A plain line puts its magnitude on one side and zero on the other: S2 (−12345.67) gives out
    // 12345.67 and in 0. A reversal stays on the paying side with the sign turned: S4 (0.3) gives
    // out −0.3 and in 0, so the cancelled payment prints as a negative payment.
    const double out = reversal ? -e.amount : (e.amount < 0 ? -e.amount : 0);
    const double in = reversal ? 0 : (e.amount > 0 ? e.amount : 0);
    // Cells are appended in column order, so each lands under the header statement() writes for
    // the same role.
    for (const Role r : columnsOf(layout)) {
        switch (r) {
        case Role::Date:
            // Days as date cells, with their time where the layout has no column for it; one
            // line's as text.
            if (e.serial == u"S3")
                cells << e.when.toString(ownTime ? "yyyy/M/d" : "yyyy/M/d HH:mm:ss");
            else
                cells << (ownTime ? QVariant(e.when.date()) : QVariant(e.when));
            break;
        case Role::Time:
            cells << e.when.time().toString("HH:mm:ss");
            break;
        case Role::Serial:
            cells << e.serial;
            break;
        case Role::Name:
            // S5 has no counterparty. Its cell is left without a value rather than holding an
            // empty text.
            cells << (e.name.isEmpty() ? QVariant() : QVariant(e.name));
            break;
        case Role::Summary:
            cells << e.summary;
            break;
        case Role::Out:
            // The zero side stays empty, so two-column layouts show one amount per line, as bank
            // files do.
            cells << (out != 0 ? amountCell(e, out) : QVariant());
            break;
        case Role::In:
            cells << (in != 0 ? amountCell(e, in) : QVariant());
            break;
        case Role::Signed:
            // The signed column takes the amount as it stands. The reversal S4 is therefore +0.3
            // here, which is why the read-back test expects 收 for this style alone.
            cells << amountCell(e, e.amount);
            break;
        case Role::Amount:
            // The flagged style writes the magnitude with 借 or 贷. A reversal instead gets −0.3
            // with 借, matching the negative payment of the other styles.
            cells << amountCell(e, reversal ? -e.amount : qAbs(e.amount));
            break;
        case Role::Flag:
            cells << QString(reversal || e.amount < 0 ? "借" : "贷");
            break;
        case Role::Balance:
            // The balance is always a number, never the bank's text, so only the amount columns
            // exercise separator parsing.
            cells << e.balance;
            break;
        default:
            break;
        }
    }
    return cells;
}

// The sheet has a title line, an account line, a blank row, the header row, the entries from first
// to last inclusive, and a closing 合计 line. For example, statement(own, 1, 4) holds S2 to S5.
// Readers must find the header below the preamble and must not take the total as a line.
QList<QVariantList> statement(const StatementLayout& layout, int first, int last) {
    QList<QVariantList> rows{{QStringLiteral("%1 账户明细").arg(layout.name)},
                             {QStringLiteral("账号："), QStringLiteral("4301020012345678")},
                             {}};
    QVariantList head;
    for (const Role r : columnsOf(layout))
        head << header(layout, r);
    rows << head;
    for (int i = first; i <= last; ++i)
        rows << row(layout, entries()[i]);
    // The total carries a number in its third column that is not the real sum. The expected output
    // shows neither a line nor a refusal for it.
    rows << QVariantList{QStringLiteral("合计"), QString(), 123.0};
    return rows;
}

void write(const QString& format, const QString& path, const QList<QVariantList>& rows) {
    // Any format other than "xls" is written as xlsx.
    if (format == u"xls")
        HandWorkbooks::writeXls(path, rows);
    else
        HandWorkbooks::writeXlsx(path, rows);
}

QStringList linesOf(const QList<QStringList>& cells) {
    // Only the shipped layouts are tried, and a sheet whose header none of them matches reads as
    // the single text "no header". Otherwise the result is the layout's name, then one text per
    // line (ISO date, time, 收 or 付, amount, balance or "-", summary), then each refusal with its
    // file row, then the balance breaks. Any refusal or break therefore makes an expected list
    // unequal.
    const std::optional<HeaderMatch> header = StatementLayouts::find(StatementLayouts::shipped(), cells);
    if (!header)
        return {QStringLiteral("no header")};
    const StatementLines read = StatementReading::read(cells, *header);
    QStringList out{header->layout.name};
    for (const StatementLine& l : read.lines)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(l.date.toString(Qt::ISODate), l.time, l.direction == Direction::In ? "收" : "付",
                        l.amount.toPlainString(), l.balance ? l.balance->toPlainString() : "-", l.summary);
    for (const LineRefusal& r : read.refused)
        out << QStringLiteral("refused %1: %2").arg(r.fileRow).arg(r.reason);
    out << read.balanceBreaks;
    return out;
}

QList<QStringList> cellsOf(const QString& path) {
    return StatementFile::cells(path);
}

QByteArray record(quint16 id, const QByteArray& data) {
    // Wraps one record so tests can append hand-built cells to a workbook stream.
    QByteArray out;
    Biff::putRecord(out, id, data);
    return out;
}

QByteArray cellHead(int row, int column, int xf = 0) {
    // These are the row, column and XF index that begin the cell records built below. A test that
    // wants a cell to read as a date passes XF 1.
    QByteArray data;
    Biff::putU16(data, quint16(row));
    Biff::putU16(data, quint16(column));
    Biff::putU16(data, quint16(xf));
    return data;
}
} // namespace

class TestStatementWorkbooks : public QObject {
    Q_OBJECT
private slots:
    // One row per format and shipped layout, named for example "xls " plus the layout's name. The
    // overlap test reuses these rows.
    void eachShippedLayoutReadsFromWorkbooks_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("layout");
        for (const char* format : {"xls", "xlsx"})
            for (const StatementLayout& layout : StatementLayouts::shipped())
                QTest::addRow("%s %s", format, qPrintable(layout.name)) << QString(format) << layout.name;
    }
    void eachShippedLayoutReadsFromWorkbooks() {
        QFETCH(QString, format);
        QFETCH(QString, layout);
        const StatementLayout own = StatementImport::layoutNamed(layout);
        QTemporaryDir dir;
        const QString path = dir.filePath("statement." + format);
        // All five entries are written, with the preamble and the total around them.
        write(format, path, statement(own, 0, 4));
        // One signed amount shows a reversed payment as money in; the other styles as a negative
        // payment.
        const bool signedAmount = own.style == AmountStyle::Signed;
        // Amounts come back as plain text with two decimals. The text "12,345.67" reads as
        // 12345.67, and 98765432.1 reads as 98765432.10. Times come from the date cell, the Time
        // column or S3's date text, whichever the layout has.
        QCOMPARE(linesOf(cellsOf(path)),
                 (QStringList{layout, "2024-05-02 09:00:00 收 50000.00 150000.00 货款",
                              "2024-05-06 10:21:07 付 12345.67 137654.33 工程款",
                              "2024-05-09 14:00:00 付 0.30 137654.03 货款",
                              signedAmount ? "2024-05-09 15:00:00 收 0.30 137654.33 冲正"
                                           : "2024-05-09 15:00:00 付 -0.30 137654.33 冲正",
                              "2024-05-20 08:30:00 收 98765432.10 98903086.43 利息"}));
    }
    // The same lines saved again in an overlapping workbook are known again; only the new are added.
    void overlappingWorkbooksAddOnlyWhatIsNew_data() { eachShippedLayoutReadsFromWorkbooks_data(); }
    void overlappingWorkbooksAddOnlyWhatIsNew() {
        QFETCH(QString, format);
        QFETCH(QString, layout);
        const StatementLayout own = StatementImport::layoutNamed(layout);
        TempDatabase t;
        // This account's number is the one on the statement's 账号 line, and its code 1002 is the
        // one every import below is run against.
        t.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
               "('1002', '基本户', '银行', '4301020012345678', '银行存款')");
        QTemporaryDir dir;
        auto db = t.open();
        // Each import writes its own file holding entries first to last and runs it into account
        // 1002 at the same fixed time.
        const auto import = [&](const QString& name, int first, int last) {
            const QString path = dir.filePath(name + u'.' + format);
            write(format, path, statement(own, first, last));
            return StatementImport::run(*db,
                                        {"1002", name, {}, "SA", QDateTime(QDate(2024, 6, 1), QTime(9, 0))},
                                        StatementFile::cells(path));
        };
        // S1 to S3 are all new, so three are added.
        const StatementImportResult first = import("上", 0, 2);
        QCOMPARE(first.layoutName, layout);
        QCOMPARE(first.added, 3);
        QVERIFY(first.refused.isEmpty());
        // S2 to S5: S2 and S3 match what the first import stored and are skipped, while S4 and S5
        // are added.
        const StatementImportResult second = import("下", 1, 4);
        QCOMPARE(second.added, 2);
        QCOMPARE(second.skipped, 2);
        // The expected total is in cents, as its integers show. The reversal adds back 30
        // whichever way its style reads it: as 付 −0.30 it counts −(−30), and as 收 0.30 it counts
        // +30.
        QCOMPARE(t.scalar("SELECT sum(CASE Fdirect WHEN '收' THEN Famount ELSE -Famount END) FROM Tbankstat")
                     .toLongLong(),
                 qint64(5000000 - 1234567 - 30 + 30 + 9876543210));
    }

    // A number keeps every cent it has, however its binary value falls, and a cell formatted as a
    // date or a time reads as one.
    void numbersReadAsTheirCents_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<bool>("from1904");
        QTest::addColumn<QString>("text");
        // 0.1 + 0.2 is 0.30000000000000004 as a double, and 1.15 − 1.0 is just under 0.15. Both
        // must still read as their cents.
        QTest::newRow("a sum that is not exact") << 0.1 + 0.2 << false << false << "0.30";
        QTest::newRow("a difference that is not exact") << 1.15 - 1.0 << false << false << "0.15";
        QTest::newRow("a whole number") << 1500.0 << false << false << "1500";
        QTest::newRow("a serial without decimals")
            << 622202100012345.0 << false << false << "622202100012345";
        QTest::newRow("a large amount") << 9876543210.12 << false << false << "9876543210.12";
        QTest::newRow("the largest with cents") << 12345678901234.56 << false << false << "12345678901234.56";
        QTest::newRow("a negative amount") << -2000.07 << false << false << "-2000.07";
        // 45415 days after 1899-12-30 is 2024-05-03. The 1904 row reaches the same day from 43953,
        // because the two bases are 1462 days apart.
        QTest::newRow("a day") << 45415.0 << true << false << "2024-05-03";
        QTest::newRow("a day and its time")
            << 45415.0 + (10 * 3600 + 21 * 60 + 7) / 86400.0 << true << false << "2024-05-03 10:21:07";
        QTest::newRow("a time alone") << (15 * 3600 + 30 * 60) / 86400.0 << true << false << "15:30:00";
        QTest::newRow("a day counted from 1904") << 43953.0 << true << true << "2024-05-03";
        // A serial too large for a date falls back to its plain number even in a date-formatted
        // cell.
        QTest::newRow("a day beyond the calendar") << 3000000.0 << true << false << "3000000";
    }
    void numbersReadAsTheirCents() {
        QFETCH(double, value);
        QFETCH(bool, dated);
        QFETCH(bool, from1904);
        QFETCH(QString, text);
        QCOMPARE(CellNumbers::text(value, dated, from1904), text);
        // And through both files: numbers stored as NUMBER or RK records, and as XML text.
        QTemporaryDir dir;
        HandWorkbooks::Options options;
        options.from1904 = from1904;
        const QDate base = from1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
        // This turns the serial back into the value the writers take. For example, 45415 +
        // 37267/86400 gives 45415 whole days plus 37267 s, which is 10:21:07. A time alone (55800
        // s) becomes 15:30 on the base day.
        const qint64 seconds = std::llround(value * 86400);
        const QVariant cell =
            !dated ? QVariant(value)
            : seconds % 86400 == 0
                ? QVariant(base.addDays(seconds / 86400))
                : QVariant(QDateTime(base.addDays(seconds / 86400), QTime(0, 0).addSecs(seconds % 86400)));
        // Each format gets a row with "x" and the cell, and both must read back the same text as
        // CellNumbers gives.
        for (const QString format : {"xls", "xlsx"}) {
            const QString path = dir.filePath("n." + format);
            write(format, path, {{QStringLiteral("x"), cell}});
            QCOMPARE(cellsOf(path), (QList<QStringList>{{"x", text}}));
        }
        // The same once more through NUMBER, whose double is read as stored.
        const QString path = dir.filePath("number.xls");
        // A NUMBER record at A1, with XF 1 where the value is dated. The workbook is written with
        // no rows, so this is its only cell.
        QByteArray data = cellHead(0, 0, dated ? 1 : 0);
        Biff::putF64(data, value);
        options.extraCells = record(0x0203, data);
        HandWorkbooks::writeXls(path, {}, options);
        QCOMPARE(cellsOf(path), (QList<QStringList>{{text}}));
    }

    void dateFormatsAreKnown_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("dated");
        // Built-in ids decide by their number: 14, 20 and 31 are dates, and 0, 2 and 49 are not.
        // Ids from 164 up are judged by their code.
        QTest::newRow("general") << 0 << "" << false;
        QTest::newRow("built-in 0.00") << 2 << "" << false;
        QTest::newRow("built-in text") << 49 << "" << false;
        QTest::newRow("built-in m/d/yy") << 14 << "" << true;
        QTest::newRow("built-in h:mm") << 20 << "" << true;
        QTest::newRow("built-in chinese date") << 31 << "" << true;
        QTest::newRow("chinese words") << 164 << "yyyy\"年\"m\"月\"d\"日\"" << true;
        QTest::newRow("iso day") << 165 << "yyyy-mm-dd" << true;
        // The bracketed locale prefix is passed over, and the d, m and y after it still make a
        // date.
        QTest::newRow("locale and weekday") << 166 << "[$-F800]dddd, mmmm dd, yyyy" << true;
        // Letters inside quotes, after a backslash, inside a bracket such as [Red], or used for
        // padding must not count as date parts.
        QTest::newRow("money with red negatives") << 167 << "#,##0.00;[Red]-#,##0.00" << false;
        QTest::newRow("a quoted d") << 168 << "0.00\"d\"" << false;
        QTest::newRow("an escaped y") << 169 << "0\\y" << false;
        QTest::newRow("padding") << 170 << "_-* #,##0.00_-" << false;
        // Elapsed hours in brackets still make a time.
        QTest::newRow("elapsed hours") << 171 << "[h]:mm:ss" << true;
    }
    void dateFormatsAreKnown() {
        QFETCH(int, id);
        QFETCH(QString, code);
        QFETCH(bool, dated);
        QCOMPARE(CellNumbers::isDateFormat(id, code), dated);
    }

    // Shared strings continued across records at any point, Chinese (two-byte) and Latin
    // (one-byte) characters in one string, formatting runs and phonetic data skipped.
    void sharedStringsGoOnAcrossRecords_data() {
        QTest::addColumn<int>("pieceBytes");
        QTest::addColumn<bool>("rich");
        // Each piece size splits the strings at a different byte offset, so that a character, the
        // start of a string or its flags falls across a record boundary. 8224 is the most data one
        // BIFF8 record may hold.
        for (const int bytes : {12, 13, 14, 15, 31, 8224})
            for (const bool rich : {false, true})
                QTest::addRow("%d bytes%s", bytes, rich ? " rich" : "") << bytes << rich;
    }
    void sharedStringsGoOnAcrossRecords() {
        QFETCH(int, pieceBytes);
        QFETCH(bool, rich);
        // The 300- and 700-character strings overrun the smaller pieces many times.
        const QList<QStringList> texts{
            {"中国工商银行股份有限公司北京分行营业部", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "x"},
            {"", "货款 payment for order 4711", "账户明细编号-交易流水号"},
            {QString(300, u'款'), QString(700, u'z')}};
        QList<QVariantList> rows;
        QList<QStringList> expected;
        for (const QStringList& r : texts) {
            QVariantList cells;
            for (const QString& s : r)
                cells << (s.isEmpty() ? QVariant() : QVariant(s));
            rows << cells;
            expected << r;
        }
        HandWorkbooks::Options options;
        options.sstPieceBytes = pieceBytes;
        options.rich = rich;
        QTemporaryDir dir;
        HandWorkbooks::writeXls(dir.filePath("s.xls"), rows, options);
        QCOMPARE(cellsOf(dir.filePath("s.xls")), expected);
        // The same rows are written through xlsx with the same options, and must read back alike.
        HandWorkbooks::writeXlsx(dir.filePath("s.xlsx"), rows, options);
        QCOMPARE(cellsOf(dir.filePath("s.xlsx")), expected);
    }

    // Formulas give their last value, a text cell of its own record and a truth value or error
    // read as the spreadsheet shows them.
    void xlsRecordsOfEveryKindOfCell() {
        QByteArray cells;
        // The FORMULA record: the cell head, the eight-byte last result, then option flags, a
        // four-byte field and an expression length of zero.
        const auto formula = [&](int column, const QByteArray& result) {
            QByteArray data = cellHead(0, column);
            data += result;
            Biff::putU16(data, 0);
            Biff::putU32(data, 0);
            Biff::putU16(data, 0); // no parsed expression
            cells += record(0x0006, data);
        };
        QByteArray number;
        Biff::putF64(number, 1234.5);
        formula(0, number);
        // This result has no number of its own. Column B expects 公式的文字, taken from the STRING
        // record appended straight after.
        formula(1, QByteArray("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8));
        QByteArray text;
        Biff::putString(text, QStringLiteral("公式的文字"));
        cells += record(0x0207, text);
        formula(2, QByteArray("\x01\x00\x01\x00\x00\x00\xFF\xFF", 8));
        // Per the expected row, the third formula reads TRUE and this one leaves column D empty.
        formula(3, QByteArray("\x02\x00\x07\x00\x00\x00\xFF\xFF", 8)); // an error: left empty
        QByteArray label = cellHead(0, 4);
        // The expected 旧式文字 shows that the spaces and tab around a label's text are dropped.
        Biff::putString(label, QStringLiteral("  旧式文字\t"));
        cells += record(0x0204, label);
        QByteArray boolean = cellHead(0, 5);
        boolean += QByteArray("\x00\x00", 2);
        cells += record(0x0205, boolean);
        // The second BOOLERR reads as the error text #DIV/0! rather than as a truth value.
        QByteArray error = cellHead(0, 6);
        error += QByteArray("\x07\x01", 2);
        cells += record(0x0205, error);
        // MULRK holds only the row and first column here, so the XF is cut off, followed by an XF
        // and an RK value for each cell and the last column. Starting at column 1 leaves A2 empty.
        QByteArray mulrk = cellHead(1, 1).left(4);
        // The low two bits mark an integer RK and, on the first, a division by 100. So 123456
        // reads as 1234.56 and −7 reads as −7.
        for (const quint32 rk : {quint32(123456 << 2) | 3u, quint32(-7 << 2) | 2u}) {
            Biff::putU16(mulrk, 0);
            Biff::putU32(mulrk, rk);
        }
        Biff::putU16(mulrk, 2);
        cells += record(0x00BD, mulrk);
        HandWorkbooks::Options options;
        options.extraCells = cells;
        QTemporaryDir dir;
        HandWorkbooks::writeXls(dir.filePath("f.xls"), {}, options);
        QCOMPARE(cellsOf(dir.filePath("f.xls")),
                 (QList<QStringList>{{"1234.50", "公式的文字", "TRUE", "", "旧式文字", "FALSE", "#DIV/0!"},
                                     {"", "1234.56", "-7"}}));
    }

    // Inline strings, formula texts, truth values, cells without a reference after one with, and
    // the columns between cells kept empty.
    void xlsxCellsOfEveryKind() {
        HandWorkbooks::Options options;
        // Row 1 is the written "a" and row 2 is absent, so it reads as an empty row. The cells
        // after D3 carry no reference and take E3 and F3. The last row, with no r, becomes row 4.
        // Inline runs are joined with the preserved space. Style 1 on 45415 reads as a day, and
        // t="d" reads with its time.
        options.extraRowsXml = QStringLiteral(
            "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><r><t>内联</t></r><r><t xml:space=\"preserve\"> "
            "文字</t></r>"
            "</is></c><c r=\"D3\" t=\"str\"><f>A1</f><v>公式</v></c><c t=\"b\"><v>1</v></c>"
            "<c t=\"e\"><v>#N/A</v></c></row>"
            "<row><c t=\"n\"><v>0.30000000000000004</v></c><c s=\"1\"><v>45415</v></c><c t=\"d\">"
            "<v>2024-05-03T10:21:07</v></c></row>");
        QTemporaryDir dir;
        HandWorkbooks::writeXlsx(dir.filePath("k.xlsx"), {{QStringLiteral("a")}}, options);
        QCOMPARE(cellsOf(dir.filePath("k.xlsx")),
                 (QList<QStringList>{{"a"},
                                     {},
                                     {"内联 文字", "", "", "公式", "TRUE", "#N/A"},
                                     {"0.30", "2024-05-03", "2024-05-03 10:21:07"}}));
    }

    // What the program itself exports reads back: a day, a text and money in the display format.
    void theProgramsOwnExportsReadBack() {
        MemorySheet sheet;
        sheet.columns = {{"交易日期", FieldKind::Date},
                         {"摘要", FieldKind::Text},
                         {"收入金额", FieldKind::Money, true},
                         {"支出金额", FieldKind::Money, true}};
        // The first row's empty 支出金额 comes at the row's end and is dropped in the expected read.
        // The second row's empty 收入金额 lies between cells and reads as "".
        sheet.rows = {
            {QDate(2024, 5, 3), "货款", QVariant::fromValue(*Money::parse("1234567.89")), QVariant()},
            {QDate(2024, 5, 4), "手续费", QVariant(), QVariant::fromValue(*Money::parse("0.3"))}};
        QTemporaryDir dir;
        for (const QString format : {"xls", "xlsx"}) {
            const QString path = dir.filePath("export." + format);
            // The callback returns true for any progress reported.
            ExportProgress progress([](int, int) { return true; }, 2);
            QVERIFY(format == u"xls" ? writeXls(sheet, path, progress) : writeXlsx(sheet, path, progress));
            // Money reads with two decimals in both formats: 0.3 comes back as "0.30".
            QCOMPARE(cellsOf(path), (QList<QStringList>{{"交易日期", "摘要", "收入金额", "支出金额"},
                                                        {"2024-05-03", "货款", "1234567.89"},
                                                        {"2024-05-04", "手续费", "", "0.30"}}));
        }
    }

    // A damaged file is refused with its name and a reason, never read half or crashed on.
    void damagedFilesAreRefused_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes"); // empty: made in the test from the name
        // A whole statement stream from the first shipped layout, which the rows below cut short
        // at different points.
        const QByteArray stream = HandWorkbooks::xlsStream(statement(StatementLayouts::shipped()[0], 0, 4));
        QTest::newRow("stream cut in a record") << "cut-record.xls" << stream.left(stream.size() - 30);
        QTest::newRow("stream without the sheet's end") << "no-eof.xls" << stream.left(stream.size() - 4);
        QTest::newRow("stream cut in the strings") << "cut-sst.xls" << stream.left(300);
        QTest::newRow("not a workbook stream") << "other.xls" << QByteArray("other");
        QTest::newRow("an older format") << "biff5.xls" << [] {
            QByteArray s;
            Biff::putRecord(s, 0x0809, QByteArray("\x00\x05\x05\x00", 4));
            return s;
        }();
        QTest::newRow("OLE2 signature alone")
            << "sig.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        // Rows with empty bytes are built by the test from the name: half of a whole file, or an
        // altered xlsx.
        QTest::newRow("half an OLE2 file") << "half.xls" << QByteArray();
        QTest::newRow("zip signature alone") << "sig.xlsx" << QByteArray("PK\x03\x04garbage", 11);
        QTest::newRow("half a zip") << "half.xlsx" << QByteArray();
        QTest::newRow("a zip without a workbook") << "nobook.xlsx" << QByteArray();
        QTest::newRow("text named .xlsx") << "text.xlsx" << QByteArray("交易日期,金额\n");
        QTest::newRow("a string index past the table") << "index.xlsx" << QByteArray();
        QTest::newRow("broken sheet XML") << "xml.xlsx" << QByteArray();
    }
    void damagedFilesAreRefused() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QList<QVariantList> rows = statement(StatementLayouts::shipped()[0], 0, 4);
        const auto readBack = [&](const QString& from) {
            QFile f(from);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        };
        if (name == u"half.xls") {
            HandWorkbooks::writeXls(dir.filePath("whole.xls"), rows);
            const QByteArray whole = readBack(dir.filePath("whole.xls"));
            // Half the file's bytes, taken from a whole workbook written just above.
            bytes = whole.left(whole.size() / 2);
        } else if (name == u"half.xlsx") {
            HandWorkbooks::writeXlsx(dir.filePath("whole.xlsx"), rows);
            const QByteArray whole = readBack(dir.filePath("whole.xlsx"));
            bytes = whole.left(whole.size() / 2);
        } else if (name == u"nobook.xlsx" || name == u"index.xlsx" || name == u"xml.xlsx") {
            HandWorkbooks::Options options;
            if (name == u"index.xlsx")
                options.extraRowsXml = "<row r=\"20\"><c r=\"A20\" t=\"s\"><v>999</v></c></row>";
            if (name == u"xml.xlsx")
                options.extraRowsXml = "<row r=\"20\"><c r=\"A20\"><v>1</c></row>";
            HandWorkbooks::writeXlsx(dir.filePath("whole.xlsx"), rows, options);
            bytes = readBack(dir.filePath("whole.xlsx"));
            if (name == u"nobook.xlsx")
                bytes.replace("xl/workbook.xml", "xl/workbook.xmk");
        }
        // These .xls cases hold a bad BIFF stream inside a sound OLE2 container. other.xls names
        // its stream Other, so the container has no Workbook stream. Signatures, halves and every
        // .xlsx are written as raw bytes.
        if (name.endsWith(u".xls") && !name.startsWith(u"sig") && !name.startsWith(u"half")) {
            HandWorkbooks::writeOle2(path, bytes, name == u"other.xls" ? "Other" : "Workbook");
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // Reading must throw. A return of cells fails the test, and the error's message must carry
        // the full path of the file.
        try {
            StatementFile::cells(path);
            QFAIL("read");
        } catch (const StatementError& e) {
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }
};

TESVOR_TEST_MAIN(TestStatementWorkbooks)
#include "test_statement_workbooks.moc"
