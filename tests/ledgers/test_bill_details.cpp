// The receipt and payment details: which bills a query lists, and the query dialog's checks.
#include "data/Dataset.h"
#include "ledgers/BillDetails.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(BillKind)

namespace {
// Receipts SK1..SK4 and payments FK5..FK6 over April and May 2024.
void makeBills(BookFixture& book) {
    book.addAccount("101", "现金");
    book.addAccount("102", "工行");
    book.receipt("101", {2024, 4, 30}, "1");
    book.receipt("101", {2024, 5, 1}, "2");
    book.receipt("102", {2024, 5, 31}, "3");
    book.receipt("101", {2024, 5, 31}, "4");
    book.payment("101", {2024, 5, 10}, "5");
    book.payment("102", {2024, 6, 1}, "6");
    const QList<std::pair<const char*, const char*>> names = {{"SK1", "华星公司"}, {"SK2", "星光50%商行"},
                                                              {"SK3", "北方_星"},  {"SK4", "南方星级酒店"},
                                                              {"FK5", "华星公司"}, {"FK6", "明星"}};
    for (const auto& [number, name] : names)
        book.db()
            .prepare(QStringLiteral("UPDATE Trecpaybill SET Fname = ? WHERE Fnumb = ?"))
            .bindAll({QString::fromUtf8(name), QString::fromLatin1(number)})
            .run();
}
} // namespace

class TestBillDetails : public QObject {
    Q_OBJECT
private slots:
    void queriesListTheirBills_data() {
        QTest::addColumn<BillKind>("kind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("counterpart");
        QTest::addColumn<QStringList>("numbers");
        const QDate may1(2024, 5, 1);
        const QDate may31(2024, 5, 31);
        const BillKind receipts = BillKind::Receipt;
        const BillKind payments = BillKind::Payment;
        QTest::newRow("the current period's receipts") << receipts << may1 << may31 << ""
                                                       << "" << QStringList{"SK2", "SK3", "SK4"};
        QTest::newRow("the current period's payments") << payments << may1 << may31 << ""
                                                       << "" << QStringList{"FK5"};
        QTest::newRow("a closed month up to today")
            << receipts << QDate(2024, 4, 1) << QDate(2024, 6, 15) << ""
            << "" << QStringList{"SK1", "SK2", "SK3", "SK4"};
        QTest::newRow("one day, in entry order") << receipts << may31 << may31 << ""
                                                 << "" << QStringList{"SK3", "SK4"};
        QTest::newRow("one account") << receipts << may1 << may31 << "101"
                                     << "" << QStringList{"SK2", "SK4"};
        QTest::newRow("an unknown account") << receipts << may1 << may31 << "10"
                                            << "" << QStringList();
        QTest::newRow("a part of several names") << receipts << QDate(2024, 4, 1) << may31 << ""
                                                 << "星" << QStringList{"SK1", "SK2", "SK3", "SK4"};
        QTest::newRow("a percent sign is a character") << receipts << QDate(2024, 4, 1) << may31 << ""
                                                       << "50%" << QStringList{"SK2"};
        QTest::newRow("an underscore is a character") << receipts << QDate(2024, 4, 1) << may31 << ""
                                                      << "_" << QStringList{"SK3"};
        QTest::newRow("a quote is a character") << receipts << QDate(2024, 4, 1) << may31 << ""
                                                << "'" << QStringList();
        QTest::newRow("account and counterpart")
            << payments << QDate(2024, 1, 1) << QDate(2024, 12, 31) << "102"
            << "星" << QStringList{"FK6"};
    }
    void queriesListTheirBills() {
        QFETCH(BillKind, kind);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, account);
        QFETCH(QString, counterpart);
        QFETCH(QStringList, numbers);
        TempDatabase t;
        BookFixture book(t);
        makeBills(book);
        Dataset bills(book.db(), DatasetCatalog::get(BillDetails::datasetName(kind)));
        const BillQuery st = BillDetails::statement(kind, {from, to, account, counterpart});
        bills.setStatement(st.sql, st.params);
        bills.open();
        QStringList listed;
        for (int row = 0; row < bills.rowCount(); ++row)
            listed << bills.value(row, QStringLiteral("Fnumb")).toString();
        QCOMPARE(listed, numbers);
    }

    void queryChecks_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no start") << QDate() << QDate(2024, 5, 1) << "系统提示：开始日期不能为空！"
                                  << "sdate";
        QTest::newRow("no end") << QDate(2024, 5, 1) << QDate() << "系统提示：结束日期不能为空！"
                                << "edate";
        QTest::newRow("end before start")
            << QDate(2024, 5, 2) << QDate(2024, 5, 1) << "系统提示：开始日期不能大于结束日 期！"
            << "sdate";
        QTest::newRow("one day") << QDate(2024, 5, 2) << QDate(2024, 5, 2) << ""
                                 << "";
    }
    void queryChecks() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const Verdict refusal = BillDetails::check({from, to, {}, {}});
        QCOMPARE(refusal.has_value(), !message.isEmpty());
        if (refusal) {
            QCOMPARE(refusal->message, message);
            QCOMPARE(refusal->focus, focus);
        }
    }
};

TESVOR_TEST_MAIN(TestBillDetails)
#include "test_bill_details.moc"
