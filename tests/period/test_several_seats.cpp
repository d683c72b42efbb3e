// Several seats on one book on the database server, each a connection of its own (the second one
// in a thread, where it must wait): numbers drawn under the lock of their row, a closing and a bill
// save in the closed month kept in order by the lock on the books, each seat's own journal, and the
// changes one seat commits heard by the others.
#include "bills/BillSave.h"
#include "data/Dataset.h"
#include "data/DatasetCatalog.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "ledgers/Journal.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QSignalSpy>

#include <atomic>
#include <optional>
#include <thread>

namespace {
const QDate PeriodStart(2024, 5, 1);

BillForm receipt(const QDate& date = QDate(2024, 5, 8)) {
    BillForm f;
    f.accountNumber = "101";
    f.accountName = "现金";
    f.description = "收货款";
    f.date = date;
    f.amount = "100.00";
    return f;
}

// Work on a seat of its own in another thread: a connection made there, which no event loop
// serves. What it threw is thrown again by finish(). Declared before the transaction it waits for,
// so that a failed test ends that transaction before it waits for the thread.
class OtherSeat {
public:
    explicit OtherSeat(std::function<void()> work)
        : m_thread([this, work] {
            try {
                work();
            } catch (...) {
                m_failure = std::current_exception();
            }
        }) {}
    ~OtherSeat() {
        if (m_thread.joinable())
            m_thread.join();
    }
    void finish() {
        m_thread.join();
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    std::exception_ptr m_failure;
    std::thread m_thread;
};

// Connections of this book that wait for a lock another holds.
int waitingSeats(Database& observer) {
    Statement st = observer.prepare("SELECT count(*) FROM pg_locks WHERE NOT granted AND pid IN "
                                    "(SELECT pid FROM pg_stat_activity WHERE datname = current_database())");
    return st.step() ? int(st.integer(0)) : -1;
}

// Saves one receipt on a seat of its own; returns its number or the refusal.
QString saveOnNewSeat(const TempDatabase& t, const BillForm& form) {
    auto db = t.open();
    Dataset bills(*db, DatasetCatalog::get("Trecbill"));
    bills.open();
    if (const Verdict v = BillSave::save(*db, bills, BillKind::Receipt, EntryMode::Add, form, PeriodStart))
        return v->message;
    return bills.currentValue("Fnumb").toString();
}

QStringList column(Database& db, const QString& sql) {
    QStringList values;
    Statement st = db.prepare(sql);
    while (st.step())
        values << st.text(0);
    return values;
}

void startBooksInMay(const TempDatabase& t) {
    BookFixture book(t);
    book.addAccount("101", "现金");
    book.addAccount("102", "工行", "银行存款");
    book.addOpening("101", "借", "1000");
    book.addOpening("102", "借", "500");
    QVERIFY(!StartBooks::start(book.db(), {2024, 5}));
}
} // namespace

class TestSeveralSeats : public QObject {
    Q_OBJECT
private slots:
    void aSeatDrawsTheNextNumberOnlyOnceTheFirstSaveEnds_data() {
        QTest::addColumn<bool>("committed");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("first save committed") << true << QStringList{"SK1001", "SK1002"};
        // A failed save leaves no gap: its number goes to the next bill.
        QTest::newRow("first save failed") << false << QStringList{"SK1001"};
    }
    void aSeatDrawsTheNextNumberOnlyOnceTheFirstSaveEnds() {
        QFETCH(bool, committed);
        QFETCH(QStringList, numbers);
        TempDatabase t;
        auto seat1 = t.open();
        auto observer = t.open();
        Dataset bills(*seat1, DatasetCatalog::get("Trecbill"));
        bills.open();
        QString drawn;
        std::optional<OtherSeat> seat2;
        std::optional<Transaction> open(std::in_place, *seat1);
        QVERIFY(!BillSave::save(*seat1, bills, BillKind::Receipt, EntryMode::Add, receipt(), PeriodStart));
        seat2.emplace([&] { drawn = saveOnNewSeat(t, receipt()); });
        QTRY_VERIFY_WITH_TIMEOUT(waitingSeats(*observer) > 0, 20000);
        if (committed)
            open->commit();
        open.reset();
        seat2->finish();
        QCOMPARE(drawn, numbers.last());
        QCOMPARE(column(*observer, "SELECT Fnumb FROM Trecpaybill ORDER BY Fnumb"), numbers);
    }

    void aClosingAndASaveInTheClosedMonthKeepTheirOrder_data() {
        QTest::addColumn<bool>("saveFirst");
        QTest::newRow("the save in flight is closed with the month") << true;
        QTest::newRow("the save after the closing is refused") << false;
    }
    void aClosingAndASaveInTheClosedMonthKeepTheirOrder() {
        QFETCH(bool, saveFirst);
        TempDatabase t;
        startBooksInMay(t);
        auto seat1 = t.open();
        auto observer = t.open();
        if (saveFirst) {
            Dataset bills(*seat1, DatasetCatalog::get("Trecbill"));
            bills.open();
            Verdict closing;
            std::optional<OtherSeat> seat2;
            Transaction saving(*seat1);
            QVERIFY(
                !BillSave::save(*seat1, bills, BillKind::Receipt, EntryMode::Add, receipt(), PeriodStart));
            seat2.emplace([&] {
                auto db = t.open();
                closing = MonthEndClosing::close(*db, {2024, 5});
            });
            QTRY_VERIFY_WITH_TIMEOUT(waitingSeats(*observer) > 0, 20000);
            saving.commit();
            seat2->finish();
            QVERIFY2(!closing, closing ? qPrintable(closing->message) : "");
            QCOMPARE(column(*observer, "SELECT Fdesc FROM Taccdet WHERE Fday = 8"), QStringList{"收货款"});
            // The next bill of May finds the month closed.
            QCOMPARE(saveOnNewSeat(t, receipt()),
                     BillSave::check(BillKind::Receipt, receipt(), QDate(2024, 6, 1))->message);
            return;
        }
        QString saved;
        std::optional<OtherSeat> seat2;
        Transaction closing(*seat1);
        QVERIFY(!MonthEndClosing::close(*seat1, {2024, 5}));
        seat2.emplace([&] { saved = saveOnNewSeat(t, receipt()); });
        QTRY_VERIFY_WITH_TIMEOUT(waitingSeats(*observer) > 0, 20000);
        closing.commit();
        seat2->finish();
        QCOMPARE(saved, BillSave::check(BillKind::Receipt, receipt(), QDate(2024, 6, 1))->message);
        QCOMPARE(column(*observer, "SELECT Fnumb FROM Trecpaybill"), QStringList{});
        // A bill of the new month goes through.
        QCOMPARE(saveOnNewSeat(t, receipt(QDate(2024, 6, 3))), QStringLiteral("SK1001"));
    }

    void eachSeatBuildsAJournalOfItsOwn() {
        TempDatabase t;
        startBooksInMay(t);
        QCOMPARE(saveOnNewSeat(t, receipt()), QStringLiteral("SK1001"));
        auto seat1 = t.open();
        auto seat2 = t.open();
        Journal::build(*seat1, {2024, 5, 5, "101", "现金"}, {2024, 5});
        Journal::build(*seat2, {2024, 5, 5, "102", "工行"}, {2024, 5});
        const QString accounts = "SELECT DISTINCT Faccnumb FROM Ttemaccdet";
        QCOMPARE(column(*seat1, accounts), QStringList{"101"});
        QCOMPARE(column(*seat2, accounts), QStringList{"102"});
        QCOMPARE(column(*t.open(), accounts), QStringList{});
    }

    void aSeatHearsWhatAnotherCommitsAndNothingRolledBack() {
        TempDatabase t;
        auto seat1 = t.open();
        auto seat2 = t.open();
        // Each seat writes as an origin of its own and keeps what it hears with none: another seat's.
        const int seat1Writer = 1;
        const int seat2Writer = 2;
        QStringList heard1;
        QStringList heard2;
        seat1->listenForChanges([&](const QString& table, const void* origin) {
            if (!origin)
                heard1 << table;
        });
        seat2->listenForChanges([&](const QString& table, const void* origin) {
            if (!origin)
                heard2 << table;
        });
        {
            Transaction rolledBack(*seat1);
            seat1->prepare("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('9', '撤回的')", &seat1Writer).run();
        }
        seat1
            ->prepare("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('101', '现金', '现金')",
                      &seat1Writer)
            .run();
        {
            Transaction tx(*seat1);
            seat1->prepare("INSERT INTO Tclient (Fnumb, Fname) VALUES ('1', '华信')", &seat1Writer).run();
            seat1->prepare("UPDATE Tclient SET Fname = '华信公司'", &seat1Writer).run();
            seat1->prepare("DELETE FROM Ttemaccdet", &seat1Writer).run(); // a work table: each seat's own
            tx.commit();
        }
        // Heard in the order committed, so a rolled-back write would have come first.
        QTRY_COMPARE_WITH_TIMEOUT(heard2, (QStringList{"Taccount", "Tclient"}), 20000);
        // A seat's own writes reach it as its own, never a second time from the server.
        seat2->prepare("INSERT INTO Tvender (Fnumb, Fname) VALUES ('1', '华北')", &seat2Writer).run();
        QTRY_COMPARE_WITH_TIMEOUT(heard1, QStringList{"Tvender"}, 20000);
        QCOMPARE(heard2, (QStringList{"Taccount", "Tclient"}));
    }

    void aListOnAnotherSeatReadsItsRowsAgain() {
        TempDatabase t;
        auto seat2 = t.open();
        Dataset list(*seat2, DatasetCatalog::get("Trecbill"));
        list.open();
        QSignalSpy readAgain(&list, &Dataset::readAgain);
        QCOMPARE(saveOnNewSeat(t, receipt()), QStringLiteral("SK1001"));
        QTRY_COMPARE_WITH_TIMEOUT(list.rowCount(), 1, 20000);
        QCOMPARE(list.value(0, "Fnumb").toString(), QStringLiteral("SK1001"));
        QCOMPARE(readAgain.count(), 1);
    }
};

TESVOR_TEST_MAIN(TestSeveralSeats)
#include "test_several_seats.moc"
