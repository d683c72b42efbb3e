// Matching in the file and the reconciliation statement on a generated month: a bank account that
// opened May 2024 at 100,000.00 in the ledger, its bills of May, and the bank's statement of May
// and the first of June with a cheque still out, a deposit in transit, a fee and interest.
#include "StatementFiles.h"
#include "bills/MatchedBill.h"
#include "data/Database.h"
#include "reconcile/BankReconciliation.h"
#include "reconcile/MatchStore.h"
#include "reconcile/StatementFile.h"
#include "reconcile/StatementImport.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

namespace {
// The ledger account number that every helper below inserts under and imports into.
const QString Bank = QStringLiteral("1002");
// The fixed author and time are stored with every match and import, so expected database contents
// stay stable.
const MatchAuthor Cashier{QStringLiteral("SA"), QDateTime(QDate(2024, 6, 5), QTime(10, 0))};

// Builds one reconciling month in a temporary database. Members are initialised in declaration
// order, so the file exists before open() is called on it; destruction runs in reverse, so the
// connection closes before the file goes.
struct Month {
    TempDatabase file;
    QTemporaryDir dir;
    std::unique_ptr<Database> db = file.open();

    // Amounts in the database are in cents throughout: 10000000 is the 100,000.00 carried in, and
    // 5000000 is a 50,000.00 bill.
    Month() {
        file.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
                  "('1002', '建行基本户', '建设银行', '43001234567890', '银行存款')");
        // The books run in May; April's closing carried 100,000.00 into it.
        file.exec("INSERT INTO Tsystem (Fkey, Fsysini, Faccyea, Faccmon, Faccsdate, Faccedate, Fbegdate) "
                  "VALUES (1, 1, 2024, 5, '2024-05-01', '2024-05-31', '2024-04-01')");
        // The 本月合计 row of the month before the books' period supplies the opening balance of the
        // books. Changing Fbala here changes the books' side of every reconciliation.
        file.exec("INSERT INTO Taccdet (Faccnumb, Faccname, Fyea, Fmon, Fday, Fdesc, Fdebicred, Fbala) "
                  "VALUES ('1002', '建行基本户', 2024, 4, 30, '本月合计', '借', 10000000)");
        // The books' movements: 100,000.00 + 50,000.00 - 20,000.00 - 3,000.00 - 7,000.00 +
        // 12,000.00 gives the 132,000.00 the reconciliation shows at month end.
        bill("SK01", "收款", "2024-05-02", 5000000, "货款", "华信贸易", {}, {});
        bill("FK01", "付款", "2024-05-06", 2000000, "工程款", "远大建设", "转账支票", "10203344");
        bill("FK02", "付款", "2024-05-15", 300000, "材料款", "东方钢材", "电汇", {});
        // The cheque 10203345 never appears on the bank's statement, so it remains the payment
        // still outstanding.
        bill("FK03", "付款", "2024-05-20", 700000, "设备款", "西部木业", "转账支票", "10203345");
        bill("SK02", "收款", "2024-05-30", 1200000, "货款", "华信贸易", "转账支票", {});
        statement({"1-01,2024-05-02 09:00:00,,\"50,000.00\",\"150,000.00\",华信贸易,,货款",
                   "1-02,2024-05-09 10:00:00,\"20,000.00\",,\"130,000.00\",远大建设,10203344,支票",
                   "1-03,2024-05-15 11:00:00,\"3,000.00\",,\"127,000.00\",东方钢材,,汇款",
                   "1-04,2024-05-21 08:00:00,25.00,,\"126,975.00\",,,手续费",
                   "1-05,2024-05-21 08:00:01,,31.50,\"127,006.50\",,,利息"});
        // The deposit booked on the last day of May reaches the bank only in this second file. It
        // lies past a 31 May cutoff, so it stays in transit on that day.
        statement({"1-06,2024-06-01 09:00:00,,\"12,000.00\",\"139,006.50\",华信贸易,,货款"});
    }

    // The amount goes to Fdebi for a receipt and to Fcred otherwise. Empty settle fields are
    // stored as NULL, not as empty text.
    void bill(const char* number, const char* type, const char* date, qint64 cents, const char* desc,
              const char* name, const QString& settle, const QString& settleNo) {
        const bool receipt = QString::fromUtf8(type) == QStringLiteral("收款");
        file.exec(
            "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdate, Fdebi, Fcred, Fdesc, Fname, Ftype, "
            "Fsettle, Fsettleno) VALUES ('1002', '建行基本户', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {QString::fromUtf8(number), QString::fromUtf8(date), receipt ? QVariant(cents) : QVariant(),
             receipt ? QVariant() : QVariant(cents), QString::fromUtf8(desc), QString::fromUtf8(name),
             QString::fromUtf8(type), settle.isEmpty() ? QVariant() : QVariant(settle),
             settleNo.isEmpty() ? QVariant() : QVariant(settleNo)});
    }

    // Each call writes a new numbered file, s1.csv, s2.csv and so on, through the files counter,
    // so earlier files are never overwritten. The counter is set by its in-class initialiser
    // before the constructor body first calls this.
    void statement(const QStringList& lines) {
        const QString path = dir.filePath(QStringLiteral("s%1.csv").arg(++files));
        StatementFiles::write(path, QStringList{"中国建设银行 账户明细",
                                                "账户明细编号-交易流水号,交易时间,借方发生额（支取）,"
                                                "贷方发生额（收入）,余额,对方户名,凭证号,摘要"} +
                                        lines);
        // An empty layout is passed, so the importer recognises the header by itself.
        StatementImport::run(*db, {Bank, path, {}, "SA", Cashier.time}, StatementFile::cells(path));
    }

    qint64 lineId(const char* serial) {
        return file.scalar("SELECT Fid FROM Tbankstat WHERE Fserial = ?", {QString::fromUtf8(serial)})
            .toLongLong();
    }
    qint64 billKey(const char* number) {
        return file.scalar("SELECT Fkey FROM Trecpaybill WHERE Fnumb = ?", {QString::fromUtf8(number)})
            .toLongLong();
    }
    // Each match row of a statement line is joined to the rows of its group that carry a bill key,
    // giving "line=bill:method" pairs. Rows of bills have no Fstatid, so the inner join to
    // Tbankstat drops them as left-hand rows. A line matched to two bills yields two entries, and
    // sorting makes the string comparable.
    QString matches() {
        return file
            .scalar("SELECT group_concat(x, ' ') FROM (SELECT s.Fserial || '=' || b.Fnumb || ':' || "
                    "m.Fmethod AS x "
                    "FROM Tstatmatch m JOIN Tstatmatch o ON o.Fgroup = m.Fgroup AND o.Fbillkey IS NOT NULL "
                    "JOIN Tbankstat s ON s.Fid = m.Fstatid JOIN Trecpaybill b ON b.Fkey = o.Fbillkey "
                    "ORDER BY s.Fserial, b.Fnumb) AS matched")
            .toString();
    }
    int files = 0;
};

// Amounts use the plain form without thousands separators, for example "12000.00".
QStringList numbers(const QList<OutstandingItem>& items) {
    QStringList list;
    for (const OutstandingItem& i : items)
        list << QStringLiteral("%1 %2").arg(i.number, i.amount.toPlainString());
    return list;
}
} // namespace

class TestReconciliation : public QObject {
    Q_OBJECT
private slots:
    // Up to 31 May, the cheque pairs by its number and the first deposit and the wire pair by
    // amount and day. The deposit booked on the last day is not matched because its statement line
    // falls in June. Both sides then reach 132,006.50: the books' 132,000.00 + 31.50 - 25.00, and
    // the bank's 127,006.50 + 12,000.00 - 7,000.00.
    void theMonthBalancesWithItsItemsInTransit() {
        Month m;
        // The cheque by its number; the deposit and the wire by their amounts and days.
        const AutomaticMatches matched =
            MatchStore::matchAutomatically(*m.db, Bank, QDate(2024, 5, 31), 5, Cashier);
        QCOMPARE(matched.bySettleNo, 1);
        QCOMPARE(matched.byAmountAndDate, 2);
        // 自动 is the method recorded by automatic matching.
        QCOMPARE(m.matches(), QStringLiteral("1-01=SK01:自动 1-02=FK01:自动 1-03=FK02:自动"));
        const BankReconciliation r = BankReconciliations::build(*m.db, Bank, QDate(2024, 5, 31));
        QCOMPARE(
            r.lines(),
            (QStringList{"银行存款余额调节表",
                         "开户银行：建设银行　账号：43001234567890　账户：1002 "
                         "建行基本户　截止日期：2024-05-31　单位：元",
                         "企业银行存款日记账余额\t132,000.00", "加：银行已收、企业未收\t31.50",
                         "减：银行已付、企业未付\t25.00", "调节后余额\t132,006.50",
                         "银行对账单余额\t127,006.50", "加：企业已收、银行未收\t12,000.00",
                         "减：企业已付、银行未付\t7,000.00", "调节后余额\t132,006.50", "两方调节后余额相等。",
                         "银行已收、企业未收（1 笔）：", "2024-05-21\t1-05\t利息\t31.50",
                         "银行已付、企业未付（1 笔）：", "2024-05-21\t1-04\t手续费\t25.00",
                         "企业已收、银行未收（1 笔）：", "2024-05-30\tSK02\t货款　华信贸易\t12,000.00",
                         "企业已付、银行未付（1 笔）：", "2024-05-20\tFK03\t设备款　西部木业\t7,000.00"}));
        QVERIFY(r.balanced());
    }

    // June's statement brings the deposit: matched then, it is still in transit on 31 May.
    void aLaterMatchLeavesAnEarlierDayAsItWas() {
        // Matching up to 5 June reaches the June line too, so the deposit booked on the last day
        // of May pairs with it, two days apart, and the total becomes 4.
        Month m;
        QCOMPARE(MatchStore::matchAutomatically(*m.db, Bank, QDate(2024, 6, 5), 5, Cashier).total(), 4);
        // The 31 May sheet still lists the deposit as received by the books only, although it has
        // since been matched.
        QCOMPARE(numbers(BankReconciliations::build(*m.db, Bank, QDate(2024, 5, 31)).booksReceived),
                 QStringList{"SK02 12000.00"});
        const BankReconciliation june = BankReconciliations::build(*m.db, Bank, QDate(2024, 6, 5));
        QVERIFY(june.booksReceived.isEmpty());
        // The June balance 139,006.50 is the last running balance of the second file.
        QCOMPARE(june.statementBalance.toPlainString(), QStringLiteral("139006.50"));
        QVERIFY(june.balanced());
    }

    // Once the fee and interest are booked and matched by hand, the items in transit remain; a
    // balance the ledger carried in wrongly shows as the difference.
    void bookingTheBanksItemsLeavesWhatIsInTransit() {
        // After the automatic pass, only the fee and the interest remain on the bank's side; the
        // two bills added next book them at the same amounts.
        Month m;
        MatchStore::matchAutomatically(*m.db, Bank, QDate(2024, 5, 31), 5, Cashier);
        m.bill("FK04", "付款", "2024-05-21", 2500, "手续费", "建设银行", {}, {});
        m.bill("SK03", "收款", "2024-05-21", 3150, "利息", "建设银行", {}, {});
        // A Verdict that tests false means the match was accepted.
        QVERIFY(!MatchStore::matchByHand(*m.db, {m.lineId("1-04")}, {m.billKey("FK04")}, Cashier));
        QVERIFY(!MatchStore::matchByHand(*m.db, {m.lineId("1-05")}, {m.billKey("SK03")}, Cashier));
        BankReconciliation r = BankReconciliations::build(*m.db, Bank, QDate(2024, 5, 31));
        QVERIFY(r.bankReceived.isEmpty());
        QVERIFY(r.bankPaid.isEmpty());
        QCOMPARE(numbers(r.booksReceived), QStringList{"SK02 12000.00"});
        QCOMPARE(numbers(r.booksPaid), QStringList{"FK03 7000.00"});
        // The books' balance is 132,000.00 + 31.50 - 25.00, now that the fee and the interest are
        // in the books.
        QCOMPARE(r.booksBalance.toPlainString(), QStringLiteral("132006.50"));
        QVERIFY(r.balanced());
        // Raises the carried balance by 10.00 to 100,010.00, so the books' side ends 10.00 above
        // the bank's side.
        m.file.exec("UPDATE Taccdet SET Fbala = 10001000");
        r = BankReconciliations::build(*m.db, Bank, QDate(2024, 5, 31));
        QVERIFY(!r.balanced());
        // Entry 10 of lines() is the conclusion that follows the two adjusted balances.
        QCOMPARE(r.lines().at(10), QStringLiteral("两方调节后余额不相等，相差 10.00。"));
    }

    // The empty message marks a case where the match must be accepted.
    void matchesByHandMustAgree_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("bills");
        QTest::addColumn<QString>("message");
        QTest::newRow("one line, two bills summing to it")
            << QStringList{"1-07"} << QStringList{"FK05", "FK06"} << "";
        // Payments are summed as negatives, so the line's 1,500.00 faces 800.00 + 7,000.00 =
        // 7,800.00.
        QTest::newRow("two bills, one short")
            << QStringList{"1-07"} << QStringList{"FK05", "FK03"}
            << "系统提示：对账单金额合计 -1,500.00 与单据金额合计 -7,800.00 不等，不能勾对！";
        // Two lines with two bills are refused even though both sides add up to 1,525.00 and
        // 1,500.00, since only one-to-many or many-to-one is allowed.
        QTest::newRow("many with many") << QStringList{"1-07", "1-04"} << QStringList{"FK05", "FK06"}
                                        << "系统提示：只能一笔对多笔或多笔对一笔勾对！";
        QTest::newRow("nothing chosen")
            << QStringList{} << QStringList{"FK05"} << "系统提示：请选择要勾对的对账单行和单据！";
        QTest::newRow("a bill matched already") << QStringList{"1-07"} << QStringList{"FK01"}
                                                << "系统提示：所选的对账单行或单据已勾对或已不存在！";
    }
    void matchesByHandMustAgree() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, bills);
        QFETCH(QString, message);
        Month m;
        MatchStore::matchAutomatically(*m.db, Bank, QDate(2024, 5, 31), 5, Cashier);
        // The line has a date without a time; the import accepts it. FK05 and FK06, 800.00 and
        // 700.00, together make the line's 1,500.00.
        m.statement({"1-07,2024-05-28,\"1,500.00\",,\"125,506.50\",东方钢材,,货款"});
        m.bill("FK05", "付款", "2024-05-27", 80000, "材料款", "东方钢材", {}, {});
        m.bill("FK06", "付款", "2024-05-27", 70000, "运费", "东方钢材", {}, {});
        // The count is read after setup, so only rows written by the hand match below are
        // measured.
        const int before = m.file.scalar("SELECT count(*) FROM Tstatmatch").toInt();
        QList<qint64> lineIds;
        for (const QString& l : lines)
            lineIds << m.lineId(l.toUtf8().constData());
        QList<qint64> billKeys;
        for (const QString& b : bills)
            billKeys << m.billKey(b.toUtf8().constData());
        const Verdict v = MatchStore::matchByHand(*m.db, lineIds, billKeys, Cashier);
        QCOMPARE(v ? v->message : QString(), message);
        // An accepted match writes one row per chosen line and per chosen bill; a refused one
        // writes none.
        QCOMPARE(m.file.scalar("SELECT count(*) FROM Tstatmatch").toInt(),
                 before + (message.isEmpty() ? lines.size() + bills.size() : 0));
        // All rows of an accepted hand match share one group and record the method 手工 and the user
        // SA.
        if (message.isEmpty())
            QCOMPARE(m.file
                         .scalar("SELECT count(DISTINCT Fgroup) || Fmethod || Fuser FROM Tstatmatch "
                                 "WHERE Fmethod = '手工' GROUP BY Fmethod, Fuser")
                         .toString(),
                     QStringLiteral("1手工SA"));
    }

    // A matched bill keeps its amount and date, and stays, until its match is undone.
    void aMatchedBillIsLockedUntilUndone() {
        Month m;
        MatchStore::matchAutomatically(*m.db, Bank, QDate(2024, 5, 31), 5, Cashier);
        const qint64 fk01 = m.billKey("FK01");
        // Submitting the stored date and amount unchanged is not refused; a change of one cent or
        // one day is.
        QVERIFY(!MatchedBill::refuseRevision(*m.db, fk01, BillKind::Payment, QDate(2024, 5, 6), 2000000));
        QCOMPARE(
            MatchedBill::refuseRevision(*m.db, fk01, BillKind::Payment, QDate(2024, 5, 6), 2000001)->message,
            QStringLiteral("系统提示：这张单据已与银行对账单勾对，不能修改金额；请先取消勾对！"));
        QCOMPARE(
            MatchedBill::refuseRevision(*m.db, fk01, BillKind::Payment, QDate(2024, 5, 7), 2000000)->focus,
            QStringLiteral("pdate"));
        QVERIFY(MatchedBill::refuseDeletion(*m.db, fk01));
        QVERIFY(!MatchedBill::refuseDeletion(*m.db, m.billKey("FK03"))); // not matched
        // Undoing returns true when a match was removed; the second call on the same bill finds
        // nothing and returns false.
        QVERIFY(MatchStore::undoMatchOfBill(*m.db, fk01));
        QVERIFY(!MatchedBill::refuseDeletion(*m.db, fk01));
        QVERIFY(!MatchStore::undoMatchOfBill(*m.db, fk01));
        QCOMPARE(m.matches(), QStringLiteral("1-01=SK01:自动 1-03=FK02:自动"));
        // Undoing from a line removes its whole match, the bill's side included.
        QVERIFY(MatchStore::undoMatchOfLine(*m.db, m.lineId("1-01")));
        QCOMPARE(m.matches(), QStringLiteral("1-03=FK02:自动"));
    }
};

TESVOR_TEST_MAIN(TestReconciliation)
#include "test_reconciliation.moc"
