// Randomized books over fourteen months that cross a year end: every balance the fund report and
// the journal show agrees with the bills themselves, before, during and after the closings, and
// reversing back to the first period and closing again rebuilds the ledger row for row.
#include "books/LedgerRow.h"
#include "checks/LedgerCheck.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/Statement.h"
#include "ledgers/FundReport.h"
#include "ledgers/Journal.h"
#include "period/ClosingReversal.h"
#include "period/MonthEndClosing.h"
#include "period/StartBooks.h"
#include "support/BookFixture.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {
constexpr int Months = 14;
const QStringList Accounts = {"101", "102", "103", "104"};

struct Bill {
    QString account;
    QDate date;
    qint64 cents; // positive: a receipt, negative: a payment
};

// What the bills say each account holds at the end of each day.
class Model {
public:
    void open(const QString& account, qint64 cents) { m_opening[account] = cents; }
    void add(const Bill& bill) { m_bills << bill; }
    const QList<Bill>& bills() const { return m_bills; }
    Money balanceAtEndOf(const QString& account, QDate day) const {
        qint64 cents = m_opening.value(account);
        for (const Bill& b : m_bills)
            if (b.account == account && b.date <= day)
                cents += b.cents;
        return Money::fromCents(cents);
    }

private:
    QHash<QString, qint64> m_opening;
    QList<Bill> m_bills;
};

QString plain(qint64 cents) {
    return Money::fromCents(cents).toPlainString();
}

// Opening balances, the start, and the bills of fourteen months from `first`.
Model makeBook(BookFixture& book, QRandomGenerator& random, AccountingPeriod first) {
    Model model;
    for (const QString& account : Accounts) {
        book.addAccount(account, QStringLiteral("账户") + account);
        if (random.bounded(4) == 0)
            continue; // no opening balance
        qint64 cents = random.bounded(1, 500000);
        if (random.bounded(5) == 0)
            cents = -cents; // typed negative: kept as typed
        const bool credit = random.bounded(2) == 0;
        book.addOpening(account, credit ? QStringLiteral("贷") : QStringLiteral("借"), plain(cents));
        model.open(account, credit ? -cents : cents);
    }
    if (StartBooks::start(book.db(), first))
        qFatal("the start was refused");
    AccountingPeriod month = first;
    for (int m = 0; m < Months; ++m, month = month.next()) {
        for (const QString& account : Accounts) {
            const int count = random.bounded(7);
            for (int i = 0; i < count; ++i) {
                const QDate day = month.firstDay().addDays(random.bounded(month.lastDay().day()));
                qint64 cents = random.bounded(1, 200000);
                Bill bill{account, day, random.bounded(2) == 0 ? cents : -cents};
                if (random.bounded(6) == 0) // a pair that cancels out on one day
                    model.add({account, day, -bill.cents});
                model.add(bill);
            }
        }
    }
    return model;
}

// In a shuffled order, so bills are entered out of date order, as a cashier catching up does.
void enterBills(BookFixture& book, QList<Bill> bills, QRandomGenerator& random) {
    std::shuffle(bills.begin(), bills.end(), random);
    for (const Bill& b : bills) {
        if (b.cents >= 0)
            book.receipt(b.account, b.date, plain(b.cents));
        else
            book.payment(b.account, b.date, plain(-b.cents));
    }
}

Money storedSigned(const Statement& st, int directionColumn) {
    return storedBalanceAt(st, directionColumn, directionColumn + 1).signedBalance();
}

// The journal's last balance of the account for January to the month's end of its year.
Money journalBalance(BookFixture& book, const QString& account, AccountingPeriod month,
                     AccountingPeriod current, int startMonth) {
    Journal::build(book.db(), {month.year, startMonth, month.month, account, QStringLiteral("账户")},
                   current);
    Statement st = book.db().prepare(QStringLiteral(
        "SELECT Fdebicred, Fbala FROM Ttemaccdet ORDER BY Fyea DESC, Fmon DESC, Fid DESC LIMIT 1"));
    return st.step() ? storedSigned(st, 0) : Money();
}

QHash<QString, Money> fundReportClosing(BookFixture& book, AccountingPeriod month, AccountingPeriod current) {
    FundReport::build(book.db(), month, current);
    QHash<QString, Money> closing;
    Statement st = book.db().prepare(QStringLiteral("SELECT Faccnumb, Fbegamou, Fteramou FROM Taccbal"));
    while (st.step()) {
        closing.insert(st.text(0), st.isNull(2) ? Money() : Money::fromCents(st.integer(2)));
        const Money opening = st.isNull(1) ? Money() : Money::fromCents(st.integer(1));
        closing.insert(st.text(0) + QStringLiteral("/opening"), opening);
    }
    return closing;
}

// Every month's fund report and the journal agree with the bills, whatever is closed.
void checkBalances(BookFixture& book, const Model& model, AccountingPeriod first, AccountingPeriod current) {
    AccountingPeriod month = first;
    for (int m = 0; m < Months; ++m, month = month.next()) {
        const QHash<QString, Money> report = fundReportClosing(book, month, current);
        for (const QString& account : Accounts) {
            const Money expected = model.balanceAtEndOf(account, month.lastDay());
            const QString where =
                QStringLiteral("%1 in %2, current %3").arg(account, month.toString(), current.toString());
            QVERIFY2(report.value(account) == expected, qPrintable("fund report closing of " + where));
            QVERIFY2(report.value(account + QStringLiteral("/opening")) ==
                         model.balanceAtEndOf(account, month.firstDay().addDays(-1)),
                     qPrintable("fund report opening of " + where));
            if (month <= current)
                QVERIFY2(journalBalance(book, account, month, current, 1) == expected,
                         qPrintable("journal from January of " + where));
        }
    }
    for (const QString& account : Accounts) {
        QVERIFY2(journalBalance(book, account, current, current, current.month) ==
                     model.balanceAtEndOf(account, current.lastDay()),
                 qPrintable("journal of the current month alone, " + account));
    }
}
} // namespace

class TestBooksRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void closeReverseAndCloseAgain_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("firstMonth");
        for (quint32 seed = 1; seed <= 6; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed)))
                << seed << int(1 + (seed * 5) % 12);
    }
    void closeReverseAndCloseAgain() {
        QFETCH(quint32, seed);
        QFETCH(int, firstMonth);
        QRandomGenerator random(seed);
        TempDatabase t;
        BookFixture book(t);
        const AccountingPeriod first{2023, firstMonth};
        Model model = makeBook(book, random, first);
        const QStringList opening = book.ledger();
        enterBills(book, model.bills(), random);

        AccountingPeriod current = first;
        for (int m = 0; m < Months; ++m) {
            checkBalances(book, model, first, current);
            const Verdict refusal = MonthEndClosing::close(book.db(), current);
            QVERIFY(!refusal);
            current = current.next();
        }
        checkBalances(book, model, first, current);
        // The file's own check reads the ledger by its rules, independently of the closing.
        QCOMPARE(ledgerProblems(book.db()), QStringList());
        const QStringList closed = book.ledger();

        for (int m = 0; m < Months; ++m) {
            QVERIFY(!ClosingReversal::reverse(book.db(), current));
            current = current.previous();
        }
        QCOMPARE(current, first);
        const Verdict refusal = ClosingReversal::reverse(book.db(), current);
        QVERIFY(refusal);
        QCOMPARE(refusal->message, ClosingReversal::FirstPeriod);
        QCOMPARE(book.ledger(), opening);

        for (int m = 0; m < Months; ++m) {
            QVERIFY(!MonthEndClosing::close(book.db(), current));
            current = current.next();
        }
        QCOMPARE(book.ledger(), closed);
    }
};

TESVOR_TEST_MAIN(TestBooksRoundTrip)
#include "test_books_round_trip.moc"
