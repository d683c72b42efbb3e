/*
 * Validates a cheque-book purchase form and records it. check() tests account, kind, date, serial
 * range, cost and overlap in that order and returns the first refusal, naming the form box to
 * focus. buy() repeats the check inside a transaction, inserts the book, then inserts one blank
 * cheque per serial from first to last under the book's new row id, and commits after the last
 * insert.
 */
#include "cheques/ChequeBooks.h"

#include "books/AccountType.h"
#include "cheques/ChequeSerial.h"
#include "cheques/ChequeState.h"
#include "cheques/StoredText.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/Statement.h"
#include "data/Transaction.h"

namespace {
// The box name travels with the message, so the caller can point at the offending field.
Refusal refuse(const QString& message, const char* box) {
    return Refusal{message, QString::fromLatin1(box)};
}

Verdict checkAccount(Database& db, const QString& account) {
    if (account.trimmed().isEmpty())
        return refuse(QStringLiteral("系统提示：请选择购置支票的银行账户！"), "bookaccount");
    Statement st = db.prepare(QStringLiteral("SELECT Ftype FROM Taccount WHERE Fnumb = ?"));
    st.bind(1, account);
    if (!st.step())
        return refuse(QStringLiteral("系统提示：账户“%1”不存在！").arg(account), "bookaccount");
    // The account's Ftype is compared as text with AccountType::BankDeposit.
    if (st.text(0) != AccountType::BankDeposit)
        return refuse(QStringLiteral("系统提示：账户“%1”不是银行存款账户，不能购置支票！").arg(account),
                      "bookaccount");
    return std::nullopt;
}

Verdict checkRange(const ChequeBookForm& form) {
    const std::optional<qint64> first = ChequeSerial::number(form.first);
    if (!first)
        return refuse(QStringLiteral("系统提示：起始号码必须是8位数字！"), "bookfirst");
    const std::optional<qint64> last = ChequeSerial::number(form.last);
    if (!last)
        return refuse(QStringLiteral("系统提示：终止号码必须是8位数字！"), "booklast");
    // For example, 00000001 to 00000025 gives 25 and makes a book, while 00000001 to 00000024
    // gives 24 and is refused. A last serial below the first gives zero or less and is refused
    // too.
    const qint64 count = *last - *first + 1;
    if (!ChequeBooks::isBookSize(count))
        return refuse(
            QStringLiteral("系统提示：一本支票为25张或50张，号码%1至%2不是一本！").arg(form.first, form.last),
            "booklast");
    return std::nullopt;
}

Verdict checkCost(const QString& cost) {
    // A blank cost is accepted; buy() then stores Fcost as null.
    if (cost.trimmed().isEmpty())
        return std::nullopt;
    if (const QString why = Money::parseRefusal(cost); !why.isEmpty())
        return refuse(QStringLiteral("系统提示：工本费“%1”不对：%2").arg(cost, why), "bookcost");
    if (Money::parse(cost)->isNegative())
        return refuse(QStringLiteral("系统提示：工本费不能为负数！"), "bookcost");
    return std::nullopt;
}

// Serials are compared as text: all are eight digits, so text order is number order.
Verdict checkOverlap(Database& db, const ChequeBookForm& form) {
    // Two ranges overlap when each starts no later than the other ends. Binding last before first
    // tests Ffirst ≤ form.last and Flast ≥ form.first; for example, a stored 00000010–00000034
    // overlaps a new 00000030–00000054.
    Statement st =
        db.prepare(QStringLiteral("SELECT Ffirst, Flast, Fkind FROM Tchequebook WHERE Faccnumb = ? "
                                  "AND Ffirst <= ? AND Flast >= ? ORDER BY Ffirst LIMIT 1"));
    st.bindAll({form.account, form.last, form.first});
    if (!st.step())
        return std::nullopt;
    // Only the overlapping book with the lowest first serial is named.
    return refuse(QStringLiteral("系统提示：账户%1已购置%2 %3至%4，与这本的号码重叠！")
                      .arg(form.account, st.text(2), st.text(0), st.text(1)),
                  "bookfirst");
}
} // namespace

const QStringList& ChequeBooks::kinds() {
    static const QStringList k{QStringLiteral("转账支票"), QStringLiteral("现金支票")};
    return k;
}

bool ChequeBooks::isBookSize(qint64 count) {
    return count == 25 || count == 50;
}

Verdict ChequeBooks::check(Database& db, const ChequeBookForm& form) {
    if (Verdict v = checkAccount(db, form.account))
        return v;
    // The kind must match one of the listed texts exactly.
    if (!kinds().contains(form.kind))
        return refuse(QStringLiteral("系统提示：支票类型只能是转账支票或现金支票！"), "bookkind");
    if (!form.date.isValid())
        return refuse(QStringLiteral("系统提示：购置日期不能为空！"), "bookdate");
    if (Verdict v = checkRange(form))
        return v;
    if (Verdict v = checkCost(form.cost))
        return v;
    return checkOverlap(db, form);
}

Verdict ChequeBooks::buy(Database& db, const ChequeBookForm& form, const QString& user) {
    Transaction tx(db);
    // Checked inside the transaction: another seat may have bought an overlapping book meanwhile.
    if (Verdict v = check(db, form))
        return v;
    // Dereferenced below only when the cost text is not blank, the case check() has already
    // validated.
    const std::optional<Money> cost = Money::parse(form.cost);
    db.prepare(QStringLiteral("INSERT INTO Tchequebook (Faccnumb, Fkind, Fdate, Ffirst, Flast, Fcost, Fuser) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"))
        .bindAll({form.account, form.kind, form.date, form.first, form.last,
                  form.cost.trimmed().isEmpty() ? QVariant() : QVariant::fromValue(*cost), storedText(user)})
        .run();
    // The new book's row id links every cheque to it, so it is read immediately after the book's
    // insert.
    const qint64 book = db.lastInsertRowId();
    Statement cheque = db.prepare(QStringLiteral(
        "INSERT INTO Tcheque (Fbook, Faccnumb, Fkind, Fserial, Fstate, Fuser) VALUES (?, ?, ?, ?, ?, ?)"));
    const QString blank = ChequeStates::text(ChequeState::Blank);
    // Serials run from first to last inclusive and are written back through ChequeSerial::text;
    // for example, 00000001–00000025 inserts 25 cheques.
    for (qint64 n = *ChequeSerial::number(form.first); n <= *ChequeSerial::number(form.last); ++n) {
        cheque.bindAll({book, form.account, form.kind, ChequeSerial::text(n), blank, storedText(user)});
        cheque.run();
        // Resetting lets the same prepared statement run again with the next serial's values.
        cheque.reset();
    }
    tx.commit();
    return std::nullopt;
}
