/*
 * Drafts, hands over, withdraws and marks taken a month's vouchers in the book. draft reads the
 * month's bills and the chart, numbers words from nextNumbers overridden by the request, and adds
 * VoucherChecks' problems. handOver drafts again inside its transaction, so the bills it marks are
 * the ones it read. It then inserts a Tvoucherbatch row, stamps the bills, records one audit row
 * and calls `write`, all before the commit. withdraw undoes a batch only while Ftaken is 0, and
 * markTaken sets it.
 */
#include "vouchers/VoucherHandOver.h"

#include "audit/AuditTrail.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "vouchers/MonthBills.h"
#include "vouchers/Subjects.h"
#include "vouchers/VoucherChecks.h"

#include <QRegularExpression>

namespace {
// Code to name, for the lines' 科目名称.
QHash<QString, QString> namesOf(const QHash<QString, Subject>& chart) {
    QHash<QString, QString> names;
    for (const Subject& s : chart)
        names.insert(s.code, s.name);
    return names;
}

// The hand-over's state: nothing when it is not there, else whether the accountant took it.
std::optional<bool> takenState(Database& db, qint64 batch) {
    Statement st = db.prepare(QStringLiteral("SELECT Ftaken FROM Tvoucherbatch WHERE Fid = ?"));
    st.bind(1, batch);
    if (!st.step())
        return std::nullopt;
    return st.integer(0) != 0;
}

Verdict missing(qint64 batch) {
    return Refusal{QStringLiteral("没有第 %1 次交接").arg(batch), {}};
}
} // namespace

QHash<QString, int> VoucherHandOver::nextNumbers(Database& db, int year, int month) {
    QHash<QString, int> next;
    Statement st = db.prepare(
        QStringLiteral("SELECT b.Fvouc FROM Trecpaybill b JOIN Tvoucherbatch h ON h.Fid = b.Fbatch "
                       "WHERE h.Fyea = ? AND h.Fmon = ?"));
    st.bindAll({qint64(year), qint64(month)});
    // Only references of one character, a hyphen and digits match, such as "付-3"; any other Fvouc
    // is skipped.
    static const QRegularExpression reference(QStringLiteral("^(.)-(\\d+)$"));
    while (st.step()) {
        const QRegularExpressionMatch m = reference.match(st.text(0));
        if (m.hasMatch())
            next[m.captured(1)] = qMax(next.value(m.captured(1), 1), m.captured(2).toInt() + 1);
    }
    return next;
}

VoucherDraft VoucherHandOver::draft(Database& db, const VoucherRequest& request) {
    const MonthBills bills = MonthBillsReading::read(db, request.year, request.month, request.accounts);
    const QHash<QString, Subject> chart = Subjects::chart(db);
    VoucherOptions options{request.grouping, request.words, nextNumbers(db, request.year, request.month)};
    // The request's first numbers replace the computed ones word by word; words it does not name
    // keep nextNumbers' values.
    for (auto it = request.firstNumbers.begin(); it != request.firstNumbers.end(); ++it)
        options.firstNumbers.insert(it.key(), it.value());
    VoucherDraft d =
        VoucherMaking::make(bills.toHandOver, bills.earlier, bills.ownSubjects, namesOf(chart), options);
    // The checks' problems are added after those VoucherMaking reports.
    d.problems << VoucherChecks::check(d.vouchers, chart);
    return d;
}

namespace {
// The number of bills stamped with the batch.
qint64 billsOf(Database& db, qint64 batch) {
    Statement st = db.prepare(QStringLiteral("SELECT count(*) FROM Trecpaybill WHERE Fbatch = ?"));
    st.bind(1, batch);
    st.step();
    return st.integer(0);
}
} // namespace

HandOverResult VoucherHandOver::handOver(Database& db, const VoucherRequest& request,
                                         const std::function<void(const VoucherDraft&)>& write) {
    // The transaction is opened before draft, so the reads and every write below are one unit.
    Transaction tx(db);
    HandOverResult result;
    result.draft = draft(db, request);
    // A refusal returns before any write and before the commit.
    if (!result.draft.problems.isEmpty()) {
        result.refusal =
            Refusal{QStringLiteral("有 %1 处问题需先处理，凭证未生成").arg(result.draft.problems.size()), {}};
        return result;
    }
    // A draft without problems is still refused when it names no bill.
    if (result.draft.billKeys().isEmpty()) {
        result.refusal =
            Refusal{QStringLiteral("%1年%2月没有待交接的单据").arg(request.year).arg(request.month), {}};
        return result;
    }
    Statement batch = db.prepare(QStringLiteral("INSERT INTO Tvoucherbatch (Fyea, Fmon, Fgrouping, Fwords, "
                                                "Fcount, Fuser, Ftime) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    batch.bindAll({qint64(request.year), qint64(request.month), VoucherTexts::groupingText(request.grouping),
                   VoucherTexts::wordsText(request.words), qint64(result.draft.vouchers.size()),
                   request.user.isEmpty() ? QVariant() : QVariant(request.user),
                   request.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    batch.run();
    result.batch = db.lastInsertRowId();
    Statement mark = db.prepare(QStringLiteral(
        "UPDATE Trecpaybill SET Fvoucprev = Fvouc, Fvouc = ?, Fbatch = ? WHERE Fkey = ? AND Fbatch IS NULL"));
    const auto markBill = [&](qint64 key, const QString& reference) {
        mark.bindAll({reference, result.batch, key});
        mark.run();
        mark.reset();
    };
    for (const Voucher& v : result.draft.vouchers)
        for (const qint64 key : v.billKeys)
            markBill(key, v.reference());
    // The bills of joinedEarlier are stamped with the reference the draft maps to each of them.
    for (auto it = result.draft.joinedEarlier.begin(); it != result.draft.joinedEarlier.end(); ++it)
        markBill(it.key(), it.value());
    // One row for the hand-over, not one per bill: the batch names its bills.
    AuditTrail::record(db, QStringLiteral("Tvoucherbatch"), QString::number(result.batch),
                       AuditActions::HandOver,
                       {{QStringLiteral("月份"), QString(),
                         QStringLiteral("%1-%2").arg(request.year).arg(request.month, 2, 10, QChar(u'0'))},
                        {QStringLiteral("凭证数"), QString(), QString::number(result.draft.vouchers.size())},
                        {QStringLiteral("单据数"), QString(), QString::number(billsOf(db, result.batch))}});
    // `write` runs inside the transaction; a throw from it skips the commit.
    if (write)
        write(result.draft);
    tx.commit();
    return result;
}

Verdict VoucherHandOver::withdraw(Database& db, qint64 batch) {
    Transaction tx(db);
    const std::optional<bool> taken = takenState(db, batch);
    if (!taken)
        return missing(batch);
    if (*taken)
        return Refusal{QStringLiteral("第 %1 次交接的凭证会计已接收，不能撤回").arg(batch), {}};
    // The count is recorded before the update clears Fbatch; after it, the count would be 0.
    AuditTrail::record(db, QStringLiteral("Tvoucherbatch"), QString::number(batch), AuditActions::Withdrawal,
                       {{QStringLiteral("单据数"), QString::number(billsOf(db, batch)), QString()}});
    // Gives each bill back its saved voucher and clears the saved value and the batch.
    db
        .prepare(QStringLiteral(
            "UPDATE Trecpaybill SET Fvouc = Fvoucprev, Fvoucprev = NULL, Fbatch = NULL WHERE Fbatch = ?"))
        .bind(1, batch)
        .run();
    // The batch row is deleted only after its bills are released.
    db.prepare(QStringLiteral("DELETE FROM Tvoucherbatch WHERE Fid = ?")).bind(1, batch).run();
    tx.commit();
    return std::nullopt;
}

Verdict VoucherHandOver::markTaken(Database& db, qint64 batch) {
    Transaction tx(db);
    // A batch already taken is set again and gets another audit row.
    if (!takenState(db, batch))
        return missing(batch);
    db.prepare(QStringLiteral("UPDATE Tvoucherbatch SET Ftaken = 1 WHERE Fid = ?")).bind(1, batch).run();
    AuditTrail::record(db, QStringLiteral("Tvoucherbatch"), QString::number(batch), AuditActions::Taken, {});
    tx.commit();
    return std::nullopt;
}
