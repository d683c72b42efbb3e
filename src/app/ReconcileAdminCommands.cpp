/*
 * Both commands split their arguments into options and positional values, keep only the first
 * problem found, and exit 2 on it before touching the store. The import reads the statement file,
 * opens the store, backs it up, runs the import and prints its summary. The reconciliation first
 * matches automatically up to the cut-off day, then builds the table from the result and writes it
 * to standard output, a PDF or a sheet. An unbalanced table exits 3 even after its output is
 * written.
 */
#include "app/ReconcileAdminCommands.h"

#include "app/AdminBackup.h"
#include "app/CommandArguments.h"
#include "app/ReportAdminCommands.h"
#include "data/Database.h"
#include "export/DatasetSheetSource.h"
#include "export/SheetExport.h"
#include "reconcile/BankReconciliation.h"
#include "reconcile/MatchStore.h"
#include "reconcile/ReconciliationSheet.h"
#include "reconcile/StatementFile.h"
#include "reconcile/StatementImport.h"
#include "widgets/BackupMoments.h"

#include <QFileInfo>

namespace {
constexpr int BadArguments = 2;
constexpr int Failed = 1;
constexpr int Unbalanced = 3;
// Who imported, in the import's record, when no one signed in.
const QString CommandLineUser = QStringLiteral("命令行");
} // namespace

int importStatementCommand(const QStringList& args, const StoreAddress& db, QTextStream& out,
                           QTextStream& err) {
    CommandArguments split;
    // A problem found while splitting is kept; later checks only fill in problem while it is still
    // empty.
    QString problem = splitArguments(args, split);
    StatementImportRequest request;
    for (const auto& [option, value] : split.options) {
        if (option == QLatin1String("--profile"))
            request.layoutName = value;
        else if (problem.isEmpty())
            problem = QStringLiteral("不认识的参数“%1”").arg(option);
    }
    // Exactly two positional values are needed: the account number and the statement file.
    if (problem.isEmpty() && split.positional.size() != 2)
        problem = QStringLiteral("import-statement 需要 账户编码 对账单文件");
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    request.accountNumber = split.positional.at(0);
    const QString path = split.positional.at(1);
    // Only the file's name, not its folder, goes into the import's record.
    request.fileName = QFileInfo(path).fileName();
    request.user = CommandLineUser;
    request.time = QDateTime::currentDateTime();
    try {
        // The statement is read before the store is opened, so an unreadable file fails with exit
        // 1 before any backup or import.
        const QList<QStringList> cells = StatementFile::cells(path);
        const std::unique_ptr<Database> file = Database::open(db);
        backUpBefore(*file, db, BackupReason::BeforeImport, err);
        const StatementImportResult result = StatementImport::run(*file, request, cells);
        for (const QString& line : result.summary())
            out << line << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return Failed;
}

int reconcileCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    CommandArguments split;
    QString problem = splitArguments(args, split);
    QString target;
    QString templatePath;
    for (const auto& [option, value] : split.options) {
        if (option == QLatin1String("--to"))
            target = value;
        else if (option == QLatin1String("--template"))
            templatePath = value;
        else if (problem.isEmpty())
            problem = QStringLiteral("不认识的参数“%1”").arg(option);
    }
    // The date is parsed only when there are exactly two positional values, so a wrong count and a
    // bad date, such as 2024-02-30, both leave cutOff invalid and give the same message.
    const QDate cutOff =
        split.positional.size() == 2 ? QDate::fromString(split.positional.at(1), Qt::ISODate) : QDate();
    if (problem.isEmpty() && !cutOff.isValid())
        problem = QStringLiteral("reconcile 需要 账户编码 截止日期(YYYY-MM-DD)");
    // The extension is tested regardless of case, so `out.PDF` also writes a PDF.
    const bool pdf = target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    if (problem.isEmpty() && !target.isEmpty() && !pdf && !sheetFormatOfFile(target))
        problem = QStringLiteral("输出文件的扩展名应为 .xls、.xlsx、.csv 或 .pdf：%1").arg(target);
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    // Safe to index: a valid cutOff means there were exactly two positional values.
    const QString account = split.positional.at(0);
    try {
        const std::unique_ptr<Database> file = Database::open(db);
        // Matching runs before the table is built, so the table counts the new matches; they are
        // recorded under the command-line user and the current time, whatever the output.
        const int matched =
            MatchStore::matchAutomatically(*file, account, cutOff, Matching::DefaultWindowDays,
                                           {CommandLineUser, QDateTime::currentDateTime()})
                .total();
        const BankReconciliation table = BankReconciliations::build(*file, account, cutOff);
        if (target.isEmpty()) {
            // Without --to, the matched count and the table's lines go to standard output.
            out << QStringLiteral("自动勾对 %1 笔。\n").arg(matched) << table.lines().join(u'\n') << "\n";
        } else {
            MemoryDataSource rows = ReconciliationSheet::rows(table);
            if (pdf) {
                writeReportPdf(*file, rows, ReconciliationSheet::ReportName,
                               ReconciliationSheet::TemplateFile, templatePath, QDate::currentDate(), target);
            } else {
                DatasetSheetSource sheet(rows, ReconciliationSheet::columns());
                exportSheet(sheet, target, *sheetFormatOfFile(target));
            }
            out << QStringLiteral("自动勾对 %1 笔，余额调节表已写入 %2\n").arg(matched).arg(target);
        }
        // The exit code reports the balance, not the writing: a written but unbalanced table still
        // exits 3.
        return table.balanced() ? 0 : Unbalanced;
    } catch (const ExportError& e) {
        err << e.message() << "\n";
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return Failed;
}
