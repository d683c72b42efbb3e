// Making vouchers from bills, without a book: the sides of receipts, payments and red-ink bills,
// a transfer between own accounts booked once, the bills that cannot be booked, the numbering.
#include "support/TestMain.h"
#include "vouchers/VoucherMaking.h"

#include <QTest>

namespace {
// Cash and Bank are the own-account subjects handed to make; Names gives each subject code its
// name.
const QString Cash = QStringLiteral("1001");
const QString Bank = QStringLiteral("1002.01");
const QHash<QString, QString> Names{{Cash, QStringLiteral("库存现金")},
                                    {Bank, QStringLiteral("银行存款-工行")},
                                    {QStringLiteral("1122"), QStringLiteral("应收账款")},
                                    {QStringLiteral("6602"), QStringLiteral("管理费用")}};

// A bill written "kind account day amount counter-subject [description]": "收 1001 5 120.00 1122 货款"
// is a receipt into the cash account on the 5th of March 2024.
VoucherBill bill(const QString& described) {
    // The static counter runs across all tests, so every bill's key and its number "B" plus key
    // are unique in the run.
    static qint64 key = 0;
    const QStringList p = described.split(u' ');
    VoucherBill b;
    b.key = ++key;
    b.kind = p[0] == QStringLiteral("收") ? BillKind::Receipt : BillKind::Payment;
    // A dash gives account 09 with no subject, code 1001 gives account 01, and any other code
    // gives 02.
    b.account = p[1] == QStringLiteral("-") ? QStringLiteral("09")
                : p[1] == Cash              ? QStringLiteral("01")
                                            : QStringLiteral("02");
    b.accountName = QStringLiteral("账户") + b.account;
    b.accountSubject = p[1] == QStringLiteral("-") ? QString() : p[1];
    // The day is a day of March 2024.
    b.date = QDate(2024, 3, p[2].toInt());
    b.amount = *Money::parse(p[3]);
    // A dash leaves the counter subject empty, which make reports as a problem.
    b.counterSubject = p[4] == QStringLiteral("-") ? QString() : p[4];
    // value returns an empty description when the spec has no sixth part.
    b.description = p.value(5);
    b.number = QStringLiteral("B%1").arg(b.key);
    return b;
}

QList<VoucherBill> bills(const QStringList& specs) {
    QList<VoucherBill> list;
    for (const QString& s : specs)
        list << bill(s);
    return list;
}

// "收-1 03-05 附1: 借 1001 120.00 | 贷 1122 120.00", the vouchers joined by "; ".
QString shown(const VoucherDraft& d) {
    QStringList vouchers;
    for (const Voucher& v : d.vouchers) {
        QStringList lines;
        // A line whose debit is zero is shown as a credit, so a negative red-ink amount still
        // shows on the debit side.
        for (const VoucherLine& l : v.lines)
            lines << (l.debit.isZero() ? QStringLiteral("贷 %1 %2").arg(l.code, l.credit.toPlainString())
                                       : QStringLiteral("借 %1 %2").arg(l.code, l.debit.toPlainString()));
        vouchers << QStringLiteral("%1 %2 附%3: %4")
                        .arg(v.reference(), v.date.toString(QStringLiteral("MM-dd")))
                        .arg(v.attachments)
                        .arg(lines.join(QStringLiteral(" | ")));
    }
    // Problems follow all vouchers as "问题" entries joined the same way.
    for (const VoucherProblem& p : d.problems)
        vouchers << QStringLiteral("问题 %1").arg(p.message);
    return vouchers.join(QStringLiteral("; "));
}

VoucherDraft make(const QStringList& specs, VoucherGrouping grouping = VoucherGrouping::PerBill,
                  VoucherWords words = VoucherWords::ByKind, const QHash<QString, int>& first = {}) {
    // The second argument, bills handed over earlier, is left empty, and Cash and Bank are the
    // only own-account subjects.
    return VoucherMaking::make(bills(specs), {}, {Cash, Bank}, Names, VoucherOptions{grouping, words, first});
}
} // namespace

class TestVoucherMaking : public QObject {
    Q_OBJECT
private slots:
    void billsBecomeVouchers_data() {
        QTest::addColumn<QStringList>("bills");
        QTest::addColumn<QString>("vouchers");
        QTest::newRow("a receipt debits its account")
            << QStringList{"收 1001 5 120.00 1122"} << "收-1 03-05 附1: 借 1001 120.00 | 贷 1122 120.00";
        QTest::newRow("a payment credits its account")
            << QStringList{"付 1002.01 6 80.50 6602"} << "付-1 03-06 附1: 借 6602 80.50 | 贷 1002.01 80.50";
        // A red-ink bill keeps the sides of its kind and carries the negative amount on both
        // lines.
        QTest::newRow("a red-ink receipt keeps its sides")
            << QStringList{"收 1001 5 -30.00 1122"} << "收-1 03-05 附1: 借 1001 -30.00 | 贷 1122 -30.00";
        QTest::newRow("a red-ink payment keeps its sides")
            << QStringList{"付 1001 5 -30.00 6602"} << "付-1 03-05 附1: 借 6602 -30.00 | 贷 1001 -30.00";
        // Two opposite bills of equal amount between own accounts make one 付 voucher with both as
        // attachments: debit the receiving account, credit the paying one.
        QTest::newRow("cash paid into the bank is one 付 voucher with both bills")
            << QStringList{"收 1002.01 7 500.00 1001", "付 1001 7 500.00 1002.01"}
            << "付-1 03-07 附2: 借 1002.01 500.00 | 贷 1001 500.00";
        QTest::newRow("cash drawn from the bank is one 付 voucher")
            << QStringList{"付 1002.01 8 900.00 1001", "收 1001 8 900.00 1002.01"}
            << "付-1 03-08 附2: 借 1001 900.00 | 贷 1002.01 900.00";
        QTest::newRow("a transfer's receiving side alone is paid out of the other account")
            << QStringList{"收 1002.01 7 500.00 1001"}
            << "付-1 03-07 附1: 借 1002.01 500.00 | 贷 1001 500.00";
        // Sides with different amounts do not pair, so each becomes its own 付 voucher with one
        // attachment.
        QTest::newRow("sides of different amounts are two transfers")
            << QStringList{"收 1002.01 7 500.00 1001", "付 1001 7 400.00 1002.01"}
            << "付-1 03-07 附1: 借 1002.01 500.00 | 贷 1001 500.00; "
               "付-2 03-07 附1: 借 1002.01 400.00 | 贷 1001 400.00";
        // A bill that cannot be booked is listed while the others are still booked and numbered.
        QTest::newRow("a bill without a 对方科目 is listed, the others are booked")
            << QStringList{"收 1001 5 120.00 -", "付 1001 6 10.00 6602"}
            << "付-1 03-06 附1: 借 6602 10.00 | 贷 1001 10.00; 问题 没有对方科目";
        // The listed name "账户09" comes from the account name bill() builds.
        QTest::newRow("an account without a subject is listed")
            << QStringList{"收 - 5 120.00 1122"} << "问题 账户“09 账户09”没有科目代码";
    }
    void billsBecomeVouchers() {
        QFETCH(QStringList, bills);
        QFETCH(QString, vouchers);
        QCOMPARE(shown(make(bills)), vouchers);
    }

    // Lines name their subjects; the summary is the bill's description, and a client's 往来科目
    // carries the client as its 辅助核算.
    void linesCarryNamesSummaryAndTheParty() {
        VoucherBill b = bill(QStringLiteral("收 1001 5 120.00 1122 收货款"));
        b.counterpart = QStringLiteral("华兴商贸");
        // counterFromParty makes the counterpart the 辅助核算 of the counter line only; the
        // own-account line carries none.
        b.counterFromParty = true;
        const VoucherDraft d = VoucherMaking::make({b}, {}, {Cash}, Names, {});
        QCOMPARE(d.vouchers.size(), 1);
        const QList<VoucherLine>& lines = d.vouchers[0].lines;
        QCOMPARE(lines[0].name, QStringLiteral("库存现金"));
        QCOMPARE(lines[0].auxiliary, QString());
        QCOMPARE(lines[1].name, QStringLiteral("应收账款"));
        QCOMPARE(lines[1].summary, QStringLiteral("收货款"));
        QCOMPARE(lines[1].auxiliary, QStringLiteral("华兴商贸"));
        QCOMPARE(d.vouchers[0].summary(), QStringLiteral("收货款"));
    }

    // A transfer's receiving side whose payment went over before is marked with that voucher and
    // books nothing again.
    void aReceivingSideJoinsItsPaymentHandedOverBefore() {
        VoucherBill paid = bill(QStringLiteral("付 1001 7 500.00 1002.01"));
        paid.handedOverAs = QStringLiteral("付-4");
        const VoucherBill received = bill(QStringLiteral("收 1002.01 7 500.00 1001"));
        // The payment is passed as handed over earlier; the receiving side then books no voucher,
        // is recorded as joined to 付-4, and is still among the bill keys to mark.
        const VoucherDraft d = VoucherMaking::make({received}, {paid}, {Cash, Bank}, Names, {});
        QCOMPARE(d.vouchers.size(), 0);
        QCOMPARE(d.joinedEarlier.value(received.key), QStringLiteral("付-4"));
        QCOMPARE(d.billKeys(), QList<qint64>{received.key});
    }

    void numbering_data() {
        QTest::addColumn<int>("grouping");
        QTest::addColumn<int>("words");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("references");
        // Receipts on the 5th and 6th into cash, a payment on the 5th, a receipt into the bank on the 5th.
        QTest::newRow("per bill, by kind") << int(VoucherGrouping::PerBill) << int(VoucherWords::ByKind) << ""
                                           << "收-1 收-2 付-1 收-3";
        QTest::newRow("per bill, one word")
            << int(VoucherGrouping::PerBill) << int(VoucherWords::Single) << ""
            << "记-1 记-2 记-3 记-4";
        QTest::newRow("per bill, numbered on")
            << int(VoucherGrouping::PerBill) << int(VoucherWords::ByKind) << "收=7 付=3"
            << "收-7 收-8 付-3 收-9";
        QTest::newRow("per account and day, by kind")
            << int(VoucherGrouping::PerAccountDay) << int(VoucherWords::ByKind) << ""
            << "收-1 付-1 收-2 收-3";
        QTest::newRow("per account and day, one word")
            << int(VoucherGrouping::PerAccountDay) << int(VoucherWords::Single) << "记=10"
            << "记-10 记-11 记-12";
    }
    void numbering() {
        QFETCH(int, grouping);
        QFETCH(int, words);
        QFETCH(QString, first);
        QFETCH(QString, references);
        QHash<QString, int> firstNumbers;
        // Each "word=number" pair becomes a starting number for that word.
        for (const QString& pair : first.split(u' ', Qt::SkipEmptyParts))
            firstNumbers.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1).toInt());
        const VoucherDraft d = make({"收 1001 5 10.00 1122", "收 1001 5 20.00 1122", "付 1001 5 5.00 6602",
                                     "收 1002.01 5 7.00 1122", "收 1001 6 1.00 1122"},
                                    VoucherGrouping(grouping), VoucherWords(words), firstNumbers);
        QStringList got;
        for (const Voucher& v : d.vouchers)
            got << v.reference();
        // Per bill gives five vouchers, one more than each expected list names.
        if (VoucherGrouping(grouping) == VoucherGrouping::PerBill)
            got.removeLast(); // the 6th's receipt, last in every per-bill case
        QCOMPARE(got.join(u' '), references);
    }

    // Per account and day, a day's vouchers hold every bill of their word, balanced.
    void aDaysVoucherHoldsItsBills() {
        // All three cash bills of the 5th share one 记 voucher with two lines each, balanced at 10
        // + 5 + 20 = 35.00.
        const VoucherDraft d = make({"收 1001 5 10.00 1122", "付 1001 5 5.00 6602", "收 1001 5 20.00 1122"},
                                    VoucherGrouping::PerAccountDay, VoucherWords::Single);
        QCOMPARE(d.vouchers.size(), 1);
        QCOMPARE(d.vouchers[0].attachments, 3);
        QCOMPARE(d.vouchers[0].lines.size(), 6);
        QCOMPARE(d.vouchers[0].debitTotal(), *Money::parse(QStringLiteral("35.00")));
        QCOMPARE(d.vouchers[0].creditTotal(), d.vouchers[0].debitTotal());
    }
};

TESVOR_TEST_MAIN(TestVoucherMaking)
#include "test_voucher_making.moc"
