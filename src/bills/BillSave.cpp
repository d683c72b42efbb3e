/*
 * Checks a receipt or payment from its entry form, writes it into the bill list, and moves a
 * deleted bill into the bin. A save first runs the kind's form checks outside any transaction. It
 * then opens a transaction, takes the shared books lock, refuses a revision of a stored bill that
 * ClosedMonth, HandedOverBill or MatchedBill objects to, and repeats the form checks against the
 * open period. An optional settlement link is checked before the write and told after it. A new
 * bill draws its number by peek, refusal and take within that same transaction, so any refusal
 * returns before the commit.
 */
#include "bills/BillSave.h"

#include "audit/AuditedWrite.h"
#include "bills/BillBin.h"
#include "bills/BillKindRules.h"
#include "bills/BillNumbering.h"
#include "bills/BillSubject.h"
#include "bills/ClosedMonth.h"
#include "bills/HandedOverBill.h"
#include "bills/MatchedBill.h"
#include "bills/Settlement.h"
#include "bills/SettlementLink.h"
#include "books/LedgerTexts.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Money.h"
#include "data/RevisionGuard.h"
#include "data/Transaction.h"

#include <functional>

namespace {
Refusal refuse(BillKind kind, const QString& message, const QString& stem) {
    // The box is the kind's prefix followed by the stem, so with the prefix c the amount box is
    // camou.
    return Refusal{message, BillSave::boxName(kind, stem)};
}

Verdict checkAmount(const BillKindDescription& d, const QString& text) {
    const QString amount = QStringLiteral("amou");
    // A blank amount gets the same message as a zero one, so the user sees one complaint for both.
    if (text.trimmed().isEmpty())
        return refuse(d.kind, d.zeroAmountMessage, amount);
    if (const QString why = Money::parseRefusal(text); !why.isEmpty())
        return refuse(d.kind, QStringLiteral("系统提示：金额“%1”不对：%2").arg(text, why), amount);
    // parse is dereferenced only after parseRefusal found nothing to object to.
    if (Money::parse(text)->isZero())
        return refuse(d.kind, d.zeroAmountMessage, amount);
    return std::nullopt;
}

Verdict runCheck(const BillKindDescription& d, BillCheck check, const BillForm& form,
                 const QDate& periodStart) {
    switch (check) {
    case BillCheck::DateGiven:
        if (!form.date.isValid())
            return refuse(d.kind, d.emptyDateMessage, QStringLiteral("date"));
        break;
    case BillCheck::DateInPeriod:
        // Compares against the start passed in. save calls this again with the open period's
        // start, read under the lock.
        if (form.date < periodStart)
            return refuse(d.kind, d.earlyDateMessage, QStringLiteral("date"));
        break;
    case BillCheck::DescriptionGiven:
        if (form.description.isEmpty())
            return refuse(d.kind, QStringLiteral("系统提示：摘要不能为空！"), QStringLiteral("desc"));
        break;
    case BillCheck::AmountValid:
        return checkAmount(d, form.amount);
    }
    return std::nullopt;
}

// The stored bill under the list's cursor must not lie in a closed month; without a current row
// the write itself refuses.
Verdict refuseChangeOfCurrent(Database& db, const Dataset& bills, const QDate& periodStart,
                              ClosedMonth::Change change) {
    const int row = bills.currentRow();
    if (row < 0)
        return std::nullopt;
    if (Verdict v = ClosedMonth::refuseChange(db, bills.rowKey(row), periodStart, change))
        return v;
    // The HandedOverBill check runs only when the month check passed; the first refusal is
    // returned.
    return HandedOverBill::refuseChange(db, bills.rowKey(row), change);
}

// Writes the list's current row through `write`; a bill another seat changed or deleted since the
// list showed it is refused, and the caller's transaction takes back what it wrote before.
Verdict writeShownBill(const std::function<void()>& write) {
    try {
        write();
    } catch (const RowChangedElsewhere&) {
        return Refusal{QStringLiteral("系统提示：这张单据已被其他人修改，请重新查询后再修改！"), {}};
    } catch (const RowDeletedElsewhere&) {
        return Refusal{QStringLiteral("系统提示：这张单据已被其他人删除，请重新查询！"), {}};
    }
    return std::nullopt;
}

// Builds the column values for the write. A revision writes only the editable fields, so the
// account, number and type stored when the bill was added stay as they were. The bank details go
// in only for the kind that names its payee's bank. The settlement number and subject are stored
// trimmed.
QVariantMap rowOf(BillKind kind, EntryMode mode, const BillForm& form, const QString& number) {
    QVariantMap row{{QStringLiteral("Fvouc"), form.voucher},
                    {QStringLiteral("Fdesc"), form.description},
                    {QStringLiteral("Fdate"), form.date},
                    {Bills::amountField(kind), QVariant::fromValue(*Money::parse(form.amount))},
                    {QStringLiteral("Fname"), form.payee},
                    {QStringLiteral("Fsettle"), form.settlement},
                    {QStringLiteral("Fsettleno"), form.settlementNumber.trimmed()},
                    {QStringLiteral("Fsubject"), form.subject.trimmed()}};
    if (BillKindRules::of(kind).payeeBankDetails) {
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
    return BillKindRules::of(kind).boxPrefix + stem;
}

Verdict BillSave::check(BillKind kind, const BillForm& form, const QDate& periodStart) {
    const BillKindDescription& d = BillKindRules::of(kind);
    // The kind's checks run in its own order, and the first failure is returned. The
    // opening-balance description and the settlement are checked after them for both kinds.
    for (const BillCheck check : d.checks)
        if (Verdict v = runCheck(d, check, form, periodStart))
            return v;
    if (form.description == LedgerTexts::Opening)
        return refuse(kind, QStringLiteral("系统提示：摘要不能为期初余额！"), QStringLiteral("desc"));
    if (!Settlement::isKnown(form.settlement))
        return refuse(kind, QStringLiteral("系统提示：结算方式“%1”不对！").arg(form.settlement),
                      QStringLiteral("settle"));
    return std::nullopt;
}

Verdict BillSave::save(Database& db, Dataset& bills, BillKind kind, EntryMode mode, const BillForm& form,
                       const QDate& periodStart) {
    // The form is checked before the transaction opens, so a plain input error takes no lock.
    if (Verdict v = check(kind, form, periodStart))
        return v;
    Transaction tx(db);
    // No closing, reversal or start of the books runs between the period's check and the commit.
    db.lock(SeatLock::BooksShared);
    // A revision is refused first when the shown bill's month or hand-over forbids the change, or
    // when MatchedBill refuses the new date and amount.
    if (mode == EntryMode::Revise) {
        if (Verdict v = refuseChangeOfCurrent(db, bills, periodStart, ClosedMonth::Change::Revise))
            return v;
        if (const int row = bills.currentRow(); row >= 0)
            if (Verdict v = MatchedBill::refuseRevision(db, bills.rowKey(row), kind, form.date,
                                                        Money::parse(form.amount)->cents()))
                return v;
    }
    // Another program may have closed the month since sign-in; only the date can fail here.
    if (Verdict v = check(kind, form, ClosedMonth::openFrom(db, periodStart)))
        return v;
    // The subject is checked with the transaction open and the books locked.
    if (Verdict v = BillSubject::check(db, form.subject, boxName(kind, QStringLiteral("subject"))))
        return v;
    SettlementLink* link = SettlementLink::installed();
    if (mode == EntryMode::Revise) {
        const int row = bills.currentRow();
        // A new bill is also checked with key 0, below.
        const qint64 key = row >= 0 ? bills.rowKey(row) : 0;
        if (link)
            if (Verdict v = link->check(db, kind, form, key))
                return v;
        if (Verdict v = writeShownBill([&] { AuditedWrite::edit(bills, row, rowOf(kind, mode, form, {})); }))
            return v;
        // A revision keeps its number, so the link gets the one the row already holds.
        if (link)
            link->saved(db, kind, form, key, bills.currentValue(QStringLiteral("Fnumb")).toString());
        tx.commit();
        return std::nullopt;
    }
    if (link)
        if (Verdict v = link->check(db, kind, form, 0))
            return v;
    // The number is drawn only after every other refusal, and taken before the append within the
    // same transaction, so a refused save leaves the counter as it was.
    const BillNumbering::NextNumber next = BillNumbering::peek(db, kind);
    if (const QString why = BillNumbering::refusal(next); !why.isEmpty())
        return Refusal{why, {}};
    BillNumbering::take(db, kind, next);
    // append returns the new row's key, which the link needs to tie the settlement to this bill.
    const qint64 key = AuditedWrite::append(bills, rowOf(kind, mode, form, next.number));
    if (link)
        link->saved(db, kind, form, key, next.number);
    tx.commit();
    return std::nullopt;
}

Verdict BillSave::remove(Database& db, Dataset& bills, const QDate& periodStart, const BillDeletion& deletion,
                         bool settlementVoided) {
    // Deleting takes the same shared lock as saving, and checks the stored bill's month and
    // hand-over before anything is moved.
    Transaction tx(db);
    db.lock(SeatLock::BooksShared);
    if (Verdict v = refuseChangeOfCurrent(db, bills, periodStart, ClosedMonth::Change::Delete))
        return v;
    if (const int row = bills.currentRow(); row >= 0) {
        if (Verdict v = MatchedBill::refuseDeletion(db, bills.rowKey(row)))
            return v;
        // The link is told first and the bill is copied into the bin next, both while the row
        // still exists; the row itself is removed after them. Without a current row nothing is
        // binned and the link is not told.
        if (SettlementLink* link = SettlementLink::installed())
            link->removed(db, bills.rowKey(row), settlementVoided);
        BillBin::moveIn(db, bills.rowKey(row), deletion);
    }
    if (Verdict v = writeShownBill([&] { AuditedWrite::remove(bills, bills.currentRow()); }))
        return v;
    tx.commit();
    return std::nullopt;
}
