/*
 * Reads cheques of the register and moves them between states. find and findSerial read a cheque
 * with its latest step day; check validates a step against the cheque's state, that day and the
 * step's boxes without writing; apply and the payment helpers then call writeState, which updates
 * the row only if it is still in the state it was read in and appends a step record. apply runs
 * its own transaction; issueForBill, putBack and voidCheque write within the caller's.
 */
#include "cheques/ChequeRegister.h"

#include "cheques/StoredText.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"

namespace {
// An empty box means the refusal focuses no box.
Refusal refuse(const QString& message, const char* box = "") {
    return Refusal{message, QString::fromLatin1(box)};
}

// The columns every reading of a cheque takes, in the order of chequeOf.
const QString ChequeColumns =
    QStringLiteral("c.Fid, c.Faccnumb, c.Fkind, c.Fserial, c.Fstate, c.Flimit, coalesce(c.Fbillkey, 0), "
                   "coalesce((SELECT max(s.Fdate) FROM Tchequestep s WHERE s.Fcheque = c.Fid), b.Fdate) "
                   "FROM Tcheque c JOIN Tchequebook b ON b.Fid = c.Fbook");

// A state text that does not parse reads as blank, a NULL limit as no limit, a NULL bill key as 0,
// and lastStep is the newest step's day or else the book's purchase day.
Cheque chequeOf(const Statement& st) {
    Cheque c;
    c.id = st.integer(0);
    c.account = st.text(1);
    c.kind = st.text(2);
    c.serial = st.text(3);
    c.state = ChequeStates::fromText(st.text(4)).value_or(ChequeState::Blank);
    if (!st.isNull(5))
        c.limit = Money::fromCents(st.integer(5));
    c.billKey = st.integer(6);
    c.lastStep = QDate::fromString(st.text(7), Qt::ISODate);
    return c;
}

std::optional<Cheque> readOne(Statement& st) {
    if (!st.step())
        return std::nullopt;
    return chequeOf(st);
}

// The verb of a step for the refusal of a state that does not allow it.
QString verbOf(ChequeState to) {
    // Blank, and any value outside the enum, falls to the verb for returning to blank.
    switch (to) {
    case ChequeState::Claimed:
        return QStringLiteral("领用");
    case ChequeState::Issued:
        return QStringLiteral("签发");
    case ChequeState::Settled:
        return QStringLiteral("报销");
    case ChequeState::Voided:
        return QStringLiteral("作废");
    case ChequeState::Lost:
        return QStringLiteral("挂失");
    case ChequeState::Blank:
        break;
    }
    return QStringLiteral("退回空白");
}

// Refusals in order: empty, unparseable with Money's own reason, zero or negative, then above the
// claim's limit; with a limit of 500.00 an amount of 600 is refused and 500 passes.
Verdict checkAmount(const Cheque& cheque, const QString& text) {
    if (text.trimmed().isEmpty())
        return refuse(QStringLiteral("系统提示：金额不能为空！"), "stepamount");
    if (const QString why = Money::parseRefusal(text); !why.isEmpty())
        return refuse(QStringLiteral("系统提示：金额“%1”不对：%2").arg(text, why), "stepamount");
    const Money amount = *Money::parse(text);
    if (amount.isZero() || amount.isNegative())
        return refuse(QStringLiteral("系统提示：金额必须大于零！"), "stepamount");
    if (cheque.limit && amount > *cheque.limit)
        return refuse(
            QStringLiteral("系统提示：金额超过了领用时的限额%1！").arg(cheque.limit->toDisplayString()),
            "stepamount");
    return std::nullopt;
}

// An empty limit is allowed and means none; zero passes too and limitOrNull stores it as no limit;
// only unparseable or negative text is refused.
Verdict checkLimit(const QString& text) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (const QString why = Money::parseRefusal(text); !why.isEmpty())
        return refuse(QStringLiteral("系统提示：限额“%1”不对：%2").arg(text, why), "steplimit");
    if (Money::parse(text)->isNegative())
        return refuse(QStringLiteral("系统提示：限额不能为负数！"), "steplimit");
    return std::nullopt;
}

// Blank text stores NULL; other text is stored as the parsed Money.
QVariant moneyOrNull(const QString& text) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant::fromValue(*Money::parse(text));
}

// A claim without a limit: the box left empty, or at its 0.00.
QVariant limitOrNull(const QString& text) {
    const QVariant limit = moneyOrNull(text);
    return limit.isValid() && limit.value<Money>().isZero() ? QVariant() : limit;
}

// One history row per step; its date feeds the lastStep of later reads.
void recordStep(Database& db, qint64 chequeId, ChequeState from, ChequeState to, const QDate& date,
                const QString& user) {
    db.prepare(QStringLiteral(
                   "INSERT INTO Tchequestep (Fcheque, Ffrom, Fto, Fdate, Fuser) VALUES (?, ?, ?, ?, ?)"))
        .bindAll({chequeId, ChequeStates::text(from), ChequeStates::text(to), date, storedText(user)})
        .run();
}

// Writes the columns of the cheque's new state, and the state with its user.
void writeState(Database& db, const Cheque& cheque, ChequeState to, const QString& columns,
                const QVariantList& values, const QDate& date, const QString& user) {
    // Placeholders run Fstate, Fuser, the caller's columns, then Fid and the old state, the same
    // order in which all is built below.
    QString sql = QStringLiteral("UPDATE Tcheque SET Fstate = ?, Fuser = ?");
    if (!columns.isEmpty())
        sql += QStringLiteral(", ") + columns;
    // Only from the state the step was checked against: another seat may have issued, voided or
    // settled the cheque since it was read.
    sql += QStringLiteral(" WHERE Fid = ? AND Fstate = ?");
    QVariantList all{ChequeStates::text(to), storedText(user)};
    all << values << cheque.id << ChequeStates::text(cheque.state);
    db.prepare(sql).bindAll(all).run();
    // No row matched, so the state changed since the read; the error is thrown before any step is
    // recorded.
    if (db.changes() == 0)
        throw DbError(
            QStringLiteral("系统提示：支票%1刚被其他人改动过，请重新查询后再操作！").arg(cheque.serial));
    recordStep(db, cheque.id, cheque.state, to, date, user);
}
} // namespace

std::optional<Cheque> ChequeRegister::find(Database& db, qint64 chequeId) {
    Statement st = db.prepare(QStringLiteral("SELECT %1 WHERE c.Fid = ?").arg(ChequeColumns));
    st.bind(1, chequeId);
    return readOne(st);
}

std::optional<Cheque> ChequeRegister::findSerial(Database& db, const QString& account,
                                                 const QString& serial) {
    Statement st =
        db.prepare(QStringLiteral("SELECT %1 WHERE c.Faccnumb = ? AND c.Fserial = ?").arg(ChequeColumns));
    st.bindAll({account, serial});
    return readOne(st);
}

// Whether a move is allowed is decided by ChequeStates::allowed; the refusal names the serial, its
// current state and the step's verb, with no box to focus.
Verdict ChequeRegister::refuseState(const QString& serial, ChequeState from, ChequeState to) {
    if (ChequeStates::allowed(from, to))
        return std::nullopt;
    return refuse(
        QStringLiteral("系统提示：支票%1%2，不能%3！").arg(serial, ChequeStates::text(from), verbOf(to)));
}

Verdict ChequeRegister::check(const Cheque& cheque, const ChequeStep& step) {
    // State first, then the date, then the target's own boxes; the first failure is returned.
    if (Verdict v = refuseState(cheque.serial, cheque.state, step.to))
        return v;
    if (!step.date.isValid())
        return refuse(QStringLiteral("系统提示：日期不能为空！"), "stepdate");
    // A day before the last step, or before the book's purchase when no step was taken, is
    // refused; the same day passes.
    if (cheque.lastStep.isValid() && step.date < cheque.lastStep)
        return refuse(QStringLiteral("系统提示：日期不能早于这张支票上一步的日期%1！")
                          .arg(cheque.lastStep.toString(Qt::ISODate)),
                      "stepdate");
    switch (step.to) {
    case ChequeState::Claimed:
        if (step.claimer.trimmed().isEmpty())
            return refuse(QStringLiteral("系统提示：领用人不能为空！"), "stepclaimer");
        return checkLimit(step.limit);
    case ChequeState::Issued:
        if (step.payee.trimmed().isEmpty())
            return refuse(QStringLiteral("系统提示：收款单位不能为空！"), "steppayee");
        // An issue needs a payee and a positive amount no greater than any claim limit.
        return checkAmount(cheque, step.amount);
    case ChequeState::Voided:
        if (step.note.trimmed().isEmpty())
            return refuse(QStringLiteral("系统提示：作废原因不能为空！"), "stepnote");
        break;
    case ChequeState::Settled:
    case ChequeState::Lost:
    case ChequeState::Blank:
        break;
    }
    return std::nullopt;
}

Verdict ChequeRegister::apply(Database& db, qint64 chequeId, const ChequeStep& step, const QString& user) {
    // The cheque is read again inside the transaction, so the check and the write see the same
    // state.
    Transaction tx(db);
    const std::optional<Cheque> cheque = find(db, chequeId);
    if (!cheque)
        return refuse(QStringLiteral("系统提示：这张支票已不在登记簿中！"));
    if (Verdict v = check(*cheque, step))
        return v;
    switch (step.to) {
    case ChequeState::Claimed:
        writeState(db, *cheque, step.to,
                   QStringLiteral("Fclaimdate = ?, Fclaimer = ?, Fdept = ?, Fpurpose = ?, Flimit = ?"),
                   {step.date, storedText(step.claimer), storedText(step.department),
                    storedText(step.purpose), limitOrNull(step.limit)},
                   step.date, user);
        break;
    case ChequeState::Issued:
        // A cheque issued from the dialog carries no payment: key 0 writes a NULL bill key.
        issueForBill(db, *cheque, step, 0, {}, user);
        break;
    case ChequeState::Settled:
        writeState(db, *cheque, step.to, QStringLiteral("Fdonedate = ?, Fstub = ?"),
                   {step.date, storedText(step.note)}, step.date, user);
        break;
    case ChequeState::Voided:
    case ChequeState::Lost:
        // Voided and lost share the void date and note columns; the state alone tells them apart.
        writeState(db, *cheque, step.to, QStringLiteral("Fvoiddate = ?, Fvoidnote = ?"),
                   {step.date, storedText(step.note)}, step.date, user);
        break;
    case ChequeState::Blank:
        break;
    }
    tx.commit();
    return std::nullopt;
}

void ChequeRegister::issueForBill(Database& db, const Cheque& cheque, const ChequeStep& step, qint64 billKey,
                                  const QString& billNumber, const QString& user) {
    // The step's day serves as both the issue date and the step record's date; key 0 stores NULL.
    writeState(db, cheque, ChequeState::Issued,
               QStringLiteral("Fissuedate = ?, Fpayee = ?, Famount = ?, Fbillkey = ?, Fbillnumb = ?"),
               {step.date, storedText(step.payee), moneyOrNull(step.amount),
                billKey ? QVariant(billKey) : QVariant(), storedText(billNumber)},
               step.date, user);
}

void ChequeRegister::putBack(Database& db, const Cheque& cheque, const QDate& date, const QString& user) {
    // Back to claimed when the cheque has a claim date, else to blank; the claim's date, claimer
    // and limit stay.
    Statement claimed =
        db.prepare(QStringLiteral("SELECT Fclaimdate IS NOT NULL FROM Tcheque WHERE Fid = ?"));
    claimed.bind(1, cheque.id);
    const ChequeState back = claimed.step() && claimed.integer(0) ? ChequeState::Claimed : ChequeState::Blank;
    claimed.reset();
    writeState(
        db, cheque, back,
        QStringLiteral("Fissuedate = NULL, Fpayee = NULL, Famount = NULL, Fbillkey = NULL, Fbillnumb = NULL"),
        {}, date, user);
}

void ChequeRegister::voidCheque(Database& db, const Cheque& cheque, const QDate& date, const QString& reason,
                                const QString& user) {
    // Fbillnumb is left as it was, so a voided cheque still shows the payment it was written for,
    // while clearing the bill key frees that payment for another cheque.
    writeState(db, cheque, ChequeState::Voided,
               QStringLiteral("Fvoiddate = ?, Fvoidnote = ?, Fbillkey = NULL"), {date, storedText(reason)},
               date, user);
}
