#include "app/SubjectAdminCommand.h"

#include "app/AdminStore.h"
#include "app/CommandArguments.h"
#include "app/CommandListing.h"
#include "data/Database.h"
#include "vouchers/SubjectImport.h"

#include <algorithm>

namespace {
constexpr int BadArguments = 2;
constexpr int Failed = 1;

QStringList chartLines(Database& db) {
    QList<Subject> subjects = Subjects::chart(db).values();
    std::sort(subjects.begin(), subjects.end(),
              [](const Subject& a, const Subject& b) { return a.code < b.code; });
    QStringList lines{QStringLiteral("科目代码\t科目名称\t方向\t末级")};
    for (const Subject& s : subjects)
        lines << QStringList{s.code, s.name, s.direction,
                             s.leaf ? QStringLiteral("是") : QStringLiteral("否")}
                     .join(u'\t');
    return lines;
}
} // namespace

int subjectsCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err) {
    CommandArguments split;
    QString problem = splitArguments(args, split);
    QString source;
    QString target;
    for (const auto& [option, value] : split.options) {
        if (option == QLatin1String("--import"))
            source = value;
        else if (option == QLatin1String("--to"))
            target = value;
        else if (problem.isEmpty())
            problem = QStringLiteral("不认识的参数“%1”").arg(option);
    }
    if (problem.isEmpty() && !split.positional.isEmpty())
        problem = QStringLiteral("不认识的参数“%1”").arg(split.positional.at(0));
    if (problem.isEmpty() && !source.isEmpty() && !target.isEmpty())
        problem = QStringLiteral("--import 和 --to 不能同时使用");
    if (!problem.isEmpty()) {
        err << problem << "\n";
        return BadArguments;
    }
    try {
        if (source.isEmpty())
            return putListing(chartLines(*openForReading(db)), target,
                              QStringLiteral("会计科目 %1 个已写入 %2"), out, err);
        const std::unique_ptr<Database> file = Database::open(db);
        const SubjectImportPlan plan = SubjectImport::plan(*file, source);
        SubjectImport::apply(*file, plan);
        for (const QString& line : plan.summary())
            out << line << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
    }
    return Failed;
}
