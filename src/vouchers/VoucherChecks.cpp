/*
 * Collects every problem rather than stopping at the first. Each problem is named by the voucher's
 * reference ("凭证 记-12") and its 1-based line ("第3行"). An empty list means every voucher passed.
 */
#include "vouchers/VoucherChecks.h"

QList<VoucherProblem> VoucherChecks::check(const QList<Voucher>& vouchers,
                                           const QHash<QString, Subject>& chart) {
    QList<VoucherProblem> problems;
    for (const Voucher& v : vouchers) {
        const QString name = QStringLiteral("凭证 %1").arg(v.reference());
        for (qsizetype i = 0; i < v.lines.size(); ++i) {
            const VoucherLine& line = v.lines[i];
            const QString where = QStringLiteral("第%1行").arg(i + 1);
            // At most one subject problem is reported per line: an empty code, then a code missing
            // from the chart, then a non-leaf subject.
            if (line.code.isEmpty())
                problems << VoucherProblem{name, where + QStringLiteral("没有科目代码")};
            else if (!chart.contains(line.code))
                problems << VoucherProblem{
                    name, where + QStringLiteral("的科目代码“%1”不在科目表中").arg(line.code)};
            else if (!chart[line.code].leaf)
                problems << VoucherProblem{
                    name,
                    where +
                        QStringLiteral("的科目“%1 %2”不是末级科目").arg(line.code, chart[line.code].name)};
            // Checked apart from the subject: a line with both amounts zero, or both non-zero,
            // gets this problem.
            if (line.debit.isZero() == line.credit.isZero())
                problems << VoucherProblem{name, where + QStringLiteral("须有借方或贷方金额之一")};
        }
        // Balance is checked even when lines had problems.
        if (v.debitTotal() != v.creditTotal())
            problems << VoucherProblem{
                name, QStringLiteral("借贷不平衡：借方 %1，贷方 %2")
                          .arg(v.debitTotal().toDisplayString(), v.creditTotal().toDisplayString())};
    }
    return problems;
}
