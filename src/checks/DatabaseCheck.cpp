/*
 * Runs each part of the database check in turn and prefixes its findings with the part's caption.
 * A DbError in one part becomes a single finding for that part, and the later parts still run. The
 * engine's integrity check runs only when the database is not on a server; for a server file,
 * checkedElsewhere() names that part instead.
 */
#include "checks/DatabaseCheck.h"

#include "audit/AuditChain.h"
#include "checks/BillCounterCheck.h"
#include "checks/LedgerCheck.h"
#include "checks/SystemRecordCheck.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"
#include "data/DbError.h"
#include "data/SchemaConformity.h"

namespace {
// A damaged file may fail one part and still answer the next, so each runs on its own.
void runPart(QStringList& problems, const QString& part, QStringList (*check)(Database&), Database& db) {
    try {
        for (const QString& line : check(db))
            problems << part + QStringLiteral("：") + line;
    } catch (const DbError& e) {
        // The exception text is decoded as UTF-8.
        problems << part + QStringLiteral("：无法读取：") + QString::fromUtf8(e.what());
    }
}
} // namespace

QStringList checkedElsewhere(const Database& db) {
    if (db.onServer())
        return {QStringLiteral("完整性检查：由数据库服务器负责")};
    return {};
}

QStringList checkDatabase(Database& db) {
    QStringList problems;
    // Runs first, so that its lines lead the list of findings.
    if (!db.onServer())
        runPart(problems, QStringLiteral("完整性检查"), DatabaseContents::integrityProblems, db);
    runPart(problems, QStringLiteral("结构"), SchemaConformity::differences, db);
    runPart(problems, QStringLiteral("账簿"), ledgerProblems, db);
    runPart(problems, QStringLiteral("系统记录"), systemRecordProblems, db);
    runPart(problems, QStringLiteral("单号"), billCounterProblems, db);
    runPart(problems, QStringLiteral("操作日志"), AuditChain::problems, db);
    return problems;
}
