#include "app/ReportAdminCommands.h"

#include "app/ProgramPlaces.h"
#include "app/ReportArguments.h"
#include "app/ReportComponents.h"
#include "bills/BillReportFunctions.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "io/LiveDatabaseFiles.h"
#include "report/PaperOutput.h"
#include "report/Prepare.h"
#include "report/RenderToPdf.h"
#include "report/ReportError.h"
#include "report/TemplateFile.h"
#include "report/ui/ReportWindowsOverRows.h"
#include "widgets/DesktopLook.h"

#include <QApplication>
#include <QDir>

const FunctionTable& adminReportFunctions() {
    static const FunctionTable table = [] {
        FunctionTable t;
        registerBillFunctions(t);
        return t;
    }();
    return table;
}

void writeReportPdf(Database& db, ReportDataSource& rows, const QString& reportName,
                    const QString& templateFile, const QString& templatePath, const QDate& today,
                    const QString& pdf) {
    const QString path = templatePath.isEmpty() ? QDir(programFiles(QCoreApplication::applicationDirPath()))
                                                      .filePath(QStringLiteral("report/") + templateFile)
                                                : templatePath;
    const ReportTemplate report = TemplateFile::read(path);
    Dataset corp(db, DatasetCatalog::get(QStringLiteral("Tcorp")));
    corp.open();
    const DataSources sources{{reportName, &rows}, {ReportComponents::Corp, &corp}};
    const PreparedReport pages =
        prepareReport({&report, &sources, &adminReportFunctions(), today, path, nullptr});
    writePdf(pages, pdf);
}

namespace {

// Parses the arguments; a wrong one is told with the command's usage.
bool parsed(const QStringList& args, ReportCommandKind command, ReportArguments& arguments,
            QTextStream& err) {
    const QString error = parseReportArguments(args, command, QDate::currentDate(), arguments);
    if (error.isEmpty())
        return true;
    err << error << "\n" << reportCommandUsage(command) << "\n";
    return false;
}

// A window on the offscreen platform would wait for a click that can never come.
bool hasDisplay(QTextStream& err) {
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        return true;
    err << "没有可用的显示器，无法打开窗口；可用 render 生成 PDF\n";
    return false;
}

int windowCommand(const QStringList& args, ReportCommandKind command, QTextStream& err) {
    ReportArguments arguments;
    if (!parsed(args, command, arguments, err))
        return 2;
    if (!hasDisplay(err))
        return 1;
    // The same skin, font and Chinese dialogs as the program's own windows.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        applyDesktopLook(*app);
    try {
        openReportWindow(command == ReportCommandKind::Preview ? ReportWindowKind::Preview
                                                               : ReportWindowKind::Designer,
                         arguments.report, arguments.bankForms, adminReportFunctions());
        return 0;
    } catch (const ReportError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

} // namespace

int renderCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    ReportArguments arguments;
    if (!parsed(args, ReportCommandKind::Render, arguments, err))
        return 2;
    if (db.kind() == StoreAddress::Kind::File && LiveDatabaseFiles::belongsTo(arguments.pdfPath, db.path())) {
        err << QStringLiteral("不能把 PDF 写到数据库文件上：%1\n").arg(arguments.pdfPath);
        return 1;
    }
    try {
        const int pages = renderToPdf(arguments.report, arguments.pdfPath,
                                      arguments.testPrint ? RenderTarget::TestPrint : RenderTarget::Paper,
                                      adminReportFunctions());
        out << QStringLiteral("%1：%2 页\n").arg(arguments.pdfPath, QString::number(pages));
        return 0;
    } catch (const ReportError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

int previewCommand(const QStringList& args, const StoreAddress&, QTextStream&, QTextStream& err) {
    return windowCommand(args, ReportCommandKind::Preview, err);
}

int designCommand(const QStringList& args, const StoreAddress&, QTextStream&, QTextStream& err) {
    return windowCommand(args, ReportCommandKind::Design, err);
}
