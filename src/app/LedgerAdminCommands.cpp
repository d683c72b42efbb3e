/*
 * Runs the journal, fund and daily fund reports from the command line. Each command parses its
 * positional words and the shared --to, --template and --today options with parseArguments, and
 * bad ones exit 2. It then hands runReport a callback that builds the report's work table on a
 * connection opened for reading. runReport opens that table's dataset and prints it as
 * tab-separated text, exports it to a sheet, or renders it to PDF, as the output file's extension
 * decides. A refusal from the callback also exits 2, and file, report or database failures exit 1.
 */
#include "app/LedgerAdminCommands.h"

#include "app/AdminStore.h"
#include "app/CommandArguments.h"
#include "app/ReportAdminCommands.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "export/DatasetSheetSource.h"
#include "export/SheetExport.h"
#include "ledgers/DailyReport.h"
#include "ledgers/FundReport.h"
#include "ledgers/Journal.h"
#include "masterdata/AccountPickRules.h"
#include "period/BooksState.h"
#include "report/ReportError.h"

#include <functional>

namespace {
constexpr int BadArguments = 2;
constexpr int Failed = 1;

// Where a report goes: the screen, a sheet, or a PDF through a template.
struct Output {
    QString file;         // empty: text lines on standard output
    QString templatePath; // empty: the shipped template beside the program
    // This date defaults to the current date, is passed to the PDF render, and is replaced by
    // --today.
    QDate today = QDate::currentDate();
};

// The positional arguments and the output options; an error text, empty when all is well.
QString parseArguments(const QStringList& args, QStringList& positional, Output& output) {
    CommandArguments split;
    if (const QString error = splitArguments(args, split); !error.isEmpty())
        return error;
    positional = split.positional;
    for (const auto& [a, value] : split.options) {
        if (a == QLatin1String("--to")) {
            output.file = value;
        } else if (a == QLatin1String("--template")) {
            output.templatePath = value;
        } else if (a == QLatin1String("--today")) {
            output.today = QDate::fromString(value, Qt::ISODate);
            if (!output.today.isValid())
                return QStringLiteral("--today 应为 YYYY-MM-DD 格式的日期");
        } else {
            return QStringLiteral("不认识的参数“%1”").arg(a);
        }
    }
    // The extension is checked here, before any database work, and must be .pdf in any letter case
    // or one that sheetFormatOfFile accepts.
    if (!output.file.isEmpty() && !output.file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) &&
        !sheetFormatOfFile(output.file))
        return QStringLiteral("输出文件的扩展名应为 .xls、.xlsx、.csv 或 .pdf：%1").arg(output.file);
    return {};
}

// Returns 0 for a text that is not an integer or falls outside low to high. Callers treat 0 as the
// error, which works because every range used here starts above 0.
int number(const QString& text, int low, int high) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high ? value : 0;
}

// Prints a header of field captions, then one tab-separated line per report row, holding only the
// named columns in the order given, each value formatted by its field.
void printRows(Dataset& rows, const QStringList& columns, QTextStream& out) {
    QList<int> fields;
    QStringList captions;
    for (const QString& name : columns) {
        fields << rows.fieldIndex(name);
        captions << rows.field(fields.last()).caption;
    }
    out << captions.join(u'\t') << "\n";
    for (int row = 0; row < rows.reportRowCount(); ++row) {
        QStringList line;
        for (int f : fields)
            line << formatFieldValue(rows.reportValue(row, f), rows.field(f));
        out << line.join(u'\t') << "\n";
    }
}

// Builds the work table on the books opened for reading (the table is the connection's own), then
// shows or writes its dataset.
int runReport(const StoreAddress& store, const Output& output, const QString& datasetName,
              const QStringList& columns, const QString& reportName, const QString& templateFile,
              QTextStream& out, QTextStream& err, const std::function<Verdict(Database&)>& build) {
    try {
        const std::unique_ptr<Database> db = openForReading(store);
        // A Verdict holding a refusal stops the run before the dataset opens; its message goes to
        // err with exit 2, the same as bad arguments.
        if (const Verdict refusal = build(*db)) {
            err << refusal->message << "\n";
            return BadArguments;
        }
        auto rows = std::make_unique<Dataset>(*db, DatasetCatalog::get(datasetName));
        rows->open();
        rows->fetchAll();
        if (output.file.isEmpty()) {
            printRows(*rows, columns, out);
        } else if (const std::optional<SheetFormat> format = sheetFormatOfFile(output.file)) {
            DatasetSheetSource sheet(*rows, columns);
            exportSheet(sheet, output.file, *format);
            out << QStringLiteral("已导出 %1 行到 %2\n").arg(QString::number(rows->rowCount()), output.file);
        } else {
            writeReportPdf(*db, *rows, reportName, templateFile, output.templatePath, output.today,
                           output.file);
            out << QStringLiteral("已写入 %1\n").arg(output.file);
        }
        return 0;
    } catch (const ExportError& e) {
        err << e.message() << "\n";
    } catch (const ReportError& e) {
        err << e.message() << "\n";
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return Failed;
}
} // namespace

int journalCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    QStringList positional;
    Output output;
    QString problem = parseArguments(args, positional, output);
    JournalRequest request;
    if (problem.isEmpty()) {
        // Only exactly four positional words fill the request. The check below relies on number
        // returning 0 for a bad word, such as year 1999 or month 13.
        if (positional.size() == 4) {
            request.accountNumber = positional.at(0);
            request.year = number(positional.at(1), 2000, 5000);
            request.startMonth = number(positional.at(2), 1, 12);
            request.endMonth = number(positional.at(3), 1, 12);
        }
        // Start and end months are not compared here; request.check() judges the request further
        // inside the callback.
        if (request.year == 0 || request.startMonth == 0 || request.endMonth == 0)
            problem = QStringLiteral("journal 需要 账户编码 年份(2000-5000) 开始月份 结束月份");
    }
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    return runReport(
        db, output, Journal::DatasetName, Journal::columns(), Journal::ReportName, Journal::TemplateFile, out,
        err, [&](Database& db) {
            // A number typed here is not picked from a list: say when no account has it.
            if (!AccountPickRules::exists(db, request.accountNumber))
                return Verdict(
                    Refusal{QStringLiteral("系统提示：账户“%1”不存在！").arg(request.accountNumber), {}});
            // The name is looked up only after the existence test above, so it always comes from
            // an account that exists.
            request.accountName = AccountPickRules::nameOf(db, request.accountNumber);
            if (Verdict refusal = request.check())
                return refusal;
            // The current period is read from the books' state on the same connection and passed
            // to the build.
            Journal::build(db, request, BooksState::read(db).current);
            return Verdict();
        });
}

int fundReportCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    QStringList positional;
    Output output;
    QString problem = parseArguments(args, positional, output);
    // month stays empty unless there is exactly one positional word and AccountingPeriod::parse
    // accepts it; the year range is checked separately.
    const std::optional<AccountingPeriod> month =
        positional.size() == 1 ? AccountingPeriod::parse(positional.first()) : std::nullopt;
    // An option error from parseArguments is kept ahead of the month error. month is dereferenced
    // in the callback only after this check has passed.
    if (problem.isEmpty() && (!month || month->year < 2000 || month->year > 5000))
        problem = QStringLiteral("fund-report 需要月份 YYYY-MM（年份 2000 至 5000）");
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    return runReport(db, output, FundReport::DatasetName, FundReport::columns(), FundReport::ReportName,
                     FundReport::TemplateFile, out, err, [&](Database& db) {
                         FundReport::build(db, *month, BooksState::read(db).current);
                         return Verdict();
                     });
}

int dailyReportCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    QStringList positional;
    Output output;
    QString problem = parseArguments(args, positional, output);
    // An invalid QDate covers a missing or extra positional word as well as a text that cannot be
    // parsed, so a single year test handles all three.
    const QDate day = positional.size() == 1 ? QDate::fromString(positional.first(), Qt::ISODate) : QDate();
    if (problem.isEmpty() && (!day.isValid() || day.year() < 2000 || day.year() > 5000))
        problem = QStringLiteral("daily-report 需要日期 YYYY-MM-DD（年份 2000 至 5000）");
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    return runReport(db, output, DailyReport::DatasetName, DailyReport::columns(), DailyReport::ReportName,
                     DailyReport::TemplateFile, out, err, [&](Database& db) {
                         DailyReport::build(db, day, BooksState::read(db).current);
                         return Verdict();
                     });
}
