// The files of a hand-over, read back: the text byte for byte against a reference written by hand
// (GB18030, one line per voucher line), the workbooks through independent readers.
#include "../export/SheetReader.h"
#include "VoucherBook.h"
#include "data/Database.h"
#include "support/TestMain.h"
#include "vouchers/VoucherFiles.h"
#include "vouchers/VoucherHandOver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Each call sets up a fresh book in a temporary database and drafts March 2024 from it, keeping
// only the vouchers, so every test writes the same vouchers.
QList<Voucher> marchVouchers() {
    TempDatabase t;
    VoucherBook::setUp(t);
    auto db = Database::open(t.path());
    VoucherRequest r;
    r.year = 2024;
    r.month = 3;
    return VoucherHandOver::draft(*db, r).vouchers;
}

// An unreadable file reads as an empty byte array instead of failing, so the comparison then
// reports the difference.
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestVoucherFiles : public QObject {
    Q_OBJECT
private slots:
    void theTextIsTheReference_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("comma-separated") << "march.csv";
        QTest::newRow("tab-separated") << "march.txt";
    }
    // The data row's file name decides the format, since formatOf takes the path; each written
    // file is compared whole with the hand-written reference of the same name.
    void theTextIsTheReference() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        VoucherFiles::write(marchVouchers(), QStringLiteral("会计"), path, *VoucherFiles::formatOf(path));
        // The comparison is byte for byte, so the encoding, separators, quoting and line endings
        // must all match the reference exactly.
        QCOMPARE(contents(path), contents(QFINDTESTDATA(QStringLiteral("reference/") + name)));
    }

    // A comma file quotes what would break its cells; a tab file, which cannot, writes blanks.
    void cellsThatWouldBreakALine_data() {
        // The summary column holds what the data line must contain: the comma case expects the
        // cell in quotes with its inner quotes doubled, the tab case the raw quotes with the tab
        // inside the text turned into a blank.
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("summary");
        QTest::newRow("comma") << ',' << "\"付\"\"A4\"\"纸,两箱\"";
        QTest::newRow("tab") << '\t' << "付\"A4\"纸,两箱 第二行";
    }
    void cellsThatWouldBreakALine() {
        QFETCH(char, separator);
        QFETCH(QString, summary);
        const QString text = QStringLiteral("付\"A4\"纸,两箱\t第二行");
        Voucher v{QDate(2024, 3, 1), QStringLiteral("记"), 1, 1, {}, {}};
        // The comma case leaves out the tab and the text after it, so only the quote and the comma
        // are tested there.
        v.lines << VoucherLine{separator == ',' ? QStringLiteral("付\"A4\"纸,两箱") : text,
                               QStringLiteral("6602"),
                               QStringLiteral("管理费用"),
                               *Money::parse(QStringLiteral("1")),
                               {},
                               {}};
        // The text is decoded from GB18030 and split on CRLF; the explicit QString conversion is
        // what lets split be chained onto the decoder's result.
        const QStringList lines = QStringDecoder("GB18030")
                                      .decode(VoucherFiles::text({v}, QStringLiteral("会计"), separator))
                                      .
                                      operator QString()
                                      .split(QStringLiteral("\r\n"));
        // The trailing CRLF after the last line leaves an empty last piece, so one voucher line
        // gives three pieces.
        QCOMPARE(lines.size(), 3); // the head, the line and the empty end
        // There are 11 columns; the comma inside the quoted summary splits once more, giving 12,
        // while the tab file has no tab left inside a cell and splits into exactly 11.
        QCOMPARE(lines[1].split(QChar::fromLatin1(separator)).size(), separator == ',' ? 12 : 11);
        QVERIFY2(lines[1].contains(summary), qPrintable(lines[1]));
    }

    void theWorkbooksReadBack_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("xls") << "march.xls";
        QTest::newRow("xlsx") << "march.xlsx";
    }
    void theWorkbooksReadBack() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The format is kept so the matching sheet reader format can be picked for cellMatches
        // below.
        const VoucherFileFormat format = *VoucherFiles::formatOf(path);
        VoucherFiles::write(marchVouchers(), QStringLiteral("会计"), path, format);
        // The workbook is read back by a separate sheet reader into JSON, whose problems list must
        // be empty and whose first sheet supplies the rows.
        const QJsonObject book = readSheetFile(path);
        QCOMPARE(book.value(QLatin1String("problems")).toArray().size(), 0);
        const QJsonArray rows = book.value(QLatin1String("sheets"))
                                    .toArray()
                                    .at(0)
                                    .toObject()
                                    .value(QLatin1String("rows"))
                                    .toArray();
        QCOMPARE(rows.size(), 7);
        // Expected cells are written as type and value joined by a colon, as cellMatches compares
        // them; the header row is all text.
        const QStringList head{"text:日期",     "text:凭证字",   "text:凭证号",   "text:附单据数",
                               "text:摘要",     "text:科目代码", "text:科目名称", "text:借方金额",
                               "text:贷方金额", "text:辅助核算", "text:制单人"};
        const QStringList credit{"date:2024-03-05", "text:收",       "number:1",      "number:1",
                                 "text:收货款",     "text:1122",     "text:应收账款", "number:0",
                                 "number:120",      "text:华兴商贸", "text:会计"};
        // The transfer's 辅助核算 cell is expected empty because that voucher carries no party.
        const QStringList transfer{"date:2024-03-07", "text:付",      "number:2",           "number:2",
                                   "text:存现",       "text:1002.01", "text:银行存款-工行", "number:500",
                                   "number:0",        "empty:",       "text:会计"};
        const SheetFormat sheet = format == VoucherFileFormat::Xls ? SheetFormat::Xls : SheetFormat::Xlsx;
        // Only the header and two voucher rows are checked cell by cell.
        for (const auto& [row, expected] :
             {std::pair{0, head}, std::pair{2, credit}, std::pair{5, transfer}}) {
            const QJsonArray cells = rows.at(row).toArray();
            for (qsizetype c = 0; c < expected.size(); ++c) {
                // The cell's JSON text is used only to explain a failed match in the message.
                const QString read = QString::fromUtf8(QJsonDocument(cells.at(c).toObject()).toJson());
                const QString why =
                    QStringLiteral("row %1 column %2: %3, not %4").arg(row).arg(c).arg(read, expected[c]);
                QVERIFY2(cellMatches(cells.at(c).toObject(), expected[c], sheet), qPrintable(why));
            }
        }
    }
};

TESVOR_TEST_MAIN(TestVoucherFiles)
#include "test_voucher_files.moc"
