// Benchmark, run by hand: the books of a year with 200,000 bills over 40 accounts. Times each
// month-end closing, the fund report and the journal, and the reversals back to the first period.
#include "data/Database.h"
#include "data/Money.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "ledgers/FundReport.h"
#include "ledgers/Journal.h"
#include "period/ClosingReversal.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/TempDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>

namespace {
constexpr int Accounts = 40;
constexpr int Bills = 200000;

void fill(Database& db) {
    Transaction tx(db);
    for (int a = 0; a < Accounts; ++a) {
        db.prepare(QStringLiteral("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES (?, ?, '现金')"))
            .bindAll({QString::number(1001 + a), QStringLiteral("账户%1").arg(a)})
            .run();
        db.prepare(QStringLiteral("INSERT INTO Taccdet (Faccnumb, Faccname, Fdesc, Fdebicred, Fbala) "
                                  "VALUES (?, ?, '期初余额', '借', ?)"))
            .bindAll({QString::number(1001 + a), QStringLiteral("账户%1").arg(a),
                      QVariant::fromValue(Money::fromCents(100000000))})
            .run();
    }
    tx.commit();
    if (StartBooks::start(db, {2024, 1}))
        qFatal("start refused");
    Transaction bills(db);
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdesc, Fdate, Fdebi, Fcred, Fname, Ftype) "
        "VALUES (?, ?, ?, '货款', ?, ?, ?, '对方单位', ?)"));
    QRandomGenerator random(7);
    for (int i = 0; i < Bills; ++i) {
        const int a = random.bounded(Accounts);
        const bool receipt = random.bounded(2) == 0;
        const QVariant amount = QVariant::fromValue(Money::fromCents(random.bounded(1, 1000000)));
        insert.reset();
        insert
            .bindAll({QString::number(1001 + a), QStringLiteral("账户%1").arg(a), QString::number(i),
                      QDate(2024, 1, 1).addDays(random.bounded(366)), receipt ? amount : QVariant(),
                      receipt ? QVariant() : amount,
                      receipt ? QStringLiteral("收款") : QStringLiteral("付款")})
            .run();
    }
    bills.commit();
}

template <typename Work> void timed(const char* what, Work work) {
    QElapsedTimer timer;
    timer.start();
    work();
    std::printf("%-40s %7lld ms\n", what, timer.elapsed());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TempDatabase file;
    const std::unique_ptr<Database> db = file.open();
    timed("filling 200,000 bills", [&] { fill(*db); });
    AccountingPeriod current{2024, 1};
    timed("fund report of a month after the current", [&] { FundReport::build(*db, {2024, 12}, current); });
    timed("journal of the current month alone", [&] {
        Journal::build(*db, {2024, 1, 1, QStringLiteral("1001"), QStringLiteral("账户0")}, current);
    });
    timed("closing twelve months", [&] {
        for (int m = 0; m < 12; ++m, current = current.next())
            if (MonthEndClosing::close(*db, current))
                qFatal("closing refused");
    });
    timed("fund report of a closed month", [&] { FundReport::build(*db, {2024, 6}, current); });
    timed("journal of a closed year", [&] {
        Journal::build(*db, {2024, 1, 12, QStringLiteral("1001"), QStringLiteral("账户0")}, current);
    });
    timed("reversing twelve months", [&] {
        for (int m = 0; m < 12; ++m) {
            if (ClosingReversal::reverse(*db, current))
                qFatal("reversal refused");
            current = current.previous();
        }
    });
    return 0;
}
