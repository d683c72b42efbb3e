// Times the grid's "导出" path for 100,000 rows: taking the grid's display order (grouped and
// sorted, so every group is expanded) and writing each format through the grid's sheet source.
// Run by hand; not part of the tests.
#include "PeakMemory.h"
#include "data/Money.h"
#include "export/SheetExport.h"
#include "export/ui/GridSheetSource.h"
#include "widgets/DataGrid.h"
#include "widgets/FakeTableModel.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// All rows are built in memory up front, six values per row in the model's field order; amounts
// are i * 1234 - 500000 cents, negative through row 405 (-230) and positive from row 406 (1004).
QList<QVariantList> journalRows(int count) {
    QList<QVariantList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("SK%1").arg(i + 1001), QDate(2024, 1, 1).addDays(i / 300),
                     QStringLiteral("收到第%1号合同货款").arg(i % 5000),
                     QVariant::fromValue(Money::fromCents(qint64(i) * 1234 - 500000)),
                     QStringLiteral("北京市第%1有限公司").arg(i % 700), i % 3 == 0});
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set before QApplication is constructed, because the platform is
    // chosen at that point; this lets the grid run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rowCount = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    FakeTableModel model(
        {field("Fnumb", "单据号", FieldKind::Text), field("Fdate", "日期", FieldKind::Date),
         field("Fdesc", "摘要", FieldKind::Text), field("Fdebi", "金额", FieldKind::Money, true),
         field("Fname", "对方单位", FieldKind::Text), field("Fisbeg", "期初", FieldKind::Boolean)},
        journalRows(rowCount), 512);
    // The timer starts before the grid is built, so the first figure covers building the grid,
    // grouping by Fname and sorting by Fdebi in descending order.
    QElapsedTimer timer;
    timer.start();
    DataGrid grid;
    grid.setModel(&model);
    grid.groupBy(QStringLiteral("Fname"));
    grid.sortBy(QStringLiteral("Fdebi"), Qt::DescendingOrder);
    std::printf("grid grouped and sorted: %6lld ms\n", timer.elapsed());
    timer.restart();
    // Constructing the source takes the grid's display order, and that is timed on its own.
    GridSheetSource source(grid);
    std::printf("display order of %d rows: %6lld ms\n", source.rowCount(), timer.elapsed());

    QTemporaryDir dir;
    // All formats reuse the same source, so the display order is taken only once.
    for (const SheetFormat format : {SheetFormat::Csv, SheetFormat::Xlsx, SheetFormat::Xls}) {
        const QString path = dir.filePath(QStringLiteral("grid") + sheetExtension(format));
        timer.restart();
        exportSheet(source, path, format);
        // The memory figure is the process peak so far, so later formats include the cost of
        // building the grid and of earlier exports.
        std::printf("%-5s %d rows: %6lld ms, %9lld bytes, peak memory so far %ld KB\n",
                    qPrintable(sheetExtension(format)), rowCount, timer.elapsed(), QFileInfo(path).size(),
                    peakMemoryKb());
    }
    return 0;
}
