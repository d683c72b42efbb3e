// Two seats on one book: seat 1's list shows the bills, then seat 2 writes through a connection of
// its own before seat 1 revises or deletes the first of them. A bill changed or deleted since the
// list showed it is never written over; the list, read again, writes what it then shows.
#include "bills/BillSave.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/Statement.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// Start of the period passed to every save and remove. The bills' date, 05-08, lies after it.
const QDate PeriodStart(2024, 5, 1);

// A receipt on account 101 dated 05-08. Only the amount varies, so the two bills saved below
// differ in their debit.
BillForm receipt(const QString& amount) {
    BillForm f;
    f.accountNumber = "101";
    f.accountName = "现金";
    f.voucher = "记1";
    f.description = "收货款";
    f.date = QDate(2024, 5, 8);
    f.amount = amount;
    return f;
}

// Every stored bill, one line each, to see that nothing changed.
QStringList book(const TempDatabase& t) {
    // Reads through a connection of its own, so it sees the stored rows rather than seat 1's
    // dataset.
    auto db = t.open();
    Statement st =
        db->prepare("SELECT Fkey, Fvouc, Fdesc, Fdate, Fdebi, Fsettleno FROM Trecpaybill ORDER BY Fkey");
    QStringList rows;
    while (st.step()) {
        QStringList row;
        for (int c = 0; c < st.columnCount(); ++c)
            row << (st.isNull(c) ? QStringLiteral("-") : st.text(c));
        rows << row.join(u' ');
    }
    return rows;
}
} // namespace

class TestBillChangedElsewhere : public QObject {
    Q_OBJECT
private slots:
    void aBillChangedElsewhereSinceShownIsNotWrittenOver_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("says"); // empty: the write goes through
        const QString changed = "系统提示：这张单据已被其他人修改，请重新查询后再修改！";
        const QString deleted = "系统提示：这张单据已被其他人删除，请重新查询！";
        // Cases that expect a refusal aim at the lowest key, the bill seat 1 makes current at row
        // 0. Cases that expect success touch the highest key or rewrite values unchanged.
        const QString first = " WHERE Fkey = (SELECT min(Fkey) FROM Trecpaybill)";
        QTest::newRow("revise, description changed")
            << "UPDATE Trecpaybill SET Fdesc = '别人改的'" + first << false << changed;
        QTest::newRow("revise, empty box filled")
            << "UPDATE Trecpaybill SET Fsettleno = 'X1'" + first << false << changed;
        QTest::newRow("revise, filled box emptied")
            << "UPDATE Trecpaybill SET Fvouc = NULL" + first << false << changed;
        QTest::newRow("revise, deleted") << "DELETE FROM Trecpaybill" + first << false << deleted;
        QTest::newRow("delete, amount changed")
            << "UPDATE Trecpaybill SET Fdebi = 1" + first << true << changed;
        QTest::newRow("delete, date changed")
            << "UPDATE Trecpaybill SET Fdate = '2024-05-09'" + first << true << changed;
        QTest::newRow("delete, deleted") << "DELETE FROM Trecpaybill" + first << true << deleted;
        QTest::newRow("revise, another bill changed")
            << "UPDATE Trecpaybill SET Fdesc = '别人改的' WHERE Fkey = (SELECT max(Fkey) FROM Trecpaybill)"
            << false << "";
        // With no WHERE clause this rewrites every row with its own value. The write still goes
        // through, so the check compares values, not whether a write took place.
        QTest::newRow("revise, same values written again")
            << "UPDATE Trecpaybill SET Fdesc = Fdesc" << false << "";
        QTest::newRow("delete, another bill deleted")
            << "DELETE FROM Trecpaybill WHERE Fkey = (SELECT max(Fkey) FROM Trecpaybill)" << true << "";
    }
    void aBillChangedElsewhereSinceShownIsNotWrittenOver() {
        QFETCH(QString, elsewhere);
        QFETCH(bool, deleting);
        QFETCH(QString, says);
        TempDatabase t;
        auto seat1 = t.open();
        Dataset bills(*seat1, DatasetCatalog::get("Trecbill"));
        bills.open();
        // A Verdict is falsy on success; both Add saves must go through to give two bills.
        QVERIFY(!BillSave::save(*seat1, bills, BillKind::Receipt, EntryMode::Add, receipt("100.00"),
                                PeriodStart));
        QVERIFY(!BillSave::save(*seat1, bills, BillKind::Receipt, EntryMode::Add, receipt("200.00"),
                                PeriodStart));
        // Row 0 is made current before seat 2 writes, so the dataset still holds the values it
        // showed.
        bills.setCurrentRow(0);
        t.exec(elsewhere);
        // Snapshot taken after seat 2's change, so any later difference comes from seat 1's write
        // alone.
        const QStringList before = book(t);

        BillForm revised = receipt("150.00");
        revised.description = "改过的摘要";
        // Wrapped in a lambda so the same write can be tried again after the refresh.
        const auto write = [&] {
            return deleting ? BillSave::remove(*seat1, bills, PeriodStart, {})
                            : BillSave::save(*seat1, bills, BillKind::Receipt, EntryMode::Revise, revised,
                                             PeriodStart);
        };
        const Verdict v = write();
        if (says.isEmpty()) {
            QVERIFY2(!v, v ? qPrintable(v->message) : "");
            // A write that goes through must change the stored rows.
            QVERIFY(book(t) != before);
            return;
        }
        QVERIFY(v);
        QCOMPARE(v->message, says);
        // Seat 2's bill stays as seat 2 left it, and nothing of the refused write remains.
        QCOMPARE(book(t), before);
        // A refused delete must not have put the bill into the bin.
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbillbin").toInt(), 0);
        // Reading again makes the list show seat 2's values, or only the remaining bill in the
        // deleted cases, so the same write now goes through.
        bills.refresh();
        bills.setCurrentRow(0);
        const Verdict again = write();
        QVERIFY2(!again, again ? qPrintable(again->message) : "");
        QVERIFY(book(t) != before);
    }
};

TESVOR_TEST_MAIN(TestBillChangedElsewhere)
#include "test_bill_changed_elsewhere.moc"
