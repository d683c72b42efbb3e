/*
 * Runs bin. With no option it lists the bills in the recycle bin as tab-separated lines; --empty
 * clears the bin and reports how many bills went; --restore N puts bill N back. For the restore
 * only, a cheque payment link is installed so that a restored payment takes its cheque again,
 * recorded under the command-line user and today's date.
 */
#include "app/BinAdminCommand.h"

#include "app/CommandArguments.h"
#include "bills/BillBin.h"
#include "bills/SettlementLink.h"
#include "cheques/ChequePaymentLink.h"
#include "data/Database.h"

namespace {
constexpr int BadArguments = 2;
constexpr int Failed = 1;
// The user name the cheque link records for changes made from the command line.
const QString CommandLineUser = QStringLiteral("命令行");

// The field order matches the header printed before the listing.
QString line(const BinnedBill& b) {
    return QStringList{QString::number(b.id),
                       b.account,
                       Bills::typeText(b.kind),
                       b.number,
                       b.date.toString(Qt::ISODate),
                       b.amount.toPlainString(),
                       b.description,
                       b.counterpart,
                       b.deletedBy,
                       b.deletedAt}
        .join(u'\t');
}

// A restored payment takes its cheque of the register again, as in the program.
class InstalledChequeLink {
public:
    // Construction installs the link globally and the destructor removes it; copying is deleted so
    // that no second object uninstalls the same link. The lambdas run when the link calls them, so
    // the date is the date at the time of use.
    InstalledChequeLink()
        : m_link([] { return CommandLineUser; }, [] { return QDate::currentDate(); }) {
        SettlementLink::install(&m_link);
    }
    ~InstalledChequeLink() { SettlementLink::install(nullptr); }
    InstalledChequeLink(const InstalledChequeLink&) = delete;
    InstalledChequeLink& operator=(const InstalledChequeLink&) = delete;

private:
    ChequePaymentLink m_link;
};
} // namespace

int binCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    // "--empty" is a switch; every other option takes a value.
    QStringList rest = args;
    // Every --empty is removed before splitting, so splitArguments never pairs it with a value;
    // giving it twice does no harm.
    const bool empty = rest.removeAll(QStringLiteral("--empty")) > 0;
    CommandArguments split;
    QString problem = splitArguments(rest, split);
    std::optional<qint64> restore;
    for (const auto& [option, value] : split.options) {
        if (option == QLatin1String("--restore")) {
            bool ok = false;
            // "abc", "0" and "-3" are all rejected; restore may hold the bad number, but the
            // problem returns before it is used.
            restore = value.toLongLong(&ok);
            if ((!ok || *restore <= 0) && problem.isEmpty())
                problem = QStringLiteral("--restore 需要回收站中单据的序号，而不是“%1”").arg(value);
        } else if (problem.isEmpty()) {
            problem = QStringLiteral("不认识的参数“%1”").arg(option);
        }
    }
    if (problem.isEmpty() && !split.positional.isEmpty())
        problem = QStringLiteral("不认识的参数“%1”").arg(split.positional.at(0));
    // The listing is the default only when neither --restore nor --empty is given; giving both is
    // an argument error.
    if (problem.isEmpty() && restore && empty)
        problem = QStringLiteral("--restore 和 --empty 不能同时使用");
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    try {
        // The database is opened for writing, because emptying and restoring change it; the
        // listing uses the same handle.
        const std::unique_ptr<Database> file = Database::open(db);
        if (empty) {
            out << QStringLiteral("已清空回收站，删去单据 %1 张\n").arg(BillBin::empty(*file));
            return 0;
        }
        if (restore) {
            // The link stays installed only for the duration of the restore call.
            const InstalledChequeLink link;
            // A set Verdict means a refusal, such as a closed month or a number already taken; its
            // message goes to err with exit code 1.
            if (const Verdict refusal = BillBin::restore(*file, *restore, {})) {
                err << refusal->message << "\n";
                return Failed;
            }
            out << QStringLiteral("已恢复回收站中的单据 %1\n").arg(*restore);
            return 0;
        }
        out << QStringLiteral("序号\t账户\t类型\t单据号\t日期\t金额\t摘要\t对方单位\t删除人\t删除时间\n");
        for (const BinnedBill& b : BillBin::list(*file))
            out << line(b) << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return Failed;
}
