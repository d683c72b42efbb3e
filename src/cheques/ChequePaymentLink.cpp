/*
 * Ties a payment bill's settlement number to a cheque of the register. check refuses a payment
 * that names no free cheque of its account and type; saved releases whatever cheque the bill held
 * before and issues the named one; removed and restored release or issue again on deletion and
 * restore; replaceSpoiled swaps an issued cheque for the next free one. A bill's cheque is always
 * found as the one whose Fbillkey holds the bill's key.
 */
#include "cheques/ChequePaymentLink.h"

#include "bills/BillKindRules.h"
#include "bills/BillSave.h"
#include "cheques/ChequeBooks.h"
#include "cheques/ChequeRegister.h"
#include "cheques/StoredText.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"

#include <algorithm>

namespace {
// Whether the payment's cheque goes through the register.
bool paysByCheque(Database& db, BillKind kind, const BillForm& form) {
    // All three must hold: a payment bill, a settlement that is one of the cheque types, and an
    // account with at least one cheque book.
    return kind == BillKind::Payment && ChequeBooks::kinds().contains(form.settlement) &&
           ChequePaymentLink::keepsRegister(db, form.accountNumber);
}

// The issue step a payment implies, checked by the register like a step from the dialog.
ChequeStep issueStep(const BillForm& form) {
    ChequeStep step;
    step.to = ChequeState::Issued;
    step.date = form.date;
    step.payee = form.payee;
    step.amount = form.amount;
    return step;
}

// The payment dialog's box for a box of the step dialog: the day, the payee or the amount.
QString paymentBoxOf(BillKind kind, const QString& stepBox) {
    // Register checks name step-dialog boxes: steppayee maps to the kind's payee box, stepamount
    // to the amount box, and any other focus to the date box.
    if (stepBox == QLatin1String("steppayee"))
        return BillKindRules::of(kind).payeeBox;
    return BillSave::boxName(kind, stepBox == QLatin1String("stepamount") ? QStringLiteral("amou")
                                                                          : QStringLiteral("date"));
}

// Key 0 is a bill not yet stored, so no cheque can hold it.
std::optional<Cheque> heldBy(Database& db, qint64 billKey) {
    if (billKey == 0)
        return std::nullopt;
    Statement st = db.prepare(QStringLiteral("SELECT Fid FROM Tcheque WHERE Fbillkey = ?"));
    st.bind(1, billKey);
    if (!st.step())
        return std::nullopt;
    return ChequeRegister::find(db, st.integer(0));
}
} // namespace

ChequePaymentLink::ChequePaymentLink(std::function<QString()> user, std::function<QDate()> today)
    : m_user(std::move(user))
    , m_today(std::move(today)) {}

bool ChequePaymentLink::keepsRegister(Database& db, const QString& account) {
    Statement st = db.prepare(QStringLiteral("SELECT 1 FROM Tchequebook WHERE Faccnumb = ? LIMIT 1"));
    st.bind(1, account);
    return st.step();
}

QString ChequePaymentLink::nextFree(Database& db, const QString& account, const QString& kind) {
    // Claimed and blank cheques qualify; ORDER BY Fstate = blank sorts claimed (false, 0) before
    // blank (true, 1), then by serial as text. With claimed 00000012 and blank 00000003 it returns
    // 00000012; empty when none is left.
    Statement st = db.prepare(
        QStringLiteral("SELECT Fserial FROM Tcheque WHERE Faccnumb = ? AND Fkind = ? AND Fstate IN (?, ?) "
                       "ORDER BY Fstate = ?, Fserial LIMIT 1"));
    st.bindAll({account, kind, ChequeStates::text(ChequeState::Claimed),
                ChequeStates::text(ChequeState::Blank), ChequeStates::text(ChequeState::Blank)});
    return st.step() ? st.text(0) : QString();
}

QString ChequePaymentLink::offer(Database& db, BillKind kind, const QString& account,
                                 const QString& settlement) {
    if (kind != BillKind::Payment || !ChequeBooks::kinds().contains(settlement))
        return {};
    return nextFree(db, account, settlement);
}

Verdict ChequePaymentLink::check(Database& db, BillKind kind, const BillForm& form, qint64 billKey) {
    if (!paysByCheque(db, kind, form))
        return std::nullopt;
    const QString box = BillSave::boxName(kind, QStringLiteral("settleno"));
    const QString serial = form.settlementNumber.trimmed();
    if (serial.isEmpty())
        return Refusal{QStringLiteral("系统提示：请填写支票号码！"), box};
    const std::optional<Cheque> cheque = ChequeRegister::findSerial(db, form.accountNumber, serial);
    if (!cheque)
        return Refusal{
            QStringLiteral("系统提示：支票号码%1不在账户%2购置的支票中！").arg(serial, form.accountNumber),
            box};
    if (cheque->kind != form.settlement)
        return Refusal{
            QStringLiteral("系统提示：支票%1是%2，不是%3！").arg(serial, cheque->kind, form.settlement), box};
    // Saving a payment again with its own issued cheque passes without the free-state and step
    // checks, since that cheque is no longer free.
    const bool heldByThisBill = billKey != 0 && cheque->billKey == billKey;
    if (heldByThisBill && cheque->state == ChequeState::Issued)
        return std::nullopt;
    if (!ChequeStates::isFree(cheque->state))
        return Refusal{
            QStringLiteral("系统提示：支票%1%2，不能再用！").arg(serial, ChequeStates::text(cheque->state)),
            box};
    // The register's issue checks (day, payee, amount within a claim limit), with their focus
    // moved to the payment's own boxes.
    if (Verdict v = ChequeRegister::check(*cheque, issueStep(form)))
        return Refusal{v->message, paymentBoxOf(kind, v->focus)};
    return std::nullopt;
}

void ChequePaymentLink::saved(Database& db, BillKind kind, const BillForm& form, qint64 billKey,
                              const QString& billNumber) {
    // held is what the bill had before this save; named is what the form asks for, looked up only
    // when the payment goes through the register.
    const std::optional<Cheque> held = heldBy(db, billKey);
    std::optional<Cheque> named;
    if (paysByCheque(db, kind, form))
        named = ChequeRegister::findSerial(db, form.accountNumber, form.settlementNumber.trimmed());
    // The old cheque is released before the new one is issued, so at most one cheque carries this
    // bill key when heldBy runs again.
    if (held && (!named || named->id != held->id))
        release(db, billKey, form.heldSettlementVoided,
                QStringLiteral("付款单%1改用其他结算").arg(billNumber));
    if (!named)
        return;
    // Updated in place: no step record is written and the state is left as it is.
    if (held && named->id == held->id) {
        // The same cheque: it follows the payment's day, payee and amount.
        db.prepare(QStringLiteral("UPDATE Tcheque SET Fissuedate = ?, Fpayee = ?, Famount = ? WHERE Fid = ?"))
            .bindAll({form.date, storedText(form.payee), QVariant::fromValue(*Money::parse(form.amount)),
                      named->id})
            .run();
        return;
    }
    ChequeRegister::issueForBill(db, *named, issueStep(form), billKey, billNumber, m_user());
}

bool ChequePaymentLink::holds(Database& db, qint64 billKey) {
    const std::optional<Cheque> held = heldBy(db, billKey);
    return held && held->state == ChequeState::Issued;
}

void ChequePaymentLink::removed(Database& db, qint64 billKey, bool voided) {
    release(db, billKey, voided, QStringLiteral("付款单删除"));
}

void ChequePaymentLink::release(Database& db, qint64 billKey, bool voided, const QString& reason) {
    const std::optional<Cheque> held = heldBy(db, billKey);
    if (!held)
        return;
    if (held->state != ChequeState::Issued) {
        // Voided or lost meanwhile: the cheque keeps its state, only the bill goes.
        db.prepare(QStringLiteral("UPDATE Tcheque SET Fbillkey = NULL WHERE Fid = ?"))
            .bind(1, held->id)
            .run();
        return;
    }
    // A step day never before the cheque's last step: if today is earlier than that day, the last
    // step's day is used.
    const QDate today = std::max(m_today(), held->lastStep);
    if (voided)
        ChequeRegister::voidCheque(db, *held, today, reason, m_user());
    else
        ChequeRegister::putBack(db, *held, today, m_user());
}

Verdict ChequePaymentLink::restored(Database& db, BillKind kind, const BillForm& form, qint64 billKey,
                                    const QString& billNumber) {
    if (!paysByCheque(db, kind, form))
        return std::nullopt;
    // The deletion put the cheque back today; the register records its issue again on the day of
    // the restore, so its steps keep their order, while the cheque keeps the payment's date.
    BillForm again = form;
    again.date = std::max(form.date, m_today());
    // Key 0 makes check treat the cheque as new, so it must still be free after the deletion put
    // it back.
    if (Verdict v = check(db, kind, again, 0))
        return v;
    saved(db, kind, again, billKey, billNumber);
    db.prepare(QStringLiteral("UPDATE Tcheque SET Fissuedate = ? WHERE Fbillkey = ?"))
        .bindAll({form.date, billKey})
        .run();
    return std::nullopt;
}

std::variant<QString, Refusal> ChequePaymentLink::replaceSpoiled(Database& db, qint64 billKey) {
    // The void, the new issue and the bill's new number are written in one transaction, and commit
    // is reached only after every check passed.
    Transaction tx(db);
    const std::optional<Cheque> held = heldBy(db, billKey);
    if (!held || held->state != ChequeState::Issued)
        return Refusal{QStringLiteral("系统提示：这张付款单没有登记簿中已签发的支票！"), {}};
    const QString next = nextFree(db, held->account, held->kind);
    if (next.isEmpty())
        return Refusal{
            QStringLiteral("系统提示：账户%1没有空白的%2了，请先购置支票！").arg(held->account, held->kind),
            {}};
    // The step is rebuilt from the stored bill: its date, payee name, amount in cents and number.
    Statement bill =
        db.prepare(QStringLiteral("SELECT Fdate, Fname, Fcred, Fnumb FROM Trecpaybill WHERE Fkey = ?"));
    bill.bind(1, billKey);
    if (!bill.step())
        return Refusal{QStringLiteral("系统提示：这张付款单已不在了！"), {}};
    ChequeStep step;
    step.to = ChequeState::Issued;
    step.date = QDate::fromString(bill.text(0), Qt::ISODate);
    step.payee = bill.text(1);
    // Cents are turned back into plain text so checkAmount can parse it like a typed amount.
    step.amount = Money::fromCents(bill.integer(2)).toPlainString();
    const QString billNumber = bill.text(3);
    bill.reset();
    const std::optional<Cheque> fresh = ChequeRegister::findSerial(db, held->account, next);
    if (Verdict v = ChequeRegister::check(*fresh, step))
        return *v;
    // Voiding first clears the old cheque's bill key, so afterwards only the fresh cheque holds
    // this bill.
    ChequeRegister::voidCheque(db, *held, std::max(m_today(), held->lastStep),
                               QStringLiteral("打印错误，付款单%1改用%2").arg(billNumber, next), m_user());
    ChequeRegister::issueForBill(db, *fresh, step, billKey, billNumber, m_user());
    db.prepare(QStringLiteral("UPDATE Trecpaybill SET Fsettleno = ? WHERE Fkey = ?"))
        .bindAll({next, billKey})
        .run();
    tx.commit();
    return next;
}
