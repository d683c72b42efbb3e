/*
 * Checks two pieces of book-keeping arithmetic with data-driven Qt tests: StoredBalance splitting
 * a signed money amount into a direction word and an unsigned amount and reading it back, and the
 * first and last dates AccountingMonth gives for a month. Each _data slot adds named columns and
 * rows that the matching slot fetches with QFETCH.
 */
#include "books/StoredBalance.h"
#include "data/AccountingMonth.h"
#include "support/TestMain.h"

class TestLedgerRules : public QObject {
    Q_OBJECT
private slots:
    // Zero is stored as the level direction with no amount at all, positive cents as debit, and
    // negative cents as credit with the amount made positive, so -1 becomes credit 1.
    void balanceIsStoredAsDirectionAndAmount_data() {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("hasAmount");
        QTest::addColumn<qint64>("amount");
        QTest::newRow("zero") << qint64(0) << "平" << false << qint64(0);
        QTest::newRow("debit") << qint64(12345) << "借" << true << qint64(12345);
        QTest::newRow("credit") << qint64(-1) << "贷" << true << qint64(1);
    }
    void balanceIsStoredAsDirectionAndAmount() {
        QFETCH(qint64, cents);
        QFETCH(QString, direction);
        QFETCH(bool, hasAmount);
        QFETCH(qint64, amount);
        const StoredBalance s = StoredBalance::from(Money::fromCents(cents));
        QCOMPARE(s.direction, direction);
        QCOMPARE(s.amount.has_value(), hasAmount);
        if (hasAmount)
            QCOMPARE(s.amount->cents(), amount);
        // Reading the pair back must restore the original signed cents.
        QCOMPARE(s.signedBalance().cents(), cents);
    }

    // Credit negates the stored amount on read-back while debit keeps it as is: debit -500 stays
    // -500, credit -500 gives +500, and a missing amount reads as zero.
    void readBackTreatsAnyOtherDirectionAsDebit() {
        // An opening balance keeps the amount as entered, whatever its sign.
        QCOMPARE((StoredBalance{QStringLiteral("借"), Money::fromCents(-500)}.signedBalance().cents()), -500);
        QCOMPARE((StoredBalance{QStringLiteral("贷"), Money::fromCents(-500)}.signedBalance().cents()), 500);
        QCOMPARE((StoredBalance{QStringLiteral("贷"), std::nullopt}.signedBalance().cents()), 0);
    }

    void monthBounds_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("lastDay");
        // The rows cover months of 31 and 30 days and February under Gregorian rules: 2024 is
        // leap, 1900 as a century is not, and 2000 as a multiple of 400 is.
        QTest::newRow("january") << 2024 << 1 << 31;
        QTest::newRow("april") << 2024 << 4 << 30;
        QTest::newRow("leap february") << 2024 << 2 << 29;
        QTest::newRow("common february") << 2023 << 2 << 28;
        QTest::newRow("century not leap") << 1900 << 2 << 28;
        QTest::newRow("400 years leap") << 2000 << 2 << 29;
        QTest::newRow("december") << 2025 << 12 << 31;
        QTest::newRow("november") << 2025 << 11 << 30;
    }
    void monthBounds() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, lastDay);
        QCOMPARE(AccountingMonth::firstDay(year, month), QDate(year, month, 1));
        QCOMPARE(AccountingMonth::lastDay(year, month), QDate(year, month, lastDay));
    }
};

TESVOR_TEST_MAIN(TestLedgerRules)
#include "test_ledger_rules.moc"
