/*
 * Runs the saver program named by TESVOR_BILL_SAVER against a temporary database, then kills it
 * with SIGKILL after a random delay. Five runs on the same file add bills on top of one another.
 * After each kill, SQL queries check the stored bills and the numbering counters.
 */
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QRandomGenerator>

#include <csignal>

// A process saving bills is killed at random moments: every bill is whole with its number or
// absent, and each counter equals the highest number of its sequence, with no gap.
class TestBillKill : public QObject {
    Q_OBJECT
private slots:
    void killedSavesLeaveWholeBills() {
        TempDatabase t;
        // Without prefixes, Fnumb holds only the sequence number, so CAST(Fnumb AS INTEGER) below
        // reads it directly.
        t.exec("UPDATE Tbillnumber SET Frecbillprofix = NULL, Fpaybillprofix = NULL");
        // A fixed seed makes the kill delays repeat from one test run to the next.
        QRandomGenerator random(20241212);
        for (int run = 0; run < 5; ++run) {
            QProcess saver;
            saver.start(QStringLiteral(TESVOR_BILL_SAVER), {t.path()});
            QVERIFY(saver.waitForStarted());
            // bounded(400) yields 0 to 399, so each kill comes 150 to 549 ms after the start.
            QTest::qWait(150 + int(random.bounded(400)));
            ::kill(pid_t(saver.processId()), SIGKILL);
            QVERIFY(saver.waitForFinished());
            // CrashExit shows that the kill ended the process, not a normal finish.
            QCOMPARE(saver.exitStatus(), QProcess::CrashExit);

            // A bill counts as broken if it lacks a number, date or account, or has neither a
            // debit nor a credit.
            QCOMPARE(t.scalar("SELECT count(*) FROM Trecpaybill WHERE Fnumb IS NULL OR Fdate IS NULL OR "
                              "Faccnumb IS NULL OR coalesce(Fdebi, Fcred) IS NULL")
                         .toInt(),
                     0);
            for (const char* type : {"收款", "付款"}) {
                const QString counter =
                    QString::fromUtf8(type) == "收款" ? "Frecbillcurnum" : "Fpaybillcurnum";
                const int bills =
                    t.scalar("SELECT count(*) FROM Trecpaybill WHERE Ftype = ?", {QString::fromUtf8(type)})
                        .toInt();
                const QVariant highest =
                    t.scalar("SELECT max(CAST(Fnumb AS INTEGER)) FROM Trecpaybill WHERE Ftype = ?",
                             {QString::fromUtf8(type)});
                const QVariant stored = t.scalar("SELECT " + counter + " FROM Tbillnumber");
                // With no bills of a kind, its counter must still be NULL.
                if (bills == 0) {
                    QVERIFY(stored.isNull());
                    continue;
                }
                QCOMPARE(stored.toLongLong(), highest.toLongLong());
                // Numbering starts at 1001, so three bills of a kind must end at 1003.
                QCOMPARE(highest.toLongLong(), 1000 + bills); // numbers from 1001 on, none lost
            }
        }
        // At least one bill must have been saved over the five runs, so that the checks above are
        // not met vacuously.
        QVERIFY(t.scalar("SELECT count(*) FROM Trecpaybill").toInt() > 0);
    }
};

TESVOR_TEST_MAIN(TestBillKill)
#include "test_bill_kill.moc"
