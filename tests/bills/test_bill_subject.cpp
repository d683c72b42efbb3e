// The 对方科目 of a bill: filled from the description's subject, else the counterpart's, never over
// one the cashier typed; saved with the bill and read back; a code the chart does not hold, or a
// subject that is not a leaf, refused at the save while the book keeps a chart.
#include "bills/BillSave.h"
#include "bills/BillSubject.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
const QDate PeriodStart(2024, 5, 1);

// Two descriptions share the name 办公用品 with different subjects; the rows expecting 6602 show which
// one the lookup uses. 收货款 has no subject, so it falls through to the counterpart. 华兴商贸 is both a
// client (1122) and a vendor (2241), so the kind decides between them.
void seedSubjects(const TempDatabase& t) {
    t.exec("INSERT INTO Tdesc (Fnumb, Fname, Fsubject) VALUES ('01', '办公用品', '6602'), "
           "('02', '收货款', NULL), ('03', '办公用品', '6601')");
    t.exec("INSERT INTO Tclient (Fnumb, Fname, Fsubject) VALUES ('C1', '华兴商贸', '1122')");
    t.exec("INSERT INTO Tvender (Fnumb, Fname, Fsubject) VALUES ('V1', '远达文具', '2202'), "
           "('V2', '华兴商贸', '2241')");
}

// A chart with one non-leaf, 1002, and two leaves. 1122 is absent from it, so that code is refused
// once the chart has rows.
void seedChart(const TempDatabase& t) {
    t.exec("INSERT INTO Tsubject (Fcode, Fname, Fdirection, Fleaf) VALUES ('1002', '银行存款', '借', 0), "
           "('1002.01', '银行存款-工行', '借', 1), ('6602', '管理费用', '借', 1)");
}

// Uses the seeded client name as payee for receipts and the seeded vendor name for payments. The
// subject box text comes from the argument.
BillForm form(BillKind kind, const QString& subject) {
    BillForm f;
    f.accountNumber = "101";
    f.accountName = "现金";
    f.description = "办公用品";
    f.date = QDate(2024, 5, 8);
    f.amount = "80.50";
    f.payee = kind == BillKind::Receipt ? "华兴商贸" : "远达文具";
    f.subject = subject;
    return f;
}

QString datasetOf(BillKind kind) {
    return kind == BillKind::Receipt ? "Trecbill" : "Tpaybill";
}
} // namespace

class TestBillSubject : public QObject {
    Q_OBJECT
private slots:
    // inBox is the subject box's text before filling, typed says whether the cashier entered it,
    // and filled is the box text expected afterwards.
    void fillRules_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("counterpart");
        QTest::addColumn<QString>("inBox");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("filled");
        const int rec = int(BillKind::Receipt);
        const int pay = int(BillKind::Payment);
        QTest::newRow("description with a subject") << rec << "办公用品"
                                                    << "某人"
                                                    << "" << false << "6602";
        QTest::newRow("counterpart with a subject") << rec << "收货款"
                                                    << "华兴商贸"
                                                    << "" << false << "1122";
        QTest::newRow("both: the description's") << rec << "办公用品"
                                                 << "华兴商贸"
                                                 << "" << false << "6602";
        QTest::newRow("neither") << rec << "杂项"
                                 << "某人"
                                 << "" << false << "";
        QTest::newRow("a vendor for a payment") << pay << "收货款"
                                                << "华兴商贸"
                                                << "" << false << "2241";
        // A typed code survives a description that would suggest another.
        QTest::newRow("typed, then the description chosen") << rec << "办公用品"
                                                            << "华兴商贸"
                                                            << "1002.01" << true << "1002.01";
        // An automatic fill is replaced even by an empty suggestion: 收货款 has no subject and 某人 is
        // no known counterpart, so the box is cleared.
        QTest::newRow("filled before, then a description without one") << rec << "收货款"
                                                                       << "某人"
                                                                       << "6602" << false << "";
        // A typed flag on an empty box does not block filling: 6602 goes in.
        QTest::newRow("typed and cleared again") << pay << "办公用品"
                                                 << ""
                                                 << "" << true << "6602";
    }
    void fillRules() {
        QFETCH(int, kind);
        QFETCH(QString, description);
        QFETCH(QString, counterpart);
        QFETCH(QString, inBox);
        QFETCH(bool, typed);
        QFETCH(QString, filled);
        TempDatabase t;
        seedSubjects(t);
        auto db = t.open();
        // Only suggested reads the database; filled decides from the box, the typed flag and the
        // suggestion alone.
        const QString suggested = BillSubject::suggested(*db, BillKind(kind), description, counterpart);
        QCOMPARE(BillSubject::filled(inBox, typed, suggested), filled);
    }

    // Saved when adding and when revising, read back by the list's dataset; emptied again.
    void roundTrip_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("receipt") << int(BillKind::Receipt);
        QTest::newRow("payment") << int(BillKind::Payment);
    }
    // The chart is seeded so that every code saved here passes the chart check.
    void roundTrip() {
        QFETCH(int, kind);
        TempDatabase t;
        seedChart(t);
        auto db = t.open();
        Dataset bills(*db, DatasetCatalog::get(datasetOf(BillKind(kind))));
        bills.open();
        QVERIFY(!BillSave::save(*db, bills, BillKind(kind), EntryMode::Add, form(BillKind(kind), " 6602 "),
                                PeriodStart));
        // The padded " 6602 " is stored trimmed, and the dataset's current row shows it without a
        // reload.
        QCOMPARE(bills.currentValue("Fsubject").toString(), QStringLiteral("6602"));
        QVERIFY(!BillSave::save(*db, bills, BillKind(kind), EntryMode::Revise,
                                form(BillKind(kind), "1002.01"), PeriodStart));
        QCOMPARE(t.scalar("SELECT Fsubject FROM Trecpaybill").toString(), QStringLiteral("1002.01"));
        QVERIFY(!BillSave::save(*db, bills, BillKind(kind), EntryMode::Revise, form(BillKind(kind), ""),
                                PeriodStart));
        // An empty box is stored as NULL, not as empty text.
        QVERIFY(t.scalar("SELECT Fsubject FROM Trecpaybill").isNull());
    }

    void codesHeldToTheChart_data() {
        QTest::addColumn<bool>("chart");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message"); // empty: saved
        QTest::newRow("a leaf of the chart") << true << "1002.01"
                                             << "";
        QTest::newRow("an empty box") << true << ""
                                      << "";
        QTest::newRow("not in the chart") << true << "1122"
                                          << "系统提示：对方科目“1122”不在会计科目中！";
        QTest::newRow("not a leaf") << true << "1002"
                                    << "系统提示：对方科目“1002”不是末级科目！";
        QTest::newRow("any code while there is no chart") << false << "1122"
                                                          << "";
    }
    // Every row runs once per kind, each on a fresh database.
    void codesHeldToTheChart() {
        QFETCH(bool, chart);
        QFETCH(QString, code);
        QFETCH(QString, message);
        for (const BillKind kind : {BillKind::Receipt, BillKind::Payment}) {
            TempDatabase t;
            if (chart)
                seedChart(t);
            auto db = t.open();
            Dataset bills(*db, DatasetCatalog::get(datasetOf(kind)));
            bills.open();
            const Verdict v = BillSave::save(*db, bills, kind, EntryMode::Add, form(kind, code), PeriodStart);
            if (message.isEmpty()) {
                QVERIFY(!v);
                continue;
            }
            QVERIFY(v);
            QCOMPARE(v->message, message);
            // The focused box is whichever box BillSave::boxName gives for the kind's subject.
            QCOMPARE(v->focus, BillSave::boxName(kind, "subject"));
            // Nothing written, no number drawn.
            QCOMPARE(t.scalar("SELECT count(*) FROM Trecpaybill").toInt(), 0);
            // Both counters are still NULL, so the refusal came before either kind drew a number.
            QVERIFY(t.scalar("SELECT coalesce(Frecbillcurnum, Fpaybillcurnum) FROM Tbillnumber").isNull());
        }
    }

    void nameOfACode() {
        TempDatabase t;
        seedChart(t);
        auto db = t.open();
        QCOMPARE(BillSubject::nameOf(*db, "1002.01"), QStringLiteral("银行存款-工行"));
        // An unknown code yields an empty name.
        QCOMPARE(BillSubject::nameOf(*db, "9999"), QString());
    }
};

TESVOR_TEST_MAIN(TestBillSubject)
#include "test_bill_subject.moc"
