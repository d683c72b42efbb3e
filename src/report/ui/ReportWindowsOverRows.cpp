#include "report/ui/ReportWindowsOverRows.h"

#include "report/ReportComponent.h"
#include "report/RowsFile.h"
#include "report/ui/WidgetReportSeams.h"

#include <QFileInfo>

#include <vector>

void openReportWindow(ReportWindowKind kind, const RowsReport& report, bool bankForms,
                      const FunctionTable& functions) {
    const QList<RowsDataset> rows =
        report.rowsPath.isEmpty() ? QList<RowsDataset>() : RowsFile::read(report.rowsPath);
    WidgetReportSeams seams;
    ReportComponent component(functions, seams,
                              bankForms ? ReportSettings::bankForms() : ReportSettings::listReports());
    component.setClock([today = report.today] { return today; });
    std::vector<DatasetRegistration> registrations;
    for (const RowsDataset& d : rows)
        registrations.push_back(component.registerDataset(d.name, d.source.get()));
    if (kind == ReportWindowKind::Designer) {
        component.setFileName(QFileInfo(report.templatePath).absoluteFilePath());
        component.design();
        return;
    }
    component.loadTemplate(report.templatePath);
    component.prepare();
    component.preview();
}
