#include "BookFixture.h"

#include "TempDatabase.h"
#include "data/Money.h"
#include "data/Statement.h"

#include <QTest>

namespace {
QVariant money(const QString& amount) {
    if (amount.isEmpty())
        return {};
    const std::optional<Money> m = Money::parse(amount);
    if (!m)
        qFatal("not an amount: %s", qPrintable(amount));
    return QVariant::fromValue(*m);
}

QString column(const Statement& st, int c) {
    return st.isNull(c) ? QStringLiteral("-") : st.text(c);
}

QString amount(const Statement& st, int c) {
    return st.isNull(c) ? QStringLiteral("-") : Money::fromCents(st.integer(c)).toPlainString();
}
} // namespace

BookFixture::BookFixture(const TempDatabase& t)
    : m_db(t.open()) {}

void BookFixture::addAccount(const QString& number, const QString& name, const QString& type) {
    m_db->prepare(QStringLiteral("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES (?, ?, ?)"))
        .bindAll({number, name, type})
        .run();
}

void BookFixture::addOpening(const QString& account, const QString& direction, const QString& amount) {
    m_db->prepare(QStringLiteral("INSERT INTO Taccdet (Faccnumb, Faccname, Fdesc, Fdebicred, Fbala) "
                                 "SELECT Fnumb, Fname, '期初余额', ?, ? FROM Taccount WHERE Fnumb = ?"))
        .bindAll({direction, money(amount), account})
        .run();
}

void BookFixture::receipt(const QString& account, QDate date, const QString& amount,
                          const QString& description) {
    bill(QStringLiteral("收款"), account, date, amount, description);
}

void BookFixture::payment(const QString& account, QDate date, const QString& amount,
                          const QString& description) {
    bill(QStringLiteral("付款"), account, date, amount, description);
}

void BookFixture::bill(const QString& type, const QString& account, QDate date, const QString& amount,
                       const QString& description) {
    const bool receipt = type == QStringLiteral("收款");
    const QString number =
        (receipt ? QStringLiteral("SK") : QStringLiteral("FK")) + QString::number(++m_billNumber);
    m_db->prepare(
            QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fvouc, Fdesc, Fdate, Fdebi, "
                           "Fcred, Fname, Ftype) SELECT Fnumb, Fname, ?, ?, ?, ?, ?, ?, ?, ? "
                           "FROM Taccount WHERE Fnumb = ?"))
        .bindAll({number, QStringLiteral("V%1").arg(m_billNumber),
                  description.isEmpty() ? QVariant() : QVariant(description), date,
                  receipt ? money(amount) : QVariant(), receipt ? QVariant() : money(amount),
                  QStringLiteral("对方%1").arg(m_billNumber), type, account})
        .run();
    if (m_db->changes() != 1)
        qFatal("no account %s", qPrintable(account));
}

void BookFixture::addLedgerRow(const QString& account, int year, int month, const QString& description,
                               const QString& direction, const QString& amount, bool opening) {
    m_db->prepare(
            QStringLiteral("INSERT INTO Taccdet (Faccnumb, Faccname, Fyea, Fmon, Fdesc, Fdebicred, Fbala, "
                           "Fisbeg) SELECT Fnumb, Fname, ?, ?, ?, ?, ?, ? FROM Taccount WHERE Fnumb = ?"))
        .bindAll({year, month, description.isEmpty() ? QVariant() : QVariant(description), direction,
                  money(amount), opening, account})
        .run();
}

QStringList BookFixture::rows(const QString& sql, bool withOpeningFlag) const {
    QStringList lines;
    Statement st = m_db->prepare(sql);
    while (st.step()) {
        const QString period = st.isNull(1) ? QStringLiteral("-") : column(st, 1) + u'-' + column(st, 2);
        QStringList line{column(st, 0), period,        column(st, 3), column(st, 4),
                         amount(st, 5), amount(st, 6), column(st, 7), amount(st, 8)};
        if (withOpeningFlag && st.integer(9) != 0)
            line << QStringLiteral("期初");
        lines << line.join(u' ');
    }
    return lines;
}

QStringList BookFixture::ledger() const {
    return rows(
        QStringLiteral("SELECT Faccnumb, Fyea, Fmon, Fday, Fdesc, Fdebi, Fcred, Fdebicred, Fbala, Fisbeg "
                       "FROM Taccdet ORDER BY Faccnumb, Fyea, Fmon, Fid"),
        true);
}

QStringList BookFixture::journal() const {
    return rows(QStringLiteral("SELECT Faccnumb, Fyea, Fmon, Fday, Fdesc, Fdebi, Fcred, Fdebicred, Fbala "
                               "FROM Ttemaccdet ORDER BY Faccnumb, Fyea, Fmon, Fid"),
                false);
}

QStringList BookFixture::fundReport() const {
    QStringList lines;
    Statement st = m_db->prepare(QStringLiteral(
        "SELECT Faccnumb, Fbegamou, Frecamou, Fpayamou, Fteramou FROM Taccbal ORDER BY Faccnumb"));
    while (st.step())
        lines << QStringList{column(st, 0), amount(st, 1), amount(st, 2), amount(st, 3), amount(st, 4)}.join(
            u' ');
    return lines;
}

QString BookFixture::system() const {
    Statement st = m_db->prepare(
        QStringLiteral("SELECT Faccyea, Faccmon, Faccsdate, Faccedate, Fsysini, Fbegdate FROM Tsystem"));
    if (!st.step())
        return QStringLiteral("none");
    return QStringList{column(st, 0) + u'-' + column(st, 1), column(st, 2), column(st, 3), column(st, 4),
                       column(st, 5)}
        .join(u' ');
}

int BookFixture::count(const QString& table) const {
    Statement st = m_db->prepare(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    st.step();
    return int(st.integer(0));
}
