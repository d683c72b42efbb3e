// Times exporting 100,000 journal-like rows to each spreadsheet format and prints the time,
// the file size and the peak memory of the process. Run by hand; not part of the tests.
#include "PeakMemory.h"
#include "data/Money.h"
#include "export/SheetExport.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Values computed on demand, as a dataset would hand them out, without holding the rows.
class JournalRows : public SheetSource {
public:
    // Only the row count is stored; value() computes every cell from its row and column, so no
    // rows are held in memory.
    explicit JournalRows(int rows)
        : m_rows(rows) {}
    int columnCount() const override { return 8; }
    SheetColumn column(int index) const override {
        // The column table is a function-local static built on first use; index must stay within
        // the 8 columns that columnCount reports.
        static const SheetColumn columns[] = {
            {QStringLiteral("单据号"), FieldKind::Text, false, 90},
            {QStringLiteral("日期"), FieldKind::Date, false, 80},
            {QStringLiteral("摘要"), FieldKind::Text, false, 200},
            {QStringLiteral("借方金额"), FieldKind::Money, true, 110},
            {QStringLiteral("贷方金额"), FieldKind::Money, true, 110},
            {QStringLiteral("余额"), FieldKind::Money, true, 120},
            {QStringLiteral("对方单位"), FieldKind::Text, false, 160},
            {QStringLiteral("已结账"), FieldKind::Boolean, false, 50},
        };
        return columns[index];
    }
    int rowCount() override { return m_rows; }
    QVariant value(int row, int column) const override {
        switch (column) {
        case 0:
            return QStringLiteral("SK%1").arg(row + 1001);
        case 1:
            // Dates advance one day every 300 rows: rows 0 to 299 fall on 1 January 2024, and row
            // 300 falls on 2 January.
            return QDate(2024, 1, 1).addDays(row / 300);
        case 2:
            return QStringLiteral("收到第%1号合同货款").arg(row % 5000);
        case 3:
            // Debit is set only on even rows and credit only on odd rows, with the other left
            // null; row 2 debits 2 * 1234 + 56 = 2524 cents.
            return row % 2 ? QVariant() : QVariant::fromValue(Money::fromCents(qint64(row) * 1234 + 56));
        case 4:
            // Row 3, for example, credits 3 * 987 + 1 = 2962 cents.
            return row % 2 ? QVariant::fromValue(Money::fromCents(qint64(row) * 987 + 1)) : QVariant();
        case 5:
            // The balance starts negative and turns positive at row 40503: row 40502 gives -2810
            // cents and row 40503 gives 9535, so the default 100,000 rows show both signs.
            return QVariant::fromValue(Money::fromCents(qint64(row) * 12345 - 500000000));
        case 6:
            return QStringLiteral("北京市第%1有限公司").arg(row % 700);
        default:
            // Column 7, and any other index, is true on every third row.
            return row % 3 == 0;
        }
    }

private:
    int m_rows;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    // One source serves all three formats, and because it holds no rows each export recomputes
    // every value.
    JournalRows source(rows);
    for (const SheetFormat format : {SheetFormat::Csv, SheetFormat::Xlsx, SheetFormat::Xls}) {
        const QString path = dir.filePath(QStringLiteral("journal") + sheetExtension(format));
        QElapsedTimer timer;
        timer.start();
        // Only the export call is timed; the file size is read after it.
        exportSheet(source, path, format);
        // peakMemoryKb is the peak of the whole process so far, so a later format's figure also
        // reflects earlier exports; only a rise between lines shows what a format added.
        std::printf("%-5s %d rows: %6lld ms, %9lld bytes, peak memory so far %ld KB\n",
                    qPrintable(sheetExtension(format)), rows, timer.elapsed(), QFileInfo(path).size(),
                    peakMemoryKb());
    }
    return 0;
}
