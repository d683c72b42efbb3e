#include "app/AdminCommands.h"

#include "app/ExportAdminCommand.h"
#include "app/ReportAdminCommands.h"
#include "data/DbError.h"
#include "data/DeliveredDatabase.h"

namespace {
int initCommand(const QStringList& args, const QString& db, QTextStream& out, QTextStream& err) {
    if (!args.isEmpty()) {
        err << "init takes no arguments besides --db\n";
        return 2;
    }
    try {
        DeliveredDatabase::create(db);
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    out << "created " << db << "\n";
    return 0;
}
} // namespace

const QList<AdminCommand>& adminCommands() {
    static const QList<AdminCommand> commands = {
        {QStringLiteral("init"), QStringLiteral("init [--db PATH]   create the delivered database"), false,
         initCommand},
        {QStringLiteral("export"),
         QStringLiteral(
             "export DATASET --to FILE   write a dataset (Taccount, Tclient, ...) to .xls, .xlsx or .csv\n"
             "  export bills 收款|付款 [--from YYYY-MM-DD] [--to-date YYYY-MM-DD] --to FILE"),
         false, exportCommand},
        {QStringLiteral("render"),
         QStringLiteral("render TEMPLATE [--data ROWS] --pdf OUT [--today YYYY-MM-DD] [--test-print]   "
                        "prepare a report template into a PDF"),
         true, renderCommand},
        {QStringLiteral("preview"),
         QStringLiteral(
             "preview TEMPLATE [--data ROWS] [--today YYYY-MM-DD] [--bill]   open the report preview"),
         true, previewCommand},
        {QStringLiteral("design"),
         QStringLiteral(
             "design TEMPLATE [--data ROWS] [--today YYYY-MM-DD] [--bill]   open the report designer"),
         true, designCommand},
    };
    return commands;
}
