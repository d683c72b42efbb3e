/*
 * Copies the books from one store to another, where each store is a database file or a server
 * address. Both addresses come from --from and --to and are parsed by StoreAddress::fromText. An
 * address that cannot be parsed, any other option, a positional word or a repeated option exits 2.
 * A file target must not exist yet. copyBooks then copies the tables with booksProblems checking
 * the target's ledger and system records, and the number of tables and total rows are printed.
 */
#include "app/MigrateAdminCommand.h"

#include "app/AdminStore.h"
#include "app/CommandArguments.h"
#include "checks/LedgerCheck.h"
#include "checks/SystemRecordCheck.h"
#include "data/Database.h"
#include "data/StoreCopy.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace {
constexpr int Failed = 1;
constexpr int BadArguments = 2;

const QString Usage =
    QStringLiteral("用法：migrate --from 源 --to 目标（数据库文件的路径或 postgresql:// 服务器地址）\n");

// The books' own rules on the target, before its commit.
QStringList booksProblems(Database& target) {
    QStringList problems;
    for (const QString& line : ledgerProblems(target))
        problems << QStringLiteral("账簿：") + line;
    for (const QString& line : systemRecordProblems(target))
        problems << QStringLiteral("系统记录：") + line;
    return problems;
}

// When the option is given more than once, the last value wins, but the caller refuses that case
// anyway, since it allows exactly two options.
std::optional<StoreAddress> given(const CommandArguments& split, const QString& option) {
    std::optional<StoreAddress> address;
    for (const auto& [name, value] : split.options)
        if (name == option)
            address = StoreAddress::fromText(value);
    return address;
}

StoreCopy::Tally copyBooks(const StoreAddress& from, const StoreAddress& to) {
    const std::unique_ptr<Database> source = Database::open(from);
    // A file target is created new by StoreCopy::intoNewFile, while a server target is opened and
    // copied into.
    if (to.kind() == StoreAddress::Kind::File)
        return StoreCopy::intoNewFile(*source, to.path(), booksProblems);
    // A server's database holds the delivered book that init made there.
    const std::unique_ptr<Database> target = Database::open(to);
    return StoreCopy::copy(*source, *target, booksProblems);
}
} // namespace

int migrateCommand(const QStringList& args, const StoreAddress&, QTextStream& out, QTextStream& err) {
    CommandArguments split;
    if (const QString error = splitArguments(args, split); !error.isEmpty()) {
        err << error << "\n" << Usage;
        return BadArguments;
    }
    for (const auto& [name, value] : split.options)
        if (name != QLatin1String("--from") && name != QLatin1String("--to")) {
            err << QStringLiteral("migrate 不认识参数“%1”\n").arg(name) << Usage;
            return BadArguments;
        }
    std::optional<StoreAddress> from;
    std::optional<StoreAddress> to;
    try {
        from = given(split, QStringLiteral("--from"));
        to = given(split, QStringLiteral("--to"));
    } catch (const TesvorError& e) {
        err << e.message() << "\n";
        return BadArguments;
    }
    // Requiring exactly two options with both addresses present refuses `--from A --from B` as
    // well as a missing side.
    if (!split.positional.isEmpty() || split.options.size() != 2 || !from || !to) {
        err << Usage;
        return BadArguments;
    }
    // Only a file target is tested for existence; a server target is used as it is.
    if (to->kind() == StoreAddress::Kind::File && QFileInfo::exists(to->path())) {
        err << QStringLiteral("migrate 不覆盖已有的文件：%1\n").arg(storeName(*to));
        return Failed;
    }
    try {
        const StoreCopy::Tally copied = copyBooks(*from, *to);
        qint64 rows = 0;
        // Rows are summed as qint64 over every table's tally, so the total does not overflow int
        // on a large book.
        for (const StoreCopy::TableTally& table : copied)
            rows += table.rows;
        out << QStringLiteral(
                   "已把 %1 张表共 %2 行从 %3 复制到 %4；各表行数、金额合计、日记账和系统记录核对相符\n")
                   .arg(QString::number(copied.size()), QString::number(rows), storeName(*from),
                        storeName(*to));
        return 0;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
        return Failed;
    }
}
