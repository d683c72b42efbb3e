#include "app/ReportAdminCommands.h"

#include "bills/BillReportFunctions.h"
#include "report/RenderCommand.h"
#include "report/ui/ReportWindowCommands.h"

#include <QGuiApplication>

const FunctionTable& adminReportFunctions() {
    static const FunctionTable table = [] {
        FunctionTable t;
        registerBillFunctions(t);
        return t;
    }();
    return table;
}

namespace {

// A window on the offscreen platform would wait for a click that can never come.
bool hasDisplay(QTextStream& err) {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        return true;
    err << "没有可用的显示器，无法打开窗口；可用 render 生成 PDF\n";
    return false;
}

} // namespace

int renderCommand(const QStringList& args, const QString&, QTextStream& out, QTextStream&) {
    out.flush();
    return runRenderCommand(args, adminReportFunctions());
}

int previewCommand(const QStringList& args, const QString&, QTextStream&, QTextStream& err) {
    return hasDisplay(err) ? runPreviewCommand(args, adminReportFunctions()) : 1;
}

int designCommand(const QStringList& args, const QString&, QTextStream&, QTextStream& err) {
    return hasDisplay(err) ? runDesignCommand(args, adminReportFunctions()) : 1;
}
