/*
 * Picks the writer for the chosen format and runs it on the staged path. A completed write becomes
 * a commit, and any write failure becomes an ExportError that names the user's path.
 */
#include "export/SheetExport.h"

#include "export/CsvWriter.h"
#include "export/XlsWriter.h"
#include "export/XlsxWriter.h"
#include "io/FileReplacement.h"
#include "io/WriteFailure.h"

namespace {

bool writeSheet(SheetSource& source, const QString& path, SheetFormat format, ExportProgress& progress) {
    switch (format) {
    case SheetFormat::Xls:
        return writeXls(source, path, progress);
    case SheetFormat::Xlsx:
        return writeXlsx(source, path, progress);
    case SheetFormat::Csv:
        return writeCsv(source, path, progress);
    }
    return false;
}

} // namespace

ExportOutcome exportSheet(SheetSource& source, const QString& path, SheetFormat format,
                          const ExportProgressCallback& progress) {
    try {
        FileReplacement file(path);
        // rowCount is taken here as the progress total, so a source that fetches in batches has
        // all its rows before writing starts.
        ExportProgress tracker(progress, source.rowCount());
        if (!writeSheet(source, file.stagedPath(), format, tracker))
            return ExportOutcome::Cancelled;
        file.commit();
        return ExportOutcome::Written;
    } catch (const WriteFailure& failure) {
        throw ExportError(path, failure.reason());
    }
}
