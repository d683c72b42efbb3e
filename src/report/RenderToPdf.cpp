#include "report/RenderToPdf.h"

#include "report/PaperOutput.h"
#include "report/Prepare.h"
#include "report/RowsFile.h"
#include "report/TemplateFile.h"

int renderToPdf(const RowsReport& report, const QString& pdfPath, RenderTarget target,
                const FunctionTable& functions) {
    const ReportTemplate loaded = TemplateFile::read(report.templatePath);
    const QList<RowsDataset> rows =
        report.rowsPath.isEmpty() ? QList<RowsDataset>() : RowsFile::read(report.rowsPath);
    DataSources sources;
    for (const RowsDataset& d : rows)
        sources.insert(d.name, d.source.get());
    const PreparedReport pages =
        prepareReport({&loaded, &sources, &functions, report.today, report.templatePath, nullptr});
    writePdf(pages, pdfPath, target);
    return pages.pageCount();
}
