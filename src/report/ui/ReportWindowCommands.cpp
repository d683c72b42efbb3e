#include "report/ui/ReportWindowCommands.h"

#include "report/RenderCommand.h"
#include "report/ReportComponent.h"
#include "report/ReportError.h"
#include "report/ui/WidgetReportSeams.h"

#include <QFileInfo>

#include <cstdio>

namespace {

enum class Window { Preview, Designer };

int run(const QStringList& args, const FunctionTable& functions, Window window) {
    QStringList rest = args;
    const bool bill = rest.removeAll(QStringLiteral("--bill")) > 0;
    ReportCommandInput input;
    if (const QString error = parseReportCommand(rest, input, false); !error.isEmpty()) {
        std::fputs(qPrintable(error + QStringLiteral("\n用法：%1 模板.apt [--data 数据文件] [--bill]\n")
                                          .arg(window == Window::Preview ? "preview" : "design")),
                   stderr);
        return 2;
    }
    try {
        const QList<RowsDataset> rows =
            input.rowsPath.isEmpty() ? QList<RowsDataset>() : RowsFile::read(input.rowsPath);
        WidgetReportSeams seams;
        ReportComponent component(functions, seams,
                                  bill ? ReportSettings::bankForms() : ReportSettings::listReports());
        component.setClock([today = input.today] { return today; });
        for (const RowsDataset& d : rows)
            component.registerDataset(d.name, d.source.get());
        if (window == Window::Designer) {
            // A template that does not exist yet is created under that name.
            component.setFileName(QFileInfo(input.templatePath).absoluteFilePath());
            component.design();
            return 0;
        }
        component.loadTemplate(input.templatePath);
        component.prepare();
        component.preview();
        return 0;
    } catch (const ReportError& e) {
        std::fputs(qPrintable(e.message() + u'\n'), stderr);
        return 1;
    }
}

} // namespace

int runPreviewCommand(const QStringList& args, const FunctionTable& functions) {
    return run(args, functions, Window::Preview);
}

int runDesignCommand(const QStringList& args, const FunctionTable& functions) {
    return run(args, functions, Window::Designer);
}
