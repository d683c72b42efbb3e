/*
 * Lists the cheque register of one account on the command line. The arguments are split by
 * splitArguments, then --to names an output file and --state a state filter, and only the first
 * problem found is reported, with exit 2. The account number must exist in Taccount before
 * ChequeListing builds the lines, which putListing prints or writes into the file.
 */
#include "app/ChequeAdminCommand.h"

#include "app/CommandArguments.h"
#include "app/CommandListing.h"
#include "cheques/ChequeListing.h"
#include "data/Database.h"
#include "data/Statement.h"

namespace {
constexpr int BadArguments = 2;
constexpr int Failed = 1;

// Joins every state's text with the Chinese enumeration comma, for the error that lists the states
// accepted.
QString stateNames() {
    QStringList names;
    for (const ChequeState s : ChequeStates::all())
        names << ChequeStates::text(s);
    return names.join(QStringLiteral("、"));
}
} // namespace

int chequesCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    CommandArguments split;
    QString problem = splitArguments(args, split);
    QString target;
    ChequeFilter filter;
    for (const auto& [option, value] : split.options) {
        if (option == QLatin1String("--to")) {
            target = value;
        } else if (option == QLatin1String("--state")) {
            filter.state = ChequeStates::fromText(value);
            // The problem.isEmpty() test keeps the first error, so a missing option value or an
            // earlier bad option wins over a later one.
            if (!filter.state && problem.isEmpty())
                problem = QStringLiteral("不认识的状态“%1”，可用：%2").arg(value, stateNames());
        } else if (problem.isEmpty()) {
            problem = QStringLiteral("不认识的参数“%1”").arg(option);
        }
    }
    if (problem.isEmpty() && split.positional.size() != 1)
        problem = QStringLiteral("cheques 需要 账户编码");
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    // At(0) is in range here, since exactly one positional word passed the check above.
    filter.account = split.positional.at(0);
    try {
        const std::unique_ptr<Database> file = Database::open(db);
        Statement account = file->prepare(QStringLiteral("SELECT 1 FROM Taccount WHERE Fnumb = ?"));
        account.bind(1, filter.account);
        if (!account.step()) {
            err << QStringLiteral("账户“%1”不存在").arg(filter.account) << "\n";
            return Failed;
        }
        account.reset();
        return putListing(ChequeListing::lines(*file, filter), target,
                          QStringLiteral("支票登记簿 %1 张已写入 %2"), out, err);
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return Failed;
}
