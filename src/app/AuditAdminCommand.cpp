/*
 * Parses the audit options into an AuditFilter and an optional output file, then lists the trail
 * through AuditQuery and putListing. The first problem found, whether from splitting, a bad date,
 * an unknown table or option, a stray positional argument or reversed dates, is the only one
 * reported, with exit code 2.
 */
#include "app/AuditAdminCommand.h"

#include "app/AdminStore.h"
#include "app/CommandArguments.h"
#include "app/CommandListing.h"
#include "audit/AuditQuery.h"
#include "audit/AuditTrail.h"
#include "data/Database.h"

namespace {
constexpr int BadArguments = 2;
constexpr int Failed = 1;

// A table by its name ("Trecpaybill") or by its words ("收付款单据").
QString tableNamed(const QString& given) {
    // The table name matches regardless of case, but the descriptive words must match exactly; an
    // empty result means the table is unknown.
    for (const AuditTrail::AuditedTable& t : AuditTrail::tables())
        if (t.name.compare(given, Qt::CaseInsensitive) == 0 || t.words == given)
            return t.name;
    return {};
}

// Lists every audited table as its name followed by its words, for the error message about an
// unknown table.
QString tableNames() {
    QStringList names;
    for (const AuditTrail::AuditedTable& t : AuditTrail::tables())
        names << QStringLiteral("%1（%2）").arg(t.name, t.words);
    return names.join(QStringLiteral("、"));
}
} // namespace

int auditCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    CommandArguments split;
    // splitArguments may already report a problem; each later check sets one only while problem is
    // still empty, so the first error wins.
    QString problem = splitArguments(args, split);
    QString target;
    AuditFilter filter;
    // A bad date records a problem and comes back invalid; an invalid bound is then skipped by the
    // order check below.
    const auto day = [&problem](const QString& option, const QString& value) {
        const QDate date = QDate::fromString(value, Qt::ISODate);
        if (!date.isValid() && problem.isEmpty())
            problem = QStringLiteral("%1 的日期“%2”不对，应为 YYYY-MM-DD").arg(option, value);
        return date;
    };
    for (const auto& [option, value] : split.options) {
        if (option == QLatin1String("--to")) {
            target = value;
        } else if (option == QLatin1String("--from")) {
            filter.from = day(option, value);
        } else if (option == QLatin1String("--to-date")) {
            filter.to = day(option, value);
        } else if (option == QLatin1String("--user")) {
            filter.user = value;
        } else if (option == QLatin1String("--text")) {
            filter.text = value;
        } else if (option == QLatin1String("--table")) {
            filter.table = tableNamed(value);
            if (filter.table.isEmpty() && problem.isEmpty())
                problem = QStringLiteral("不认识的数据表“%1”，可用：%2").arg(value, tableNames());
        } else if (problem.isEmpty()) {
            problem = QStringLiteral("不认识的参数“%1”").arg(option);
        }
    }
    if (problem.isEmpty() && !split.positional.isEmpty())
        problem = QStringLiteral("audit 不需要“%1”").arg(split.positional.first());
    // Both bounds include their own day, so equal dates pass; --from 2024-05-10 with --to-date
    // 2024-05-01 is rejected.
    if (problem.isEmpty() && filter.from.isValid() && filter.to.isValid() && filter.to < filter.from)
        problem = QStringLiteral("--to-date 不能早于 --from");
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    try {
        // The database from openForReading is a temporary that lives until the end of this full
        // expression, so it is closed once putListing returns; putListing's result is the exit
        // code.
        return putListing(AuditQuery::lines(*openForReading(db), filter), target,
                          QStringLiteral("操作日志 %1 条已写入 %2"), out, err);
    } catch (const std::exception& e) {
        // Any std::exception, from opening or from the query, is reported, and the command falls
        // through to exit code 1.
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return Failed;
}
