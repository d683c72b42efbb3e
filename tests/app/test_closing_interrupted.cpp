// A closing or a reversal killed at a random moment (SIGKILL to `tesvor-admin`, on a copy of a
// book large enough to take a while) leaves the ledger and the period exactly as they were
// before or exactly as a finished run leaves them, never anything in between.
#include "data/Database.h"
#include "data/Statement.h"
#include "data/Transaction.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

namespace {
// 20 accounts times 1200 bills gives 24000 bills, enough for a run to last long enough to be
// killed partway through.
constexpr int Accounts = 20;
constexpr int BillsPerAccount = 1200;
// Each command is killed this many times, on a fresh copy each time.
constexpr int Runs = 8;

// The ledger, the system record and the bills, as one digest.
QByteArray state(const QString& path) {
    // Each row's columns are written as text separated by "|", with NULL written as ∅ so that it
    // differs from an empty text. For bills, only the count and the two sums go into the digest.
    const std::unique_ptr<Database> db = Database::open(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const char* sql : {"SELECT * FROM Taccdet ORDER BY Fid", "SELECT * FROM Tsystem",
                            "SELECT count(*), sum(Fdebi), sum(Fcred) FROM Trecpaybill"}) {
        Statement st = db->prepare(QString::fromLatin1(sql));
        while (st.step()) {
            for (int c = 0; c < st.columnCount(); ++c)
                hash.addData((st.isNull(c) ? QStringLiteral("∅") : st.text(c)).toUtf8() + '|');
            hash.addData("\n");
        }
    }
    return hash.result().toHex();
}

// January 2024 of a book with many bills; `closed`: January is closed already.
void makeBook(const QString& folder, bool closed, QString& path) {
    // The book is built in a temporary database and copied into the folder at the end. The inner
    // block ends the fixture and both transactions before the copy.
    TempDatabase t;
    {
        BookFixture book(t);
        Transaction tx(book.db());
        for (int a = 0; a < Accounts; ++a) {
            const QString account = QString::number(1001 + a);
            book.addAccount(account, QStringLiteral("账户%1").arg(a));
            book.addOpening(account, QStringLiteral("借"), QStringLiteral("1000"));
        }
        tx.commit();
        // Both start and close must return an empty or false result on success, as the negations
        // require.
        QVERIFY(!StartBooks::start(book.db(), {2024, 1}));
        Transaction bills(book.db());
        for (int a = 0; a < Accounts; ++a) {
            for (int i = 0; i < BillsPerAccount; ++i) {
                // i % 31 cycles the days from 1 to 31. Every third bill (i % 3 == 0) is a 12.34
                // payment and the rest are 56.78 receipts: 400 payments and 800 receipts per
                // account.
                const QDate day(2024, 1, 1 + i % 31);
                if (i % 3 == 0)
                    book.payment(QString::number(1001 + a), day, QStringLiteral("12.34"));
                else
                    book.receipt(QString::number(1001 + a), day, QStringLiteral("56.78"));
            }
        }
        bills.commit();
        if (closed)
            QVERIFY(!MonthEndClosing::close(book.db(), {2024, 1}));
    }
    path = folder + (closed ? QStringLiteral("/closed.mdb") : QStringLiteral("/open.mdb"));
    QVERIFY(QFile::copy(t.path(), path));
}

// measure must run before interrupt, because interrupt reads the before and after digests and the
// duration that measure records.
class Interruptions {
public:
    Interruptions(QString fixture, QString command, QString folder)
        : m_fixture(std::move(fixture))
        , m_command(std::move(command))
        , m_folder(std::move(folder)) {}

    // A finished run: what it leaves and how long it takes.
    void measure() {
        m_before = state(m_fixture);
        const QString copy = copyOfFixture(QStringLiteral("finished"));
        QElapsedTimer timer;
        timer.start();
        QProcess p;
        p.start(QStringLiteral(TESVOR_ADMIN), {m_command, QStringLiteral("--db"), copy});
        QVERIFY(p.waitForFinished(120000));
        QCOMPARE(p.exitCode(), 0);
        m_duration = timer.elapsed();
        m_after = state(copy);
        // If a finished run left the books unchanged, every kill would pass trivially, so the
        // change is required.
        QVERIFY(m_after != m_before);
    }

    qint64 duration() const { return m_duration; }

    // Killed after a random delay within a finished run's duration.
    void interrupt(int run, QRandomGenerator& random, int& before, int& after) {
        const QString copy = copyOfFixture(QStringLiteral("run%1").arg(run));
        // The delay is uniform from 0 to the measured duration, both ends included, so a kill can
        // land before any work is done or after the run is over.
        const qint64 delay = random.bounded(qint64(m_duration) + 1);
        QProcess p;
        p.start(QStringLiteral(TESVOR_ADMIN), {m_command, QStringLiteral("--db"), copy});
        QVERIFY(p.waitForStarted());
        QThread::msleep(quint64(delay));
        p.kill(); // SIGKILL
        QVERIFY(p.waitForFinished(60000));
        const QByteArray found = state(copy);
        // The digest must equal either the untouched book or the finished one. Anything else means
        // the run left the books partly changed.
        QVERIFY2(found == m_before || found == m_after,
                 qPrintable(QStringLiteral("%1 killed after %2 ms left the books half changed")
                                .arg(m_command)
                                .arg(delay)));
        // Tally which of the two states the kill left behind.
        ++(found == m_before ? before : after);
    }

private:
    QString copyOfFixture(const QString& name) {
        // Copies are named by command and run, so both commands share one folder without
        // colliding. QFile::copy will not overwrite an existing file.
        const QString copy = m_folder + u'/' + m_command + u'-' + name + QStringLiteral(".mdb");
        if (!QFile::copy(m_fixture, copy))
            qFatal("cannot copy the fixture");
        return copy;
    }

    QString m_fixture;
    QString m_command;
    QString m_folder;
    QByteArray m_before;
    QByteArray m_after;
    qint64 m_duration = 0;
};
} // namespace

class TestClosingInterrupted : public QObject {
    Q_OBJECT
private slots:
    // Both books are built once and copied for each run, so no run sees another's changes.
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        makeBook(m_folder.path(), false, m_open);
        makeBook(m_folder.path(), true, m_closed);
    }

    void killedAtRandomMoments_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("closing") << "close-month";
        QTest::newRow("reversal") << "reverse-close";
    }
    void killedAtRandomMoments() {
        QFETCH(QString, command);
        // Closing starts from the open book. The reversal needs January already closed.
        Interruptions runs(command == QLatin1String("close-month") ? m_open : m_closed, command,
                           m_folder.path());
        runs.measure();
        // The fixed seed repeats the same delays on every test run.
        QRandomGenerator random(20240131);
        int before = 0;
        int after = 0;
        for (int run = 0; run < Runs; ++run)
            runs.interrupt(run, random, before, after);
        qInfo("%s takes %lld ms; killed at random: %d runs left the books as before, %d as after",
              qPrintable(command), runs.duration(), before, after);
    }

private:
    QTemporaryDir m_folder;
    QString m_open;
    QString m_closed;
};

TESVOR_TEST_MAIN(TestClosingInterrupted)
#include "test_closing_interrupted.moc"
