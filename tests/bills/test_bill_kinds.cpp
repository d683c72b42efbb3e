/*
 * Checks that BillKindRules::of returns, for each BillKind, the expected window names and
 * captions, list columns, entry labels, checks, messages and numbering columns. The helpers
 * flatten the columns and checks into strings so that each list is compared whole, order included.
 */
#include "bills/BillKindRules.h"
#include "support/TestMain.h"

#include <QTest>

// Lets BillKind serve as a QTest data column.
Q_DECLARE_METATYPE(BillKind)

namespace {
// A column with a positive width shows as "field width", and one without as the field alone. In
// the receipt row, Fvouc has no width.
QStringList columnsOf(const BillKindDescription& d) {
    QStringList columns;
    for (const BillColumn& c : d.columns)
        columns << (c.width > 0 ? QStringLiteral("%1 %2").arg(c.field).arg(c.width) : c.field);
    return columns;
}

// Keeps the order in which the description holds its checks, since the two kinds differ in that
// order.
QStringList checksOf(const BillKindDescription& d) {
    QStringList checks;
    for (const BillCheck c : d.checks) {
        switch (c) {
        case BillCheck::DateGiven:
            checks << QStringLiteral("date given");
            break;
        case BillCheck::DateInPeriod:
            checks << QStringLiteral("date in period");
            break;
        case BillCheck::DescriptionGiven:
            checks << QStringLiteral("description given");
            break;
        case BillCheck::AmountValid:
            checks << QStringLiteral("amount valid");
            break;
        }
    }
    return checks;
}
} // namespace

// Each kind's description holds the very texts and names its windows, checks and numbering used
// when each window still asked for itself which kind it showed.
class TestBillKinds : public QObject {
    Q_OBJECT
private slots:
    void describesEachKind_data() {
        QTest::addColumn<BillKind>("kind");
        QTest::addColumn<QStringList>("list"); // dataset, name, caption, title, day button, group box
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("plainSums");
        QTest::addColumn<QStringList>("entry"); // name, box prefix, labels, payee box and label
        QTest::addColumn<bool>("payeeBankDetails");
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<QStringList>("messages"); // empty date, early date, zero amount
        QTest::addColumn<QStringList>("numbering");
        // Receipts have no description check and give no width for Faccnumb or Fvouc.
        QTest::newRow("receipt")
            << BillKind::Receipt
            << QStringList{"Trecbill", "Jrecbill_frm", "收款单据", "收款单", "日收款", "gb"}
            << QStringList{"Faccnumb",  "Faccname 150", "Fdate 70",   "Fnumb 70",     "Fvouc",
                           "Fdesc 120", "Fdebi 80",     "Fsettle 64", "Fsettleno 90", "Fname 150"}
            << true
            << QStringList{"Jrecbillar_frm", "c", "摘    要", "收款日期", "金 额", "ccliname", "对方单位"}
            << false << QStringList{"date given", "date in period", "amount valid"}
            << QStringList{"系统提示：日期不能为空！", "系统提示：收款日期不能小于期间！",
                           "系统提示：金额不能为零！"}
            << QStringList{"Frecbillprofix", "Frecbillcurnum"};
        // Payments check the description and check the period last, and put Fvouc third in their
        // columns.
        QTest::newRow("payment")
            << BillKind::Payment
            << QStringList{"Tpaybill", "Jpaybill_frm", "付款单据", "付款单", "日付款", "GB"}
            << QStringList{"Faccnumb 64", "Faccname 180", "Fvouc 80",   "Fdate 70",     "Fnumb 70",
                           "Fdesc 100",   "Fcred 80",     "Fsettle 64", "Fsettleno 90", "Fname 160"}
            << false
            << QStringList{"Jpaybillar_frm", "p", "摘  要", "付款日期", "金  额", "pvenname", "收 款 人"}
            << true << QStringList{"date given", "description given", "amount valid", "date in period"}
            << QStringList{"系统提示：付款日期不能为空！", "系统提示：付款日期不能小于期间！",
                           "系统提示：付款金额不能为零！"}
            << QStringList{"Fpaybillprofix", "Fpaybillcurnum"};
    }

    void describesEachKind() {
        QFETCH(BillKind, kind);
        QFETCH(QStringList, list);
        QFETCH(QStringList, columns);
        QFETCH(bool, plainSums);
        QFETCH(QStringList, entry);
        QFETCH(bool, payeeBankDetails);
        QFETCH(QStringList, checks);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, numbering);
        // of returns a reference to the stored description, and its kind must match the one asked
        // for.
        const BillKindDescription& d = BillKindRules::of(kind);
        QCOMPARE(d.kind, kind);
        QCOMPARE((QStringList{d.dataset, d.listName, d.listCaption, d.title, d.dayButton, d.groupName}),
                 list);
        QCOMPARE(columnsOf(d), columns);
        QCOMPARE(d.plainSums, plainSums);
        QCOMPARE((QStringList{d.entryName, d.boxPrefix, d.descriptionLabel, d.dateLabel, d.amountLabel,
                              d.payeeBox, d.payeeLabel}),
                 entry);
        QCOMPARE(d.payeeBankDetails, payeeBankDetails);
        QCOMPARE(checksOf(d), checks);
        QCOMPARE((QStringList{d.emptyDateMessage, d.earlyDateMessage, d.zeroAmountMessage}), messages);
        QCOMPARE((QStringList{d.prefixColumn, d.counterColumn}), numbering);
    }
};

TESVOR_TEST_MAIN(TestBillKinds)
#include "test_bill_kinds.moc"
