#include "app/VoucherAdminCommand.h"

#include "app/AdminBackup.h"
#include "app/CommandArguments.h"
#include "data/Database.h"
#include "export/ExportError.h"
#include "vouchers/VoucherFiles.h"
#include "vouchers/VoucherHandOver.h"
#include "widgets/BackupMoments.h"

namespace {
constexpr int BadArguments = 2;
constexpr int Failed = 1;
constexpr int ToComplete = 3;
// The maker of the vouchers when no one signed in.
const QString CommandLineUser = QStringLiteral("命令行");

void list(const VoucherDraft& draft, QTextStream& out) {
    for (const Voucher& v : draft.vouchers) {
        out << QStringLiteral("%1 %2 附单据 %3 张\n")
                   .arg(v.date.toString(Qt::ISODate), v.reference())
                   .arg(v.attachments);
        for (const VoucherLine& line : v.lines)
            out << QStringLiteral("  %1\t%2 %3\t借 %4\t贷 %5%6\n")
                       .arg(line.summary, line.code, line.name, line.debit.toDisplayString(),
                            line.credit.toDisplayString(),
                            line.auxiliary.isEmpty() ? QString() : QStringLiteral("\t") + line.auxiliary);
    }
}

void listProblems(const VoucherDraft& draft, QTextStream& err) {
    for (const VoucherProblem& p : draft.problems)
        err << p.bill << QStringLiteral("：") << p.message << "\n";
}
} // namespace

int vouchersCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    CommandArguments split;
    QString problem = splitArguments(args, split);
    VoucherRequest request;
    QString target;
    for (const auto& [option, value] : split.options) {
        if (option == QLatin1String("--by") &&
            (value == QLatin1String("bill") || value == QLatin1String("day")))
            request.grouping =
                value == QLatin1String("bill") ? VoucherGrouping::PerBill : VoucherGrouping::PerAccountDay;
        else if (option == QLatin1String("--word") &&
                 (value == VoucherTexts::Single || value == QStringLiteral("收付转")))
            request.words = value == VoucherTexts::Single ? VoucherWords::Single : VoucherWords::ByKind;
        else if (option == QLatin1String("--to"))
            target = value;
        else if (problem.isEmpty())
            problem = QStringLiteral("不认识的参数“%1 %2”").arg(option, value);
    }
    const QDate month = split.positional.size() == 1
                            ? QDate::fromString(split.positional.at(0) + QStringLiteral("-01"), Qt::ISODate)
                            : QDate();
    if (problem.isEmpty() && !month.isValid())
        problem = QStringLiteral("vouchers 需要月份 YYYY-MM");
    if (problem.isEmpty() && !target.isEmpty() && !VoucherFiles::formatOf(target))
        problem = QStringLiteral("输出文件的扩展名应为 .xls、.xlsx、.csv 或 .txt：%1").arg(target);
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    request.year = month.year();
    request.month = month.month();
    request.user = CommandLineUser;
    request.time = QDateTime::currentDateTime();
    try {
        const std::unique_ptr<Database> file = Database::open(db);
        if (target.isEmpty()) {
            const VoucherDraft draft = VoucherHandOver::draft(*file, request);
            list(draft, out);
            listProblems(draft, err);
            return draft.problems.isEmpty() ? 0 : ToComplete;
        }
        backUpBefore(*file, db, BackupReason::BeforeVouchers, err);
        const HandOverResult result =
            VoucherHandOver::handOver(*file, request, [&](const VoucherDraft& draft) {
                VoucherFiles::write(draft.vouchers, request.user, target, *VoucherFiles::formatOf(target));
            });
        if (result.refusal && result.draft.problems.isEmpty()) {
            out << result.refusal->message << "\n"; // nothing left to hand over: no file
            return 0;
        }
        if (result.refusal) {
            listProblems(result.draft, err);
            err << result.refusal->message << "\n";
            return ToComplete;
        }
        out << QStringLiteral("第 %1 次交接：%2 张凭证，%3 张单据，已写入 %4\n")
                   .arg(result.batch)
                   .arg(result.draft.vouchers.size())
                   .arg(result.draft.billKeys().size())
                   .arg(target);
        return 0;
    } catch (const ExportError& e) {
        err << e.message() << "\n";
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return Failed;
}
