// The books' operations on the generated book, each with its floor. Every operation leaves the
// book as it found it, so they can run in any order and be repeated.
#include "BenchClock.h"
#include "Operations.h"

#include "audit/AuditTrail.h"
#include "audit/AuditedWrite.h"
#include "bills/BillSave.h"
#include "books/BillKind.h"
#include "data/Database.h"
#include "data/Dataset.h"
#include "data/Jdm.h"
#include "data/Money.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "ledgers/DailyReport.h"
#include "ledgers/FundReport.h"
#include "ledgers/Journal.h"
#include "period/BooksState.h"
#include "period/ClosingReversal.h"
#include "period/MonthEndClosing.h"
#include "period/PeriodAudit.h"

namespace {
void refuseNot(const Verdict& verdict) {
    if (verdict)
        qFatal("refused: %s", qPrintable(verdict->message));
}

qint64 scalar(Database& db, const QString& sql, const QVariantList& params = {}) {
    Statement st = db.prepare(sql);
    st.bindAll(params);
    return st.step() ? st.integer(0) : 0;
}

// The bank account with the most bills: the busiest journal.
std::pair<QString, QString> busiestAccount(Database& db) {
    Statement st = db.prepare(QStringLiteral(
        "SELECT Faccnumb, Faccname FROM Trecpaybill GROUP BY Faccnumb ORDER BY count(*) DESC LIMIT 1"));
    if (!st.step())
        qFatal("the book has no bills");
    return {st.text(0), st.text(1)};
}

// The audit rows an operation left, taken away again so the book stays as it was found.
struct AuditRows {
    explicit AuditRows(Database& db)
        : db(db)
        , last(scalar(db, QStringLiteral("SELECT coalesce(max(Fid), 0) FROM Taudit"))) {}
    void removeNew() const {
        db.prepare(QStringLiteral("DELETE FROM Taudit WHERE Fid > ?")).bind(1, last).run();
    }
    Database& db;
    qint64 last;
};

// What the audit adds to a transaction that writes: `audited` and `plain` run the same write with
// and without it, each committed; the difference is the audit's own share.
template <typename Audited, typename Plain, typename Undo>
double auditShare(int runs, Database& db, Audited audited, Plain plain, Undo undo) {
    const auto committed = [&db](const auto& work) {
        return [&db, work] {
            Transaction tx(db);
            work();
            tx.commit();
        };
    };
    const double with = bestOf(runs, undo, committed(audited));
    const double without = bestOf(runs, undo, committed(plain));
    undo();
    return std::max(0.0, with - without);
}

void setPeriod(Database& db, AccountingPeriod period) {
    db.prepare(QStringLiteral("UPDATE Tsystem SET Faccyea = ?, Faccmon = ?, Faccsdate = ?, Faccedate = ?"))
        .bindAll({period.year, period.month, period.firstDay(), period.lastDay()})
        .run();
}

// The least a closing must do: read the period's bills in ledger order, write a ledger row for
// each and a total row for each account, and move the period on.
void closingFloor(Database& db, AccountingPeriod period) {
    Transaction tx(db);
    // Account by account through the bills-by-account-and-date index, the cheapest way in.
    Statement bills = db.prepare(QStringLiteral(
        "SELECT b.Faccnumb, b.Faccname, b.Fdate, b.Fnumb, b.Fvouc, b.Fdesc, b.Fdebi, b.Fcred, b.Fname, "
        "b.Ftype "
        "FROM Taccount a JOIN Trecpaybill b ON b.Faccnumb = a.Fnumb WHERE b.Fdate BETWEEN ? AND ? "
        "ORDER BY a.Fkey, b.Fdate, b.Fkey"));
    bills.bindAll({period.firstDay(), period.lastDay()});
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Taccdet (Faccnumb, Faccname, Fyea, Fmon, Fday, Fnumb, Fvouc, Fdesc, Fdebi, Fcred, "
        "Fdebicred, Fbala, Fname) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '借', ?, ?)"));
    QString account;
    qint64 balance = 0;
    const auto total = [&](const QString& number) {
        insert.reset();
        insert.bindAll({number, QString(), period.year, period.month, QVariant(), QVariant(), QVariant(),
                        QStringLiteral("本月合计"), QVariant(), QVariant(), balance, QVariant()});
        insert.run();
    };
    while (bills.step()) {
        if (bills.text(0) != account) {
            if (!account.isEmpty())
                total(account);
            account = bills.text(0);
        }
        balance += bills.integer(6) - bills.integer(7);
        insert.reset();
        insert.bindAll({bills.value(0), bills.value(1), period.year, period.month,
                        bills.value(2).toDate().day(), bills.value(3), bills.value(4), bills.value(5),
                        bills.value(6), bills.value(7), balance, bills.value(8)});
        insert.run();
    }
    if (!account.isEmpty())
        total(account);
    setPeriod(db, period.next());
    tx.commit();
}

// The least a reversal must do: delete the rows the closing wrote and move the period back.
void reversalFloor(Database& db, AccountingPeriod closed, qint64 lastFidBefore) {
    Transaction tx(db);
    db.prepare(QStringLiteral("DELETE FROM Taccdet WHERE Fid > ?")).bind(1, lastFidBefore).run();
    setPeriod(db, closed);
    tx.commit();
}
} // namespace

QList<Figure> closingAndReversal(const BenchSetting& setting) {
    TJdm jdm;
    jdm.connect(setting.book);
    Database& db = jdm.db();
    const AccountingPeriod current = BooksState::read(db).current;
    const qint64 bills =
        scalar(db, QStringLiteral("SELECT count(*) FROM Trecpaybill WHERE Fdate BETWEEN ? AND ?"),
               {current.firstDay(), current.lastDay()});
    const qint64 lastFid = scalar(db, QStringLiteral("SELECT max(Fid) FROM Taccdet"));
    const AuditRows trail(db); // each closing and reversal leaves its row

    // Each round times both ways of closing and of reversing, and ends where it began.
    double floorClose = std::numeric_limits<double>::max();
    double close = floorClose, floorReverse = floorClose, reverse = floorClose;
    const auto timed = [](double& best, const auto& work) { best = std::min(best, bestOf(1, work)); };
    for (int run = 0; run < setting.runs; ++run) {
        timed(floorClose, [&] { closingFloor(db, current); });
        reversalFloor(db, current, lastFid);
        timed(close, [&] { refuseNot(MonthEndClosing::close(db, current)); });
        timed(floorReverse, [&] { reversalFloor(db, current, lastFid); });
        refuseNot(MonthEndClosing::close(db, current));
        timed(reverse, [&] { refuseNot(ClosingReversal::reverse(db, current.next())); });
    }
    // The closing's one summary row, against the closing as it would be without it.
    const double share = auditShare(
        setting.runs, db,
        [&] {
            setPeriod(db, current);
            PeriodAudit::record(db, AuditActions::Closing, current, current.next());
        },
        [&] { setPeriod(db, current); }, [&] { trail.removeNew(); });
    const QString what = QStringLiteral("%1 (%2 张单据)").arg(current.toString()).arg(bills);
    return {againstFloor(QStringLiteral("结账 ") + what, close, floorClose, 3),
            againstFloor(QStringLiteral("撤消结账 ") + what, reverse, floorReverse, 3),
            againstFloor(QStringLiteral("结账 含操作日志 对 不含 ") + what, close, close - share, 1.2)};
}

QList<Figure> journalOfAYear(const BenchSetting& setting) {
    TJdm jdm;
    jdm.connect(setting.book);
    Database& db = jdm.db();
    const AccountingPeriod current = BooksState::read(db).current;
    const auto [number, name] = busiestAccount(db);
    const JournalRequest request{current.year, 1, 12, number, name};
    const double real = bestOf(setting.runs, [&] { Journal::build(db, request, current); });
    const qint64 rows = scalar(db, QStringLiteral("SELECT count(*) FROM Ttemaccdet"));
    // The floor copies the year's stored rows and the current bills with their balance.
    const double floor = bestOf(setting.runs, [&] {
        Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM Ttemaccdet"));
        Statement insert = db.prepare(
            QStringLiteral("INSERT INTO Ttemaccdet (Faccnumb, Faccname, Fyea, Fmon, Fday, Fnumb, Fvouc, "
                           "Fdesc, Fdebi, Fcred, "
                           "Fdebicred, Fbala, Fname) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        Statement stored = db.prepare(
            QStringLiteral("SELECT Faccnumb, Faccname, Fyea, Fmon, Fday, Fnumb, Fvouc, Fdesc, Fdebi, Fcred, "
                           "Fdebicred, Fbala, "
                           "Fname FROM Taccdet WHERE Faccnumb = ? AND Fyea = ? AND Fmon BETWEEN 1 AND 12 "
                           "ORDER BY Faccnumb, Fyea, Fmon, Fid"));
        stored.bindAll({number, current.year});
        while (stored.step()) {
            insert.reset();
            for (int c = 0; c < 13; ++c)
                insert.bind(c + 1, stored.value(c));
            insert.run();
        }
        Statement bills = db.prepare(QStringLiteral(
            "SELECT Faccnumb, Faccname, Fdate, Fnumb, Fvouc, Fdesc, Fdebi, Fcred, Fname FROM Trecpaybill "
            "WHERE Faccnumb = ? AND Fdate BETWEEN ? AND ? ORDER BY Fdate, Fkey"));
        bills.bindAll({number, current.firstDay(), current.lastDay()});
        qint64 balance = 0;
        while (bills.step()) {
            const QDate date = bills.value(2).toDate();
            balance += bills.integer(6) - bills.integer(7);
            insert.reset();
            insert.bindAll({bills.value(0), bills.value(1), date.year(), date.month(), date.day(),
                            bills.value(3), bills.value(4), bills.value(5), bills.value(6), bills.value(7),
                            QStringLiteral("借"), balance, bills.value(8)});
            insert.run();
        }
        tx.commit();
    });
    return {againstFloor(QStringLiteral("日记账 %1 %2 年全年 (%3 行)")
                             .arg(number, QString::number(current.year), QString::number(rows)),
                         real, floor, 2)};
}

QList<Figure> fundReportOfAMonth(const BenchSetting& setting) {
    TJdm jdm;
    jdm.connect(setting.book);
    Database& db = jdm.db();
    const AccountingPeriod current = BooksState::read(db).current;
    const AccountingPeriod month = current.previous();
    const double real = bestOf(setting.runs, [&] { FundReport::build(db, month, current); });
    // The floor: for each account its last ledger row before the month and the month's sums of
    // its bills, both through their indexes, and one row written.
    const double floor = bestOf(setting.runs, [&] {
        Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM Taccbal"));
        Statement opening = db.prepare(QStringLiteral(
            "SELECT Fdebicred, Fbala FROM Taccdet WHERE Faccnumb = ? AND Fyea = ? AND Fmon < ? "
            "ORDER BY Faccnumb DESC, Fyea DESC, Fmon DESC, Fid DESC LIMIT 1"));
        Statement movements = db.prepare(QStringLiteral(
            "SELECT sum(Fdebi), sum(Fcred) FROM Trecpaybill WHERE Faccnumb = ? AND Fdate BETWEEN ? AND ?"));
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO Taccbal (Fyea, Fmon, Faccnumb, Faccname, Fbegamou, Frecamou, Fpayamou, "
            "Fteramou) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        Statement accounts = db.prepare(QStringLiteral("SELECT Fnumb, Fname FROM Taccount"));
        while (accounts.step()) {
            opening.reset();
            opening.bindAll({accounts.text(0), month.year, month.month});
            const qint64 begin =
                opening.step() ? (opening.text(0) == QStringLiteral("贷") ? -1 : 1) * opening.integer(1) : 0;
            movements.reset();
            movements.bindAll({accounts.text(0), month.firstDay(), month.lastDay()});
            movements.step();
            const qint64 in = movements.integer(0);
            const qint64 out = movements.integer(1);
            insert.reset();
            insert.bindAll({month.year, month.month, accounts.text(0), accounts.text(1), begin, in, out,
                            begin + in - out});
            insert.run();
        }
        tx.commit();
    });
    return {againstFloor(QStringLiteral("资金报表 %1").arg(month.toString()), real, floor, 2)};
}

QList<Figure> dailyReportOfADay(const BenchSetting& setting) {
    TJdm jdm;
    jdm.connect(setting.book);
    Database& db = jdm.db();
    const AccountingPeriod current = BooksState::read(db).current;
    const QDate day = current.firstDay().addDays(14);
    const double real = bestOf(setting.runs, [&] { DailyReport::build(db, day, current); });
    // The floor: for each account the ledger's last row before the current period, the sums of its
    // bills from the period's first day to the day before and the sums and counts of the day, all
    // through their indexes, and one row written; the grouping rows are left to the reader.
    const double floor = bestOf(setting.runs, [&] {
        Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM Tdaybal"));
        Statement opening = db.prepare(QStringLiteral(
            "SELECT Fdebicred, Fbala FROM Taccdet WHERE Faccnumb = ? AND Fyea = ? AND Fmon < ? "
            "ORDER BY Faccnumb DESC, Fyea DESC, Fmon DESC, Fid DESC LIMIT 1"));
        Statement before = db.prepare(QStringLiteral(
            "SELECT sum(Fdebi), sum(Fcred) FROM Trecpaybill WHERE Faccnumb = ? AND Fdate BETWEEN ? AND ?"));
        Statement ofDay =
            db.prepare(QStringLiteral("SELECT sum(Fdebi), count(Fdebi), sum(Fcred), count(Fcred) "
                                      "FROM Trecpaybill WHERE Faccnumb = ? AND Fdate = ?"));
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO Tdaybal (Fdate, Fkind, Facctype, Faccnumb, Faccname, Fbegamou, Frecamou, Freccount, "
            "Fpayamou, Fpaycount, Fteramou) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        Statement accounts =
            db.prepare(QStringLiteral("SELECT Fnumb, Fname, Ftype FROM Taccount ORDER BY Ftype DESC, Fnumb"));
        while (accounts.step()) {
            opening.reset();
            opening.bindAll({accounts.text(0), current.year, current.month});
            qint64 begin =
                opening.step() ? (opening.text(0) == QStringLiteral("贷") ? -1 : 1) * opening.integer(1) : 0;
            before.reset();
            before.bindAll({accounts.text(0), current.firstDay(), day.addDays(-1)});
            before.step();
            begin += before.integer(0) - before.integer(1);
            ofDay.reset();
            ofDay.bindAll({accounts.text(0), day});
            ofDay.step();
            insert.reset();
            insert.bindAll({day, accounts.text(2), accounts.text(0), accounts.text(1), begin,
                            ofDay.integer(0), ofDay.integer(1), ofDay.integer(2), ofDay.integer(3),
                            begin + ofDay.integer(0) - ofDay.integer(2)});
            insert.run();
        }
        tx.commit();
    });
    return {againstFloor(QStringLiteral("资金日报表 %1").arg(day.toString(Qt::ISODate)), real, floor, 2)};
}

QList<Figure> savingABill(const BenchSetting& setting) {
    TJdm jdm;
    jdm.connect(setting.book);
    Database& db = jdm.db();
    const AccountingPeriod current = BooksState::read(db).current;
    const auto [number, name] = busiestAccount(db);
    std::unique_ptr<Dataset> bills = jdm.makeDataset(QStringLiteral("Tpaybill"));
    bills->open();
    BillForm form;
    form.accountNumber = number;
    form.accountName = name;
    form.voucher = QStringLiteral("记-9999");
    form.description = QStringLiteral("支付货款");
    form.date = current.firstDay().addDays(9);
    form.amount = QStringLiteral("12,345.67");
    form.payee = QStringLiteral("杭州恒达机械设备有限公司");
    const qint64 lastKey = scalar(db, QStringLiteral("SELECT max(Fkey) FROM Trecpaybill"));
    const AuditRows trail(db);
    const auto removeSaved = [&] {
        db.prepare(QStringLiteral("DELETE FROM Trecpaybill WHERE Fkey > ?")).bind(1, lastKey).run();
        trail.removeNew();
    };
    const double real = bestOf(setting.runs, removeSaved, [&] {
        refuseNot(BillSave::save(db, *bills, BillKind::Payment, EntryMode::Add, form, current.firstDay()));
    });
    if (scalar(db, QStringLiteral("SELECT count(*) FROM Trecpaybill WHERE Fkey > ?"), {lastKey}) != 1)
        qFatal("the bill was not saved");
    const double floor = bestOf(setting.runs, removeSaved, [&] {
        Transaction tx(db);
        db.prepare(QStringLiteral("UPDATE Tbillnumber SET Fpaybillcurnum = Fpaybillcurnum + 1")).run();
        db.prepare(QStringLiteral(
                       "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fvouc, Fdesc, Fdate, Fcred, "
                       "Fname, Ftype) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '付款')"))
            .bindAll({number, name, QStringLiteral("FK0"), form.voucher, form.description, form.date,
                      QVariant::fromValue(Money::fromCents(1234567)), form.payee})
            .run();
        tx.commit();
    });
    if (scalar(db, QStringLiteral("SELECT count(*) FROM Trecpaybill WHERE Fkey > ?"), {lastKey}) != 1)
        qFatal("the floor's bill was not written");
    removeSaved();
    // The same row appended through the list with its audit row and without it.
    const QVariantMap row{{QStringLiteral("Faccnumb"), number},
                          {QStringLiteral("Faccname"), name},
                          {QStringLiteral("Fnumb"), QStringLiteral("FK0")},
                          {QStringLiteral("Fvouc"), form.voucher},
                          {QStringLiteral("Fdesc"), form.description},
                          {QStringLiteral("Fdate"), form.date},
                          {QStringLiteral("Fcred"), QVariant::fromValue(Money::fromCents(1234567))},
                          {QStringLiteral("Fname"), form.payee},
                          {QStringLiteral("Ftype"), QStringLiteral("付款")}};
    const double share = auditShare(
        setting.runs, db, [&] { AuditedWrite::append(*bills, row); }, [&] { bills->append(row); },
        removeSaved);
    // The floor drew numbers too: put the counter back to the saved bills' last.
    db.prepare(QStringLiteral("UPDATE Tbillnumber SET Fpaybillcurnum = Fpaybillcurnum - ?"))
        .bind(1, 2 * setting.runs)
        .run();
    return {againstTime(QStringLiteral("保存一张付款单"), real, -1, floor),
            againstFloor(QStringLiteral("保存一张付款单 含操作日志 对 不含"), real, real - share, 1.5)};
}
