#include "report/RenderCommand.h"

#include "report/PaperOutput.h"
#include "report/Prepare.h"
#include "report/ReportError.h"
#include "report/TemplateFile.h"

#include <cstdio>

namespace {

void printError(const QString& text) {
    std::fputs(qPrintable(text + u'\n'), stderr);
}

} // namespace

QString parseReportCommand(const QStringList& args, ReportCommandInput& input, bool needsPdf) {
    input.today = QDate::currentDate();
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == QLatin1String("--data"))
            input.rowsPath = value();
        else if (a == QLatin1String("--pdf"))
            input.pdfPath = value();
        else if (a == QLatin1String("--today")) {
            input.today = QDate::fromString(value(), Qt::ISODate);
            if (!input.today.isValid())
                return QStringLiteral("--today 应为 YYYY-MM-DD 格式的日期");
        } else if (a == QLatin1String("--test-print"))
            input.testPrint = true;
        else if (a.startsWith(QLatin1String("--")) || !input.templatePath.isEmpty())
            return QStringLiteral("不认识的参数“%1”").arg(a);
        else
            input.templatePath = a;
    }
    if (input.templatePath.isEmpty())
        return QStringLiteral("缺少模板文件");
    if (needsPdf && input.pdfPath.isEmpty())
        return QStringLiteral("缺少 --pdf 输出文件");
    return {};
}

int runRenderCommand(const QStringList& args, const FunctionTable& functions) {
    ReportCommandInput input;
    if (const QString error = parseReportCommand(args, input, true); !error.isEmpty()) {
        printError(error);
        printError(QStringLiteral(
            "用法：render 模板.apt [--data 数据文件] --pdf 输出.pdf [--today YYYY-MM-DD] [--test-print]"));
        return 2;
    }
    try {
        const ReportTemplate report = TemplateFile::read(input.templatePath);
        const QList<RowsDataset> rows =
            input.rowsPath.isEmpty() ? QList<RowsDataset>() : RowsFile::read(input.rowsPath);
        DataSources sources;
        for (const RowsDataset& d : rows)
            sources.insert(d.name, d.source.get());
        const PreparedReport pages =
            prepareReport({&report, &sources, &functions, input.today, input.templatePath, nullptr});
        writePdf(pages, input.pdfPath, input.testPrint ? RenderTarget::TestPrint : RenderTarget::Paper);
        std::fputs(qPrintable(QStringLiteral("%1：%2 页\n").arg(input.pdfPath).arg(pages.pageCount())),
                   stdout);
        return 0;
    } catch (const ReportError& e) {
        printError(e.message());
        return 1;
    }
}
