#include "export/ui/GridExport.h"

#include "export/SheetExport.h"
#include "export/ui/GridSheetSource.h"
#include "widgets/Prompt.h"

#include <QProgressDialog>

namespace {
// Qt name filters, shown as written; Qt reads each pattern from its parentheses.
const QString ExportFilter = QStringLiteral("All Execl Files(*.xls);;Excel 2007 Files (*.xlsx)");

// A short export never flashes a dialog; a long one shows how far it is and can be cancelled.
constexpr int ProgressDelayMs = 600;

SheetFormat chosenFormat(const QString& fileName) {
    return sheetFormatOfFile(fileName) == SheetFormat::Xlsx ? SheetFormat::Xlsx : SheetFormat::Xls;
}
} // namespace

void exportGrid(DataGrid& grid, Prompt& prompt) {
    GridSheetSource source(grid);
    exportSheetWithPrompt(source, prompt, grid.window());
}

void exportSheetWithPrompt(SheetSource& source, Prompt& prompt, QWidget* parent) {
    const QString chosen = prompt.saveFileName(ExportFilter, QString());
    if (chosen.isEmpty())
        return;
    const SheetFormat format = chosenFormat(chosen);
    const QString path = withSheetExtension(chosen, format);

    QProgressDialog progress(QStringLiteral("正在导出数据……"), QStringLiteral("取消"), 0, source.rowCount(),
                             parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    // Stays up at the last row while the file is being finished.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    progress.setValue(0); // the delay counts from here
    const auto report = [&progress](int rowsDone, int) {
        progress.setValue(rowsDone);
        return !progress.wasCanceled();
    };
    try {
        const ExportOutcome outcome = exportSheet(source, path, format, report);
        progress.close();
        if (outcome == ExportOutcome::Written)
            prompt.message(QStringLiteral("系统提示：数据导出成功！"));
    } catch (const ExportError& error) {
        progress.close();
        prompt.message(error.message());
    }
}
