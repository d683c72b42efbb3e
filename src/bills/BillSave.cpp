#include "bills/BillSave.h"

#include "bills/BillNumbering.h"
#include "bills/ClosedMonth.h"
#include "books/LedgerTexts.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Money.h"
#include "data/Transaction.h"

namespace {
Refusal refuse(BillKind kind, const QString& message, const QString& stem) {
    return Refusal{message, BillSave::boxName(kind, stem)};
}

Verdict checkAmount(BillKind kind, const QString& text) {
    const QString zero = kind == BillKind::Receipt ? QStringLiteral("系统提示：金额不能为零！")
                                                   : QStringLiteral("系统提示：付款金额不能为零！");
    if (text.trimmed().isEmpty())
        return refuse(kind, zero, QStringLiteral("amou"));
    if (const QString why = Money::parseRefusal(text); !why.isEmpty())
        return refuse(kind, QStringLiteral("系统提示：金额“%1”不对：%2").arg(text, why),
                      QStringLiteral("amou"));
    if (Money::parse(text)->isZero())
        return refuse(kind, zero, QStringLiteral("amou"));
    return std::nullopt;
}

// The stored bill under the list's cursor must not lie in a closed month; without a current row
// the write itself refuses.
Verdict refuseChangeOfCurrent(Database& db, const Dataset& bills, const QDate& periodStart,
                              ClosedMonth::Change change) {
    const int row = bills.currentRow();
    return row < 0 ? std::nullopt : ClosedMonth::refuseChange(db, bills.rowKey(row), periodStart, change);
}

QVariantMap rowOf(BillKind kind, EntryMode mode, const BillForm& form, const QString& number) {
    QVariantMap row{{QStringLiteral("Fvouc"), form.voucher},
                    {QStringLiteral("Fdesc"), form.description},
                    {QStringLiteral("Fdate"), form.date},
                    {Bills::amountField(kind), QVariant::fromValue(*Money::parse(form.amount))},
                    {QStringLiteral("Fname"), form.payee}};
    if (kind == BillKind::Payment) {
        row.insert(QStringLiteral("Fshoname"), form.payeeShortName);
        row.insert(QStringLiteral("Fprov"), form.province);
        row.insert(QStringLiteral("Fcity"), form.city);
        row.insert(QStringLiteral("Fbank"), form.bank);
        row.insert(QStringLiteral("Facco"), form.bankAccount);
    }
    if (mode == EntryMode::Add) {
        row.insert(QStringLiteral("Faccnumb"), form.accountNumber);
        row.insert(QStringLiteral("Faccname"), form.accountName);
        row.insert(QStringLiteral("Fnumb"), number);
        row.insert(QStringLiteral("Ftype"), Bills::typeText(kind));
    }
    return row;
}
} // namespace

QString BillSave::boxName(BillKind kind, const QString& stem) {
    return (kind == BillKind::Receipt ? QStringLiteral("c") : QStringLiteral("p")) + stem;
}

Verdict BillSave::check(BillKind kind, const BillForm& form, const QDate& periodStart) {
    const QString date = QStringLiteral("date");
    const QString desc = QStringLiteral("desc");
    if (kind == BillKind::Receipt) {
        if (!form.date.isValid())
            return refuse(kind, QStringLiteral("系统提示：日期不能为空！"), date);
        if (form.date < periodStart)
            return refuse(kind, QStringLiteral("系统提示：收款日期不能小于期间！"), date);
        if (Verdict v = checkAmount(kind, form.amount))
            return v;
    } else {
        if (!form.date.isValid())
            return refuse(kind, QStringLiteral("系统提示：付款日期不能为空！"), date);
        if (form.description.isEmpty())
            return refuse(kind, QStringLiteral("系统提示：摘要不能为空！"), desc);
        if (Verdict v = checkAmount(kind, form.amount))
            return v;
        if (form.date < periodStart)
            return refuse(kind, QStringLiteral("系统提示：付款日期不能小于期间！"), date);
    }
    if (form.description == LedgerTexts::Opening)
        return refuse(kind, QStringLiteral("系统提示：摘要不能为期初余额！"), desc);
    return std::nullopt;
}

Verdict BillSave::save(Database& db, Dataset& bills, BillKind kind, EntryMode mode, const BillForm& form,
                       const QDate& periodStart) {
    if (Verdict v = check(kind, form, periodStart))
        return v;
    Transaction tx(db);
    if (mode == EntryMode::Revise) {
        if (Verdict v = refuseChangeOfCurrent(db, bills, periodStart, ClosedMonth::Change::Revise))
            return v;
    }
    // Another program may have closed the month since sign-in; only the date can fail here.
    if (Verdict v = check(kind, form, ClosedMonth::openFrom(db, periodStart)))
        return v;
    if (mode == EntryMode::Revise) {
        bills.edit(bills.currentRow(), rowOf(kind, mode, form, {}));
        tx.commit();
        return std::nullopt;
    }
    const BillNumbering::NextNumber next = BillNumbering::peek(db, kind);
    if (const QString why = BillNumbering::refusal(next); !why.isEmpty())
        return Refusal{why, {}};
    BillNumbering::take(db, kind, next);
    bills.append(rowOf(kind, mode, form, next.number));
    tx.commit();
    return std::nullopt;
}

Verdict BillSave::remove(Database& db, Dataset& bills, const QDate& periodStart) {
    Transaction tx(db);
    if (Verdict v = refuseChangeOfCurrent(db, bills, periodStart, ClosedMonth::Change::Delete))
        return v;
    bills.remove(bills.currentRow());
    tx.commit();
    return std::nullopt;
}
