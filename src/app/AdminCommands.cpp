#include "app/AdminCommands.h"

#include "app/ExportAdminCommand.h"
#include "app/LedgerAdminCommands.h"
#include "app/PeriodAdminCommands.h"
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
        {QStringLiteral("start-books"),
         QStringLiteral(
             "start-books YYYY-MM [--delete-bills]   start the books with their first period; the\n"
             "  entered opening balances become its opening rows; existing bills are deleted only\n"
             "  with --delete-bills"),
         false, startBooksCommand},
        {QStringLiteral("close-month"),
         QStringLiteral("close-month   close the current accounting month and advance the period"), false,
         closeMonthCommand},
        {QStringLiteral("reverse-close"),
         QStringLiteral("reverse-close   reverse the last closing; refused in the first period"), false,
         reverseCloseCommand},
        {QStringLiteral("journal"),
         QStringLiteral("journal ACCOUNT YYYY MM MM [--to FILE] [--template APT] [--today YYYY-MM-DD]\n"
                        "  build the journal of an account over months MM to MM; print it, or write FILE\n"
                        "  (.xls, .xlsx, .csv, or .pdf through report/accdet.apt)"),
         true, journalCommand},
        {QStringLiteral("fund-report"),
         QStringLiteral("fund-report YYYY-MM [--to FILE] [--template APT] [--today YYYY-MM-DD]\n"
                        "  build the fund report of a month; print it, or write FILE\n"
                        "  (.xls, .xlsx, .csv, or .pdf through report/accbal.apt)"),
         true, fundReportCommand},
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
