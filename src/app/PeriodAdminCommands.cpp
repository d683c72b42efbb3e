/*
 * Each of the three period commands checks its arguments, then hands its work to onDatabase, which
 * opens the store and turns either a returned refusal or a thrown exception into a line on err and
 * exit 1. Inside the work, the command reads what it needs from the books, backs them up, then
 * calls the period logic. The success line is printed only after onDatabase returns 0, from values
 * the lambda stored through its reference captures.
 */
#include "app/PeriodAdminCommands.h"

#include "app/AdminBackup.h"
#include "data/Database.h"
#include "period/BooksState.h"
#include "period/ClosingReversal.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "widgets/BackupMoments.h"

#include <functional>

namespace {
constexpr int BadArguments = 2;
constexpr int Failed = 1;

// Runs `work` on the opened file; a refusal or an error of the file is reported and exits 1.
int onDatabase(const StoreAddress& path, QTextStream& err, const std::function<Verdict(Database&)>& work) {
    try {
        const std::unique_ptr<Database> db = Database::open(path);
        // A Verdict that tests true carries a refusal whose message is printed; an empty one means
        // the work went through.
        if (const Verdict refusal = work(*db)) {
            err << refusal->message << "\n";
            return Failed;
        }
        return 0;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
        return Failed;
    }
}

bool takesNoArguments(const QStringList& args, const char* command, QTextStream& err) {
    if (args.isEmpty())
        return true;
    // Only the first unexpected argument is named in the message.
    err << command << " 不带参数（--db 除外）：多余的“" << args.first() << "”\n";
    return false;
}
} // namespace

int startBooksCommand(const QStringList& args, const StoreAddress& path, QTextStream& out, QTextStream& err) {
    QStringList positional = args;
    // removeAll takes every copy of the flag wherever it stands, so `--delete-bills 2024-01` and
    // `2024-01 --delete-bills` both leave exactly ["2024-01"] as the positional list.
    const bool deleteBills = positional.removeAll(QStringLiteral("--delete-bills")) > 0;
    const std::optional<AccountingPeriod> first =
        positional.size() == 1 ? AccountingPeriod::parse(positional.first()) : std::nullopt;
    // A missing or unparsable period, or a year outside 2000 to 5000 inclusive, is refused before
    // the store is opened; for example `1999-12` exits 2.
    if (!first || first->year < 2000 || first->year > 5000) {
        err << "start-books 需要第一个会计期间 YYYY-MM（年份 2000 至 5000），可加 --delete-bills\n";
        return BadArguments;
    }
    // Set inside the lambda so the success line can report how many bills were deleted.
    int deleted = 0;
    const int code = onDatabase(path, err, [&](Database& db) -> Verdict {
        if (Verdict refusal = StartBooks::check(db))
            return refusal;
        deleted = StartBooks::billCount(db);
        // A refusal here returns before the backup and before any change, so a run without the
        // flag leaves the books untouched and exits 1 with the hint to add it.
        if (deleted > 0 && !deleteBills)
            return Refusal{StartBooks::deleteBillsQuestion(deleted) +
                               QStringLiteral("\n确认删除请加 --delete-bills"),
                           {}};
        backUpBefore(db, path, BackupReason::BeforeStart, err);
        return StartBooks::start(db, *first, deleted);
    });
    if (code == 0)
        out << QStringLiteral("已启用账簿：第一个会计期间 %1，删除收付款单据 %2 张\n")
                   .arg(first->toString(), QString::number(deleted));
    return code;
}

int closeMonthCommand(const QStringList& args, const StoreAddress& path, QTextStream& out, QTextStream& err) {
    if (!takesNoArguments(args, "close-month", err))
        return BadArguments;
    AccountingPeriod closed;
    const int code = onDatabase(path, err, [&](Database& db) {
        // The period is read before closing, so the success line names it and its next one;
        // closing 2024-03 prints 2024-03, then 2024-04 as the current period.
        closed = BooksState::read(db).current;
        backUpBefore(db, path, BackupReason::BeforeClosing, err);
        return MonthEndClosing::close(db, closed);
    });
    if (code == 0)
        out << QStringLiteral("已结账 %1，当前会计期间 %2\n")
                   .arg(closed.toString(), closed.next().toString());
    return code;
}

int reverseCloseCommand(const QStringList& args, const StoreAddress& path, QTextStream& out,
                        QTextStream& err) {
    if (!takesNoArguments(args, "reverse-close", err))
        return BadArguments;
    AccountingPeriod from;
    const int code = onDatabase(path, err, [&](Database& db) {
        // The current period before the reversal; the success line prints the one before it, so a
        // current 2024-04 reports 2024-03.
        from = BooksState::read(db).current;
        backUpBefore(db, path, BackupReason::BeforeReversal, err);
        return ClosingReversal::reverse(db, from);
    });
    if (code == 0)
        out << QStringLiteral("已撤消结账，当前会计期间 %1\n").arg(from.previous().toString());
    return code;
}
