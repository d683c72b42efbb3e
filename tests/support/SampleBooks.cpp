#include "support/SampleBooks.h"

#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"

#include <QVariant>

namespace {

const QVariant None;

struct Row {
    const char* account;
    int year;
    int month;
    QVariant day;
    QVariant number;
    const char* desc;
    QVariant debit;
    QVariant credit;
    const char* direction;
    QVariant balance;
    bool isBeginning;
};

void exec(Database& db, const QString& sql, const QVariantList& params = {}) {
    db.prepare(sql).bindAll(params).run();
}

void addLedgerRow(Database& db, const Row& r) {
    const QString name = QString::fromUtf8(r.account) == QLatin1String("1001") ? QStringLiteral("现金")
                                                                               : QStringLiteral("工商银行");
    exec(db,
         QStringLiteral(
             "INSERT INTO Taccdet (Faccnumb, Faccname, Fyea, Fmon, Fday, Fnumb, Fdesc, Fdebi, Fcred, "
             "Fdebicred, Fbala, Fisbeg) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
         {QString::fromUtf8(r.account), name, r.year, r.month, r.day, r.number, QString::fromUtf8(r.desc),
          r.debit, r.credit, QString::fromUtf8(r.direction), r.balance, r.isBeginning});
}

void addBill(Database& db, const char* account, const char* number, const char* date, const QVariant& debit,
             const QVariant& credit, const char* desc) {
    exec(db,
         QStringLiteral("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fdebi, Fcred, Fdesc, Ftype) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
         {QString::fromUtf8(account), QString::fromUtf8(number), QString::fromUtf8(date), debit, credit,
          QString::fromUtf8(desc), debit.isValid() ? QStringLiteral("收款") : QStringLiteral("付款")});
}

} // namespace

void SampleBooks::write(Database& db) {
    Transaction tx(db);
    exec(db, QStringLiteral("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1001', '现金', '现金')"));
    exec(db, QStringLiteral("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) "
                            "VALUES ('1002', '工商银行', '工商银行', '6222', '银行存款')"));
    const QList<Row> rows = {
        {"1001", 2023, 10, None, None, "期初余额", None, None, "借", 100000, true},
        {"1002", 2023, 10, None, None, "期初余额", None, None, "借", -5000, true},
        {"1001", 2023, 11, 5, "SK1001", "货款", 20000, None, "借", 120000, false},
        {"1001", 2023, 11, 20, "FK1001", "付货款", None, 150000, "贷", 30000, false},
        {"1001", 2023, 11, None, None, "本月合计", 20000, 150000, "贷", 30000, false},
        {"1002", 2023, 11, 8, "SK1002", "本月合计", 5000, None, "平", None, false},
        {"1002", 2023, 11, None, None, "本月合计", 5000, None, "平", None, false},
        {"1001", 2023, 12, 1, "SK1003", "货款", 30000, None, "平", None, false},
        {"1001", 2023, 12, None, None, "本月合计", 30000, None, "平", None, false},
        {"1002", 2023, 12, 31, "FK1002", "手续费", None, 1000, "贷", 1000, false},
        {"1002", 2023, 12, None, None, "本月合计", None, 1000, "贷", 1000, false},
        {"1002", 2024, 1, None, None, "期初余额", None, None, "贷", 1000, true},
        {"1001", 2024, 1, 2, "SK1004", "利息", 500, None, "借", 500, false},
        {"1001", 2024, 1, None, None, "本月合计", 500, None, "借", 500, false},
        {"1002", 2024, 1, 3, "SK1005", "退款", 1000, None, "平", None, false},
        {"1002", 2024, 1, None, None, "本月合计", 1000, None, "平", None, false},
    };
    for (const Row& row : rows)
        addLedgerRow(db, row);
    addBill(db, "1001", "SK1001", "2023-11-05", 20000, None, "货款");
    addBill(db, "1001", "FK1001", "2023-11-20", None, 150000, "付货款");
    addBill(db, "1002", "SK1002", "2023-11-08", 5000, None, "本月合计");
    addBill(db, "1001", "SK1003", "2023-12-01", 30000, None, "货款");
    addBill(db, "1002", "FK1002", "2023-12-31", None, 1000, "手续费");
    addBill(db, "1001", "SK1004", "2024-01-02", 500, None, "利息");
    addBill(db, "1002", "SK1005", "2024-01-03", 1000, None, "退款");
    exec(db, QStringLiteral("UPDATE Tbillnumber SET Frecbillcurnum = 1005, Fpaybillcurnum = 1002"));
    exec(db, QStringLiteral(
                 "INSERT INTO Tsystem (Fkey, Faccyea, Faccmon, Faccsdate, Faccedate, Fsysini, Fbegdate) "
                 "VALUES (1, 2024, 2, '2024-02-01', '2024-02-29', 1, '2023-11-01')"));
    tx.commit();
}

void SampleBooks::addReceipts(Database& db, int count) {
    Transaction tx(db);
    exec(db,
         QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdesc, Fdate, Fdebi, Fname, Ftype) "
             "SELECT '1001', '现金', 'SK' || (1000 + i), '货款 ' || i, '2024-02-01', i * 100, "
             "'客户 ' || i, '收款' FROM n"),
         {count});
    exec(db, QStringLiteral("UPDATE Tbillnumber SET Frecbillcurnum = ?"), {1000 + count});
    tx.commit();
}
