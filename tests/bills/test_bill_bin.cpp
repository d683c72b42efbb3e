// The recycle bin of bills: a deleted bill waits there with who deleted it and when, nothing that
// reads bills sees it, and restoring it gives back the very bill; the refusals change nothing,
// emptying and closing end binned bills for good, and the numbering never hands out a binned number.
#include "bills/BillBin.h"
#include "bills/BillSave.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/Statement.h"
#include "ledgers/BillDetails.h"
#include "ledgers/DailyReport.h"
#include "ledgers/FundReport.h"
#include "ledgers/Journal.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "reconcile/ReconcileItems.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
const AccountingPeriod May{2024, 5};
const QDate PeriodStart(2024, 5, 1);
const BillDeletion ByCashier{QStringLiteral("出纳"), QDateTime(QDate(2024, 5, 20), QTime(16, 45, 12))};

QString datasetOf(BillKind kind) {
    return kind == BillKind::Receipt ? QStringLiteral("Trecbill") : QStringLiteral("Tpaybill");
}

BillForm form(const QString& account, const QString& name, QDate date, const QString& amount,
              const QString& description) {
    BillForm f;
    f.accountNumber = account;
    f.accountName = name;
    f.voucher = QStringLiteral("记-12");
    f.description = description;
    f.date = date;
    f.amount = amount;
    f.settlement = QStringLiteral("电汇");
    f.settlementNumber = QStringLiteral("HX20240508");
    f.payee = QStringLiteral("华信商贸有限公司");
    f.payeeShortName = QStringLiteral("华信");
    f.province = QStringLiteral("浙江");
    f.city = QStringLiteral("杭州");
    f.bank = QStringLiteral("工商银行西湖支行");
    f.bankAccount = QStringLiteral("6222020402001234");
    return f;
}

// A started book in May 2024: a cash account and a bank account with opening balances, and a
// list of each kind of bill on its own connection.
struct Book {
    Book()
        : fixture(t)
        , db(t.open())
        , receipts(*db, DatasetCatalog::get(datasetOf(BillKind::Receipt)))
        , payments(*db, DatasetCatalog::get(datasetOf(BillKind::Payment))) {
        fixture.addAccount("101", "库存现金");
        fixture.addAccount("102", "工行基本户", "银行存款");
        fixture.addOpening("101", "借", "5,000.00");
        fixture.addOpening("102", "借", "80,000.00");
        if (StartBooks::start(*db, May))
            qFatal("the start was refused");
        receipts.open();
        payments.open();
    }
    Dataset& bills(BillKind kind) { return kind == BillKind::Receipt ? receipts : payments; }
    QString add(BillKind kind, const BillForm& f) {
        const Verdict v = BillSave::save(*db, bills(kind), kind, EntryMode::Add, f, PeriodStart);
        if (v)
            qFatal("refused: %s", qPrintable(v->message));
        return bills(kind).currentValue(QStringLiteral("Fnumb")).toString();
    }
    Verdict remove(BillKind kind, const QString& number) {
        bills(kind).refresh();
        if (!bills(kind).locate(QStringLiteral("Fnumb"), number))
            qFatal("no bill %s", qPrintable(number));
        return BillSave::remove(*db, bills(kind), PeriodStart, ByCashier);
    }
    qint64 binned(const QString& number) const {
        return t.scalar("SELECT Fid FROM Tbillbin WHERE Fnumb = ?", {number}).toLongLong();
    }
    QStringList rows(const QString& sql) const {
        Statement st = db->prepare(sql);
        QStringList out;
        while (st.step()) {
            QStringList cells;
            for (int c = 0; c < st.columnCount(); ++c)
                cells << (st.isNull(c) ? QStringLiteral("-") : st.text(c));
            out << cells.join(u'|');
        }
        return out;
    }
    QStringList storedBills() const { return rows("SELECT * FROM Trecpaybill ORDER BY Fkey"); }

    // Everything that reads bills, as a user would see it on 2024-05-08 and at the month's end.
    QStringList readers() {
        QStringList seen;
        for (const char* account : {"101", "102"}) {
            Journal::build(*db, {2024, 5, 5, QString::fromLatin1(account), QStringLiteral("账户")}, May);
            seen << fixture.journal();
        }
        FundReport::build(*db, May, May);
        seen << fixture.fundReport();
        for (const DailyReportRow& r : DailyReport::rows(*db, QDate(2024, 5, 8), May))
            seen << QStringList{r.number,
                                r.opening.toPlainString(),
                                r.receipts.toPlainString(),
                                QString::number(r.receiptCount),
                                r.payments.toPlainString(),
                                QString::number(r.paymentCount),
                                r.closing.toPlainString()}
                        .join(u' ');
        for (const BillKind kind : {BillKind::Receipt, BillKind::Payment}) {
            const BillQuery q = BillDetails::statement(kind, {QDate(2024, 5, 1), QDate(2024, 5, 31), {}, {}});
            Statement st = db->prepare(q.sql);
            st.bindAll(q.params);
            while (st.step())
                seen << QStringLiteral("明细 ") + st.text(3); // Fnumb
        }
        for (const ReconcileItem& i :
             ReconcileItems::bills(*db, QStringLiteral("102"), QDate(2024, 5, 31), true))
            seen << QStringLiteral("对账 %1 %2").arg(i.number, i.change().toPlainString());
        return seen;
    }

    TempDatabase t;
    BookFixture fixture;
    std::unique_ptr<Database> db;
    Dataset receipts;
    Dataset payments;
};
} // namespace

class TestBillBin : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("account");
        QTest::newRow("receipt into the cash box") << int(BillKind::Receipt) << "101";
        QTest::newRow("payment from the bank") << int(BillKind::Payment) << "102";
    }
    // Deleted, the bill is in the bin with who deleted it and when, and every reader of bills shows
    // what it showed before the bill was entered; restored, it is the same bill again, key and all,
    // and the readers show what they showed with it.
    void roundTrip() {
        QFETCH(int, kind);
        QFETCH(QString, account);
        Book book;
        book.add(BillKind::Receipt, form("101", "库存现金", QDate(2024, 5, 6), "1,200.00", "收回备用金"));
        book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 5, 7), "3,450.80", "支付货款"));
        const QStringList without = book.readers();
        const QString number =
            book.add(BillKind(kind), form(account, account == "101" ? "库存现金" : "工行基本户",
                                          QDate(2024, 5, 8), "2,680.50", "收到华信货款"));
        const QStringList stored = book.storedBills();
        const QStringList with = book.readers();
        QVERIFY(with != without);

        QVERIFY(!book.remove(BillKind(kind), number));
        QCOMPARE(book.storedBills().size(), stored.size() - 1);
        QCOMPARE(book.readers(), without);
        const QList<BinnedBill> bin = BillBin::list(*book.db);
        QCOMPARE(bin.size(), 1);
        QCOMPARE(int(bin[0].kind), kind);
        QCOMPARE(bin[0].account, account);
        QCOMPARE(bin[0].number, number);
        QCOMPARE(bin[0].date, QDate(2024, 5, 8));
        QCOMPARE(bin[0].amount.toPlainString(), QStringLiteral("2680.50"));
        QCOMPARE(bin[0].description, QStringLiteral("收到华信货款"));
        QCOMPARE(bin[0].counterpart, QStringLiteral("华信商贸有限公司"));
        QCOMPARE(bin[0].deletedBy, QStringLiteral("出纳"));
        QCOMPARE(bin[0].deletedAt, QStringLiteral("2024-05-20 16:45:12"));

        QVERIFY(!BillBin::restore(*book.db, bin[0].id, PeriodStart));
        QCOMPARE(book.storedBills(), stored);
        QCOMPARE(book.readers(), with);
        QVERIFY(BillBin::list(*book.db).isEmpty());
    }

    // A deleted number is never drawn again: the next bill takes the one after it, and a restored
    // bill keeps its own beside the later ones.
    void numberingIgnoresTheBin() {
        Book book;
        const QString first =
            book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 5, 7), "100.00", "手续费"));
        const QString second =
            book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 5, 8), "200.00", "电费"));
        QVERIFY(!book.remove(BillKind::Payment, second));
        const QString third =
            book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 5, 9), "300.00", "水费"));
        QVERIFY(first < second && second < third);
        QVERIFY(!BillBin::restore(*book.db, book.binned(second), PeriodStart));
        QCOMPARE(book.rows("SELECT Fnumb FROM Trecpaybill ORDER BY Fnumb"),
                 (QStringList{first, second, third}));
        const QString fourth =
            book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 5, 9), "400.00", "房租"));
        QVERIFY(third < fourth);
    }

    // A bill whose month was closed, whose account is gone or whose number another bill holds stays
    // in the bin, and nothing else changes.
    void refusals_data() {
        QTest::addColumn<QString>("meanwhile"); // SQL run between the deletion and the restore
        QTest::addColumn<QDate>("signedInStart");
        QTest::addColumn<QString>("message");
        QTest::newRow("month closed since")
            << "UPDATE Tsystem SET Faccmon = 6, Faccsdate = '2024-06-01', Faccedate = '2024-06-30'"
            << PeriodStart << "系统提示：2024年5月已经结账，不能恢复该单据！";
        QTest::newRow("signed in to a later month")
            << "" << QDate(2024, 6, 1) << "系统提示：2024年5月已经结账，不能恢复该单据！";
        QTest::newRow("account gone") << "DELETE FROM Taccount WHERE Fnumb = '102'" << PeriodStart
                                      << "系统提示：账户102已不存在，不能恢复该单据！";
        QTest::newRow("number taken")
            << "UPDATE Trecpaybill SET Fnumb = (SELECT Fnumb FROM Tbillbin)" << PeriodStart
            << "系统提示：单据号%1已被另一张付款单使用，不能恢复该单据！";
        QTest::newRow("no longer in the bin")
            << "DELETE FROM Tbillbin" << PeriodStart << "系统提示：回收站中已没有这张单据！";
    }
    void refusals() {
        QFETCH(QString, meanwhile);
        QFETCH(QDate, signedInStart);
        QFETCH(QString, message);
        Book book;
        book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 5, 7), "100.00", "手续费"));
        const QString number =
            book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 5, 8), "200.00", "电费"));
        QVERIFY(!book.remove(BillKind::Payment, number));
        const qint64 id = book.binned(number);
        if (!meanwhile.isEmpty())
            book.t.exec(meanwhile);
        const QStringList bills = book.storedBills();
        const QStringList bin = book.rows("SELECT * FROM Tbillbin");
        const Verdict refusal = BillBin::restore(*book.db, id, signedInStart);
        QCOMPARE(refusal.value_or(Refusal{}).message, message.contains("%1") ? message.arg(number) : message);
        QCOMPARE(book.storedBills(), bills);
        QCOMPARE(book.rows("SELECT * FROM Tbillbin"), bin);
    }

    // Emptying the bin ends every binned bill of both kinds, and the bills in the lists stay.
    void emptying() {
        Book book;
        const QString kept =
            book.add(BillKind::Receipt, form("101", "库存现金", QDate(2024, 5, 6), "50.00", "收回"));
        const QString receipt =
            book.add(BillKind::Receipt, form("101", "库存现金", QDate(2024, 5, 6), "60.00", "收款"));
        const QString payment =
            book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 6, 3), "70.00", "付款"));
        QVERIFY(!book.remove(BillKind::Receipt, receipt));
        QVERIFY(!book.remove(BillKind::Payment, payment));
        QCOMPARE(BillBin::empty(*book.db), 2);
        QVERIFY(BillBin::list(*book.db).isEmpty());
        QCOMPARE(book.rows("SELECT Fnumb FROM Trecpaybill"), QStringList{kept});
        QCOMPARE(BillBin::empty(*book.db), 0);
    }

    // Closing May ends the bin's bills of May, in the closing's own transaction; a binned bill of
    // June stays and can still come back once June is open.
    void closingEndsOnlyItsMonth() {
        Book book;
        book.add(BillKind::Receipt, form("101", "库存现金", QDate(2024, 5, 6), "50.00", "收回"));
        const QString may =
            book.add(BillKind::Receipt, form("101", "库存现金", QDate(2024, 5, 31), "60.00", "收款"));
        const QString june =
            book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 6, 1), "70.00", "付款"));
        QVERIFY(!book.remove(BillKind::Receipt, may));
        QVERIFY(!book.remove(BillKind::Payment, june));
        QVERIFY(!MonthEndClosing::close(*book.db, May));
        QCOMPARE(book.rows("SELECT Fnumb FROM Tbillbin"), QStringList{june});
        QVERIFY(!BillBin::restore(*book.db, book.binned(june), QDate(2024, 6, 1)));
        QCOMPARE(book.rows("SELECT Fnumb || ' ' || Fdate FROM Trecpaybill WHERE Ftype = '付款'"),
                 QStringList{june + " 2024-06-01"});
    }

    // Starting the books anew ends the bills of the books replaced, the binned ones too.
    void startingTheBooksEmptiesTheBin() {
        TempDatabase t;
        BookFixture fixture(t);
        auto db = t.open();
        fixture.addAccount("101", "库存现金");
        db->execute(QStringLiteral("INSERT INTO Tbillbin (Fbillkey, Faccnumb, Fnumb, Fdate, Fdebi, Ftype, "
                                   "Fdeluser, Fdeltime) VALUES (7, '101', 'SK7', '2024-04-02', 5000, '收款', "
                                   "'出纳', '2024-04-03 09:00:00')"));
        QVERIFY(!StartBooks::start(*db, May));
        QVERIFY(BillBin::list(*db).isEmpty());
        QCOMPARE(t.scalar("SELECT Fkey || ' ' || Faction FROM Taudit WHERE Ftable = 'Tbillbin'").toString(),
                 QStringLiteral("SK7 清空回收站"));
    }

    // The trail tells where a bill went: into the bin, back out of it, and, since the bill is then
    // gone from the file, what a bill was when emptying or a closing ended it; a refused restore
    // leaves no row.
    void theTrailFollowsTheBin() {
        Book book;
        const QString may =
            book.add(BillKind::Receipt, form("101", "库存现金", QDate(2024, 5, 6), "50.00", "收回"));
        const QString other =
            book.add(BillKind::Receipt, form("101", "库存现金", QDate(2024, 5, 7), "1,234.50", "收款"));
        const QString june =
            book.add(BillKind::Payment, form("102", "工行基本户", QDate(2024, 6, 1), "70.00", "付款"));
        const QString since = book.rows("SELECT max(Fid) FROM Taudit").value(0);
        const QString trail = QStringLiteral("SELECT Ftable || ' ' || Faction FROM Taudit WHERE Fid > %1 "
                                             "ORDER BY Fid")
                                  .arg(since);

        QVERIFY(!book.remove(BillKind::Receipt, may));
        QVERIFY(!BillBin::restore(*book.db, book.binned(may), PeriodStart));
        QVERIFY(!book.remove(BillKind::Receipt, may));
        QVERIFY(!book.remove(BillKind::Receipt, other));
        QVERIFY(!book.remove(BillKind::Payment, june));
        QCOMPARE(book.rows(trail), (QStringList{"Trecpaybill 删除", "Trecpaybill 从回收站恢复",
                                                "Trecpaybill 删除", "Trecpaybill 删除", "Trecpaybill 删除"}));

        book.db->execute(QStringLiteral("DELETE FROM Taccount WHERE Fnumb = '101'"));
        QVERIFY(BillBin::restore(*book.db, book.binned(may), PeriodStart));
        QCOMPARE(book.rows(trail).size(), 5);

        QVERIFY(!MonthEndClosing::close(*book.db, May));
        QCOMPARE(BillBin::empty(*book.db), 1);
        const QStringList ended = book.rows(
            QStringLiteral("SELECT Fkey || ' ' || Faction || ' ' || Fchanges FROM Taudit WHERE Fid > %1 "
                           "AND Ftable = 'Tbillbin' ORDER BY Fid")
                .arg(since));
        QCOMPARE(ended.size(), 3);
        QVERIFY2(
            ended[0].startsWith(may + " 结账清出回收站 类型：收款；账户：101；日期：2024-05-06；金额：50.00"),
            qPrintable(ended[0]));
        QVERIFY2(ended[1].startsWith(other + " 结账清出回收站 ") && ended[1].contains("金额：1,234.50"),
                 qPrintable(ended[1]));
        QVERIFY2(ended[2].startsWith(june + " 清空回收站 ") && ended[2].contains("删除人：出纳") &&
                     ended[2].contains("删除时间：2024-05-20 16:45:12"),
                 qPrintable(ended[2]));
    }
};

TESVOR_TEST_MAIN(TestBillBin)
#include "test_bill_bin.moc"
