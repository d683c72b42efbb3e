// Several programs saving receipts on one book at the same moment: every bill gets a number of its
// own, and the numbers run on without a gap.
#include "data/Statement.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QProcess>

#include <memory>
#include <vector>

// Runs several copies of a saver program at once on one temporary database, then checks the saved
// bills as a whole; the ordering is only checked after every child has exited.
class TestSeatNumbering : public QObject {
    Q_OBJECT
private slots:
    void seatsSavingAtOnceDrawDistinctNumbersWithoutGaps() {
        constexpr int Seats = 3;
        constexpr int Bills = 25;
        TempDatabase t;
        std::vector<std::unique_ptr<QProcess>> seats;
        for (int s = 0; s < Seats; ++s) {
            seats.push_back(std::make_unique<QProcess>());
            // Each child is started with the database path and how many receipts to save, and all
            // start before any is awaited, so they run concurrently.
            seats.back()->start(QStringLiteral(TESVOR_SEAT_SAVER), {t.path(), QString::number(Bills)});
        }
        // A child must finish within two minutes with exit code 0; otherwise its standard error
        // becomes the failure message.
        for (const auto& seat : seats) {
            QVERIFY(seat->waitForFinished(120000));
            QVERIFY2(seat->exitStatus() == QProcess::NormalExit && seat->exitCode() == 0,
                     seat->readAllStandardError().constData());
        }
        // 3 seats of 25 bills give 75 numbers, SK1001 to SK1075; all have four digits, so the text
        // sort of Fnumb is also numeric and any duplicate or gap breaks the match.
        QStringList expected;
        for (int n = 1; n <= Seats * Bills; ++n)
            expected << QStringLiteral("SK%1").arg(1000 + n);
        QStringList numbers;
        const std::unique_ptr<Database> db = t.open();
        Statement st = db->prepare("SELECT Fnumb FROM Trecpaybill ORDER BY Fnumb");
        while (st.step())
            numbers << st.text(0);
        QCOMPARE(numbers, expected);
        // The receipt counter must end on the last number drawn, 1075.
        QCOMPARE(t.scalar("SELECT Frecbillcurnum FROM Tbillnumber").toInt(), 1000 + Seats * Bills);
    }
};

TESVOR_TEST_MAIN(TestSeatNumbering)
#include "test_seat_numbering.moc"
