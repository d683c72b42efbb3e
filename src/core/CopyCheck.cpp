/*
 * Checks a database copy by opening it exclusively, running the engine's integrity check and, when
 * expected row counts are given, comparing each table's rows. Any problem, including a DbError
 * from opening or reading, leaves as a MaintenanceError.
 */
#include "core/CopyCheck.h"

#include "core/MaintenanceError.h"
#include "data/Database.h"
#include "data/DatabaseContents.h"

namespace {
// The engine may list a hundred findings; the first few say enough.
constexpr int ReportedFindings = 5;

QString rowDifferences(const QMap<QString, qint64>& expected, const QMap<QString, qint64>& actual) {
    QStringList differences;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        if (actual.value(it.key(), -1) != it.value())
            differences << QStringLiteral("%1 应有 %2 行，实有 %3 行")
                               .arg(it.key(), QString::number(it.value()),
                                    QString::number(actual.value(it.key())));
    // Tables in the copy that the original did not have are named too.
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        if (!expected.contains(it.key()))
            differences << QStringLiteral("多出表 %1").arg(it.key());
    return differences.join(QStringLiteral("；"));
}
} // namespace

void checkCopy(const QString& path, const QMap<QString, qint64>& expectedRows) {
    try {
        // Exclusive: the check leaves the copy's journal mode and the folder as they are.
        std::unique_ptr<Database> copy = Database::openExclusive(path);
        const QStringList findings = DatabaseContents::integrityProblems(*copy);
        if (!findings.isEmpty())
            throw MaintenanceError(QStringLiteral("数据库文件已损坏：%1")
                                       .arg(findings.mid(0, ReportedFindings).join(QStringLiteral("；"))));
        // An empty map skips the row comparison; only integrity is checked.
        if (!expectedRows.isEmpty()) {
            const QString differences = rowDifferences(expectedRows, DatabaseContents::rowCounts(*copy));
            if (!differences.isEmpty())
                throw MaintenanceError(QStringLiteral("副本与原数据库的行数不同：%1").arg(differences));
        }
    } catch (const DbError& e) {
        // Database errors become MaintenanceError, so callers catch a single error type.
        throw MaintenanceError(QString::fromUtf8(e.what()));
    }
}
