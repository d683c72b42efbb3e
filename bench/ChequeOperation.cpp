// The cheque register of a busy bank account: 200 books of 50 cheques bought on a copy of the
// book, then the account's register listed. The floors write and read the same rows with plain
// statements in one transaction.
#include "BenchClock.h"
#include "Operations.h"

#include "cheques/ChequeBooks.h"
#include "cheques/ChequeListing.h"
#include "cheques/ChequeSerial.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"

namespace {
constexpr int Books = 200;
constexpr int BookSize = 50;

void forgetRegister(Database& db) {
    Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Tchequestep; DELETE FROM Tcheque; DELETE FROM Tchequebook"));
    tx.commit();
}

ChequeBookForm book(const QString& account, int n) {
    const qint64 first = 10'000'001 + qint64(n) * BookSize;
    return {account,
            QStringLiteral("转账支票"),
            QDate(2024, 1, 2),
            ChequeSerial::text(first),
            ChequeSerial::text(first + BookSize - 1),
            QStringLiteral("25.00")};
}
} // namespace

QList<Figure> chequeRegisterOfAnAccount(const BenchSetting& setting) {
    std::unique_ptr<Database> db = Database::open(setting.book);
    Statement bank =
        db->prepare(QStringLiteral("SELECT Fnumb FROM Taccount WHERE Ftype = '银行存款' LIMIT 1"));
    if (!bank.step())
        qFatal("the book has no bank account");
    const QString account = bank.text(0);
    bank.reset();

    const double buying = bestOf(
        setting.runs, [&] { forgetRegister(*db); },
        [&] {
            for (int n = 0; n < Books; ++n)
                if (ChequeBooks::buy(*db, book(account, n), QStringLiteral("SA")))
                    qFatal("a book was refused");
        });
    const double buyingFloor = bestOf(
        setting.runs, [&] { forgetRegister(*db); },
        [&] {
            Transaction tx(*db);
            Statement books = db->prepare(QStringLiteral("INSERT INTO Tchequebook (Faccnumb, Fkind, Fdate, "
                                                         "Ffirst, Flast) VALUES (?, '转账支票', ?, ?, ?)"));
            Statement cheques =
                db->prepare(QStringLiteral("INSERT INTO Tcheque (Fbook, Faccnumb, Fkind, Fserial, Fstate) "
                                           "VALUES (?, ?, '转账支票', ?, '空白')"));
            for (int n = 0; n < Books; ++n) {
                const ChequeBookForm f = book(account, n);
                books.reset();
                books.bindAll({account, f.date, f.first, f.last});
                books.run();
                const qint64 id = db->lastInsertRowId();
                for (qint64 s = *ChequeSerial::number(f.first); s <= *ChequeSerial::number(f.last); ++s) {
                    cheques.reset();
                    cheques.bindAll({id, account, ChequeSerial::text(s)});
                    cheques.run();
                }
            }
            tx.commit();
        });

    forgetRegister(*db);
    for (int n = 0; n < Books; ++n)
        ChequeBooks::buy(*db, book(account, n), QStringLiteral("SA"));
    qsizetype listed = 0;
    const double listing = bestOf(setting.runs, [&] {
        listed = ChequeListing::lines(*db, {account, {}, std::nullopt, {}, {}}).size();
    });
    const double listingFloor = bestOf(setting.runs, [&] {
        Statement st = db->prepare(QStringLiteral("SELECT Fserial, Fstate FROM Tcheque WHERE Faccnumb = ? "
                                                  "ORDER BY Faccnumb, Fkind, Fserial"));
        st.bind(1, account);
        QStringList rows;
        while (st.step())
            rows << st.text(0) + u'\t' + st.text(1);
    });
    if (listed != Books * BookSize + 1)
        qFatal("the register lists %lld rows", qlonglong(listed));
    forgetRegister(*db);
    return {againstFloor(QStringLiteral("支票购置 %1 本").arg(Books), buying, buyingFloor, 3),
            againstFloor(QStringLiteral("支票登记簿 %1 张").arg(Books * BookSize), listing, listingFloor, 3)};
}
