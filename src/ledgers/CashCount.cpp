#include "ledgers/CashCount.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "ledgers/DailyReport.h"

Money CashCountLine::amount() const {
    return value.times(quantity);
}

Money CashCount::counted() const {
    Money total;
    for (const CashCountLine& line : lines)
        total += line.amount();
    return total;
}

Money CashCount::expected() const {
    return book + receivedUnrecorded - paidUnrecorded;
}

Money CashCount::difference() const {
    return counted() - expected();
}

QString CashCount::verdict() const {
    const Money d = difference();
    return d.isZero()       ? QStringLiteral("相符")
           : d.isNegative() ? QStringLiteral("盘亏")
                            : QStringLiteral("盘盈");
}

CashCount CashCounts::start(Database& db, const QString& accountNumber, QDate day, AccountingPeriod current) {
    CashCount count;
    count.day = day;
    count.accountNumber = accountNumber;
    Statement name = db.prepare(QStringLiteral("SELECT Fname FROM Taccount WHERE Fnumb = ?"));
    name.bindAll({accountNumber});
    if (name.step())
        count.accountName = name.text(0);
    Statement denominations =
        db.prepare(QStringLiteral("SELECT Fname, Fvalue FROM Tcashdenom ORDER BY Fkey"));
    while (denominations.step())
        count.lines << CashCountLine{denominations.text(0), Money::fromCents(denominations.integer(1)), 0};
    // The end of the day is the start of the next.
    count.book = DailyReport::balancesBefore(db, day.addDays(1), current).value(accountNumber);
    return count;
}

Verdict CashCounts::check(const CashCount& count) {
    for (const CashCountLine& line : count.lines)
        if (line.quantity < 0)
            return Refusal{QStringLiteral("系统提示：“%1”的数量不能为负数！").arg(line.name),
                           QStringLiteral("lines")};
    try {
        count.difference();
    } catch (const MoneyOverflow&) {
        return Refusal{QStringLiteral("系统提示：盘点金额超出范围，请检查数量！"), QStringLiteral("lines")};
    }
    if (!count.difference().isZero() && count.reason.trimmed().isEmpty())
        return Refusal{QStringLiteral("系统提示：盘点有差异，请填写差异原因！"), QStringLiteral("reason")};
    if (count.cashier.trimmed().isEmpty())
        return Refusal{QStringLiteral("系统提示：出纳不能为空！"), QStringLiteral("cashier")};
    return std::nullopt;
}

Verdict CashCounts::save(Database& db, CashCount& count) {
    if (Verdict refusal = check(count))
        return refusal;
    const auto orNull = [](const QString& text) {
        return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
    };
    Transaction tx(db);
    const QVariantList values{count.day,
                              count.accountNumber,
                              orNull(count.accountName),
                              QVariant::fromValue(count.book),
                              QVariant::fromValue(count.receivedUnrecorded),
                              QVariant::fromValue(count.paidUnrecorded),
                              QVariant::fromValue(count.counted()),
                              QVariant::fromValue(count.difference()),
                              orNull(count.reason),
                              orNull(count.cashier),
                              orNull(count.witness),
                              orNull(count.chief)};
    if (count.id == 0) {
        db.prepare(
              QStringLiteral("INSERT INTO Tcashcount (Fdate, Faccnumb, Faccname, Fbook, Frecnot, Fpaynot, "
                             "Fcount, Fdiff, Freason, Fcashier, Fwitness, Fchief) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))
            .bindAll(values)
            .run();
        count.id = db.lastInsertRowId();
    } else {
        db.prepare(
              QStringLiteral("UPDATE Tcashcount SET Fdate = ?, Faccnumb = ?, Faccname = ?, Fbook = ?, "
                             "Frecnot = ?, Fpaynot = ?, Fcount = ?, Fdiff = ?, Freason = ?, Fcashier = ?, "
                             "Fwitness = ?, Fchief = ? WHERE Fid = ?"))
            .bindAll(values + QVariantList{count.id})
            .run();
        db.prepare(QStringLiteral("DELETE FROM Tcashcountline WHERE Fcountid = ?")).bindAll({count.id}).run();
    }
    Statement line = db.prepare(QStringLiteral(
        "INSERT INTO Tcashcountline (Fcountid, Fname, Fvalue, Fqty, Famount) VALUES (?, ?, ?, ?, ?)"));
    for (const CashCountLine& l : count.lines) {
        line.reset();
        line.bindAll(
                {count.id, l.name, QVariant::fromValue(l.value), l.quantity, QVariant::fromValue(l.amount())})
            .run();
    }
    tx.commit();
    return std::nullopt;
}

std::optional<CashCount> CashCounts::load(Database& db, qint64 id) {
    Statement st =
        db.prepare(QStringLiteral("SELECT Fdate, Faccnumb, Faccname, Fbook, Frecnot, Fpaynot, Freason, "
                                  "Fcashier, Fwitness, Fchief FROM Tcashcount WHERE Fid = ?"));
    st.bindAll({id});
    if (!st.step())
        return std::nullopt;
    CashCount count;
    count.id = id;
    count.day = QDate::fromString(st.text(0), Qt::ISODate);
    count.accountNumber = st.text(1);
    count.accountName = st.text(2);
    count.book = Money::fromCents(st.integer(3));
    count.receivedUnrecorded = Money::fromCents(st.integer(4));
    count.paidUnrecorded = Money::fromCents(st.integer(5));
    count.reason = st.text(6);
    count.cashier = st.text(7);
    count.witness = st.text(8);
    count.chief = st.text(9);
    Statement lines = db.prepare(
        QStringLiteral("SELECT Fname, Fvalue, Fqty FROM Tcashcountline WHERE Fcountid = ? ORDER BY Fid"));
    lines.bindAll({id});
    while (lines.step())
        count.lines << CashCountLine{lines.text(0), Money::fromCents(lines.integer(1)), lines.integer(2)};
    return count;
}

void CashCounts::remove(Database& db, qint64 id) {
    Transaction tx(db);
    db.prepare(QStringLiteral("DELETE FROM Tcashcountline WHERE Fcountid = ?")).bindAll({id}).run();
    db.prepare(QStringLiteral("DELETE FROM Tcashcount WHERE Fid = ?")).bindAll({id}).run();
    tx.commit();
}
