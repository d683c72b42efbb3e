// Reconciling a year's statement of a busy account: a statement of 50,000 lines imported from its
// file and matched automatically against the book's 200,000 bills, all booked to one bank account
// on a copy of the book. Its floor reads the same file, writes the same lines and matches with
// plain statements, and reads both sides as the matching must.
#include "BenchClock.h"
#include "Operations.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "reconcile/MatchStore.h"
#include "reconcile/StatementFile.h"
#include "reconcile/StatementImport.h"
#include "sheets/SheetText.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {
constexpr int StatementLines = 50'000;

struct GeneratedStatement {
    QString account;
    QString path;
    QList<std::pair<int, qint64>> lineBills; // the file's row of each line and the bill it came from
};

// Every fourth bill as the bank saw it, a day later now and then, in a GB18030 file of the
// 建设银行 layout with its preamble and total.
GeneratedStatement writeStatement(Database& db, const QString& folder) {
    GeneratedStatement g;
    Statement bank =
        db.prepare(QStringLiteral("SELECT Fnumb FROM Taccount WHERE Ftype = '银行存款' LIMIT 1"));
    if (!bank.step())
        qFatal("the book has no bank account");
    g.account = bank.text(0);
    {
        Transaction tx(db);
        db.prepare(QStringLiteral("UPDATE Trecpaybill SET Faccnumb = ?")).bind(1, g.account).run();
        tx.commit();
    }
    QStringList lines{
        QStringLiteral("中国建设银行单位账户交易明细"),
        QStringLiteral(
            "账户明细编号-交易流水号,交易时间,借方发生额（支取）,贷方发生额（收入）,余额,对方户名,摘要")};
    Statement bills =
        db.prepare(QStringLiteral("SELECT Fkey, Fdate, coalesce(Fdebi, 0), coalesce(Fcred, 0), Fname, "
                                  "Fdesc FROM Trecpaybill ORDER BY Fdate, Fkey"));
    qint64 balance = 100'000'000;
    int n = 0;
    while (bills.step() && g.lineBills.size() < StatementLines) {
        if (n++ % 4 != 0)
            continue;
        const QDate day = QDate::fromString(bills.text(1), Qt::ISODate).addDays(n % 3 == 0 ? 1 : 0);
        const Money in = Money::fromCents(bills.integer(2));
        const Money out = Money::fromCents(bills.integer(3));
        balance += in.cents() - out.cents();
        lines << QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                     .arg(QStringLiteral("B%1").arg(n, 7, 10, QChar(u'0')), day.toString(Qt::ISODate),
                          out.isZero() ? QString() : out.toPlainString(),
                          in.isZero() ? QString() : in.toPlainString(),
                          Money::fromCents(balance).toPlainString(), bills.text(4), bills.text(5));
        g.lineBills << std::pair{int(lines.size()), bills.integer(0)};
    }
    lines << QStringLiteral("合计,,,,,,");
    g.path = folder + QStringLiteral("/statement.csv");
    QFile file(g.path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the statement");
    QStringEncoder gb("GB18030");
    file.write(gb.encode(lines.join(QStringLiteral("\r\n"))));
    return g;
}

void forgetStatements(Database& db) {
    Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM Tstatmatch; DELETE FROM Tbankstat; DELETE FROM Tstatbatch"));
    tx.commit();
}

// The floor: the file read and split, the lines written, both sides read, the matches written.
void floorOf(Database& db, const GeneratedStatement& g) {
    QFile file(g.path);
    file.open(QIODevice::ReadOnly);
    const QStringList rows = SheetText::decode(file.readAll()).split(QStringLiteral("\r\n"));
    Transaction tx(db);
    db.prepare(QStringLiteral("INSERT INTO Tstatbatch (Faccnumb, Ftime) VALUES (?, '2026-01-01 00:00:00')"))
        .bind(1, g.account)
        .run();
    const qint64 batch = db.lastInsertRowId();
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO Tbankstat (Faccnumb, Fbatch, Frowno, Fdate, Fdesc, Fname, "
                                  "Fdirect, Famount, Fbala, Fserial, "
                                  "Ffinger, Foccur) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
    QList<qint64> lineIds;
    for (const auto& [row, bill] : g.lineBills) {
        const QStringList c = rows[row - 1].split(u',');
        const bool out = !c[2].isEmpty();
        insert.reset();
        insert
            .bindAll({g.account, batch, row, c[1], c[6], c[5],
                      out ? QStringLiteral("付") : QStringLiteral("收"),
                      QVariant::fromValue(*Money::parse(out ? c[2] : c[3])),
                      QVariant::fromValue(*Money::parse(c[4])), c[0],
                      QStringLiteral("%1").arg(row, 40, 10, QChar(u'0'))})
            .run();
        lineIds << db.lastInsertRowId();
    }
    for (const char* sql :
         {"SELECT Fid, Fdirect, Famount, Fdate, Fsettleno, Fname FROM Tbankstat WHERE Faccnumb = ?",
          "SELECT Fkey, Ftype, Fdebi, Fcred, Fdate, Fsettleno, Fname FROM Trecpaybill "
          "WHERE Faccnumb = ?"}) {
        Statement read = db.prepare(QString::fromUtf8(sql));
        read.bind(1, g.account);
        while (read.step())
            read.value(6);
    }
    Statement match = db.prepare(QStringLiteral("INSERT INTO Tstatmatch (Fgroup, Fstatid, Fbillkey, Fmethod, "
                                                "Ftime) VALUES (?, ?, ?, '自动', '2026-01-01 00:00:00')"));
    for (int i = 0; i < lineIds.size(); ++i) {
        match.reset();
        match.bindAll({i + 1, lineIds[i], QVariant()}).run();
        match.reset();
        match.bindAll({i + 1, QVariant(), g.lineBills[i].second}).run();
    }
    tx.commit();
}
} // namespace

QList<Figure> reconcilingAStatement(const BenchSetting& setting) {
    QTemporaryDir folder;
    const QString book = folder.filePath(QStringLiteral("book.mdb"));
    if (!QFile::copy(setting.book, book))
        qFatal("cannot copy the book");
    const std::unique_ptr<Database> db = Database::open(book);
    const GeneratedStatement g = writeStatement(*db, folder.path());
    const qint64 bills = [&] {
        Statement count = db->prepare(QStringLiteral("SELECT count(*) FROM Trecpaybill"));
        count.step();
        return count.integer(0);
    }();
    int matched = 0;
    const double real = bestOf(
        setting.runs, [&] { forgetStatements(*db); },
        [&] {
            const StatementImportResult imported = StatementImport::run(*db,
                                                                        {g.account,
                                                                         QStringLiteral("statement.csv"),
                                                                         {},
                                                                         QStringLiteral("bench"),
                                                                         QDateTime::currentDateTime()},
                                                                        StatementFile::cells(g.path));
            if (imported.added != g.lineBills.size())
                qFatal("the statement's lines were not all added: %d", imported.added);
            matched = MatchStore::matchAutomatically(*db, g.account, {}, Matching::DefaultWindowDays,
                                                     {QStringLiteral("bench"), QDateTime::currentDateTime()})
                          .total();
        });
    const double floor = bestOf(
        setting.runs, [&] { forgetStatements(*db); }, [&] { floorOf(*db, g); });
    const QString what = QStringLiteral("导入并自动勾对对账单 %1 行 / %2 张单据 (勾对 %3 笔)")
                             .arg(g.lineBills.size())
                             .arg(bills)
                             .arg(matched);
    return {againstFloor(what, real, floor, 3), againstTime(QStringLiteral("同上，用时"), real, 2000, floor)};
}
