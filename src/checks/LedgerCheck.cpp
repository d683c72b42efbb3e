/*
 * Reads all of Taccdet in account, year, month and Fid order and feeds each row to a LedgerWalk.
 * The walk classifies each row as opening, bill or month total, recomputes the running balance and
 * the month's debit and credit sums, and appends one message per broken rule. Its per-account
 * state is reset by startAccount() and flushed by finishMonth(), so finish() must run after the
 * last row to catch a final month left without its total. A Money overflow stops the walk and adds
 * a single line; findings made before it are kept.
 */
#include "checks/LedgerCheck.h"

#include "books/LedgerRow.h"
#include "books/LedgerTexts.h"
#include "books/StoredBalance.h"
#include "data/Database.h"
#include "data/Statement.h"

#include <optional>

namespace {

enum class RowKind { Opening, Bill, MonthTotal, Unknown };

// The Taccdet columns the walk needs. Year, month, debit and credit may each be null.
struct CheckedRow {
    qint64 fid = 0;
    QString account;
    std::optional<int> year;
    std::optional<int> month;
    bool hasDay = false;
    QString desc;
    std::optional<Money> debit;
    std::optional<Money> credit;
    StoredBalance balance;

    // Only bill rows carry a day, so a bill described as "本月合计" is still a bill.
    RowKind kind() const {
        if (hasDay)
            return RowKind::Bill;
        if (desc == LedgerTexts::Opening)
            return RowKind::Opening;
        if (desc == LedgerTexts::MonthTotal)
            return RowKind::MonthTotal;
        return RowKind::Unknown;
    }
};

// The stored integer is narrowed to int.
std::optional<int> intAt(const Statement& st, int column) {
    return st.isNull(column) ? std::nullopt : std::optional<int>(int(st.integer(column)));
}

CheckedRow readRow(const Statement& st) {
    CheckedRow row;
    row.fid = st.integer(0);
    row.account = st.text(1);
    row.year = intAt(st, 2);
    row.month = intAt(st, 3);
    row.hasDay = !st.isNull(4);
    row.desc = st.text(5);
    row.debit = moneyAt(st, 6);
    row.credit = moneyAt(st, 7);
    // Fdebicred and Fbala become the stored balance that each row is held against.
    row.balance = storedBalanceAt(st, 8, 9);
    return row;
}

QString balanceText(const StoredBalance& balance) {
    // An empty direction is shown as a marker, so a message never carries a blank where the
    // direction belongs.
    const QString direction = balance.direction.isEmpty() ? QStringLiteral("（无方向）") : balance.direction;
    return balance.amount ? direction + u' ' + balance.amount->toDisplayString() : direction;
}

QString amountText(const std::optional<Money>& amount) {
    return amount ? amount->toDisplayString() : QStringLiteral("空");
}

// Keeps the sum empty until some row has an amount. For example, empty plus 5 gives 5, and empty
// plus empty stays empty, so a month with no credits matches a total whose credit is null.
std::optional<Money> plus(const std::optional<Money>& sum, const std::optional<Money>& amount) {
    if (!amount)
        return sum;
    return sum.value_or(Money()) + *amount;
}

// Walks one account's rows in ledger order, carrying the balance from row to row and from one
// year into the next, as the closing computes it. Each row is held against the stored balance of
// the row before it, so one wrong row is reported where it is, not again in every row after it.
class LedgerWalk {
public:
    explicit LedgerWalk(QStringList& problems)
        : m_problems(problems) {}

    void take(const CheckedRow& row) {
        // Rows arrive sorted by account, so each account forms one run; a change of account closes
        // the old one's month and resets the balance and period.
        if (!m_account || row.account != *m_account)
            startAccount(row.account);
        // Such rows leave the running balance and the current period untouched.
        if (!row.year || !row.month) {
            // Opening rows wait for the start of the books without a period; nothing else may.
            if (row.kind() != RowKind::Opening)
                report(row, QStringLiteral("没有所属的年月"));
            return;
        }
        // A new period closes the previous month first. A change of year also demands an opening
        // row when the old balance was not zero.
        if (m_year != row.year || m_month != row.month) {
            finishMonth();
            if (m_year && *m_year != *row.year)
                expectCarry(row);
            m_year = row.year;
            m_month = row.month;
        }
        switch (row.kind()) {
        case RowKind::Opening:
            takeOpening(row);
            break;
        case RowKind::Bill:
            takeBill(row);
            break;
        case RowKind::MonthTotal:
            takeMonthTotal(row);
            break;
        case RowKind::Unknown:
            report(row, QStringLiteral("没有日期，摘要“%1”既不是期初余额也不是本月合计").arg(row.desc));
            break;
        }
    }

    void finish() { finishMonth(); }

private:
    void startAccount(const QString& account) {
        finishMonth();
        m_account = account;
        m_balance = Money();
        m_hasRows = false;
        m_year.reset();
        m_month.reset();
    }

    // A year that ended away from zero is carried into the next by an opening row first thing.
    void expectCarry(const CheckedRow& row) {
        // Before any opening or bill row of the account nothing has been carried, so no opening
        // row is demanded.
        if (m_hasRows && !m_balance.isZero() && row.kind() != RowKind::Opening)
            report(row, QStringLiteral("上年结余为%1，而本年没有期初余额行")
                            .arg(balanceText(StoredBalance::from(m_balance))));
    }

    void takeOpening(const CheckedRow& row) {
        const Money opening = row.balance.signedBalance();
        // The first opening row sets the balance; a later one carries the year's end into the next.
        if (m_hasRows && opening != m_balance)
            report(row, QStringLiteral("期初余额为%1，而此前的余额为%2")
                            .arg(balanceText(row.balance), balanceText(StoredBalance::from(m_balance))));
        m_balance = opening;
        m_hasRows = true;
    }

    void takeBill(const CheckedRow& row) {
        // For example, a running balance of 100 and a debit of 30 expect a stored 借 130. The
        // stored balance then replaces the computed one, so the next row is checked against what
        // this row recorded.
        m_balance = m_balance + row.debit.value_or(Money()) - row.credit.value_or(Money());
        m_hasRows = true;
        expectBalance(row);
        m_balance = row.balance.signedBalance();
        m_debitSum = plus(m_debitSum, row.debit);
        m_creditSum = plus(m_creditSum, row.credit);
        ++m_billsSinceTotal;
    }

    void takeMonthTotal(const CheckedRow& row) {
        // A total with no bills before it is reported, yet its balance is still checked and the
        // sums are still cleared.
        if (m_billsSinceTotal == 0) {
            report(row, QStringLiteral("本月合计之前没有本月的单据行"));
        } else {
            // Compares the optionals themselves, so a null total against a sum of zero still
            // counts as a difference.
            if (row.debit != m_debitSum)
                report(row, QStringLiteral("本月合计借方为%1，而本月单据借方之和为%2")
                                .arg(amountText(row.debit), amountText(m_debitSum)));
            if (row.credit != m_creditSum)
                report(row, QStringLiteral("本月合计贷方为%1，而本月单据贷方之和为%2")
                                .arg(amountText(row.credit), amountText(m_creditSum)));
        }
        // The total row repeats the balance after the month's last bill; no amount is added for
        // it.
        expectBalance(row);
        m_balance = row.balance.signedBalance();
        m_debitSum.reset();
        m_creditSum.reset();
        m_billsSinceTotal = 0;
    }

    void expectBalance(const CheckedRow& row) {
        const StoredBalance expected = StoredBalance::from(m_balance);
        if (row.balance != expected)
            report(row,
                   QStringLiteral("余额应为%1，记为%2").arg(balanceText(expected), balanceText(row.balance)));
    }

    // Every closed month with bills ends with its total, after the last bill.
    void finishMonth() {
        // Bills are only counted after m_account, m_year and m_month have been set, so
        // dereferencing them here is sound.
        if (m_billsSinceTotal > 0)
            m_problems << QStringLiteral("日记账 %1 %2年%3月：有 %4 条单据行之后没有本月合计")
                              .arg(*m_account, QString::number(*m_year), QString::number(*m_month),
                                   QString::number(m_billsSinceTotal));
        m_debitSum.reset();
        m_creditSum.reset();
        m_billsSinceTotal = 0;
    }

    void report(const CheckedRow& row, const QString& what) {
        const QString period =
            row.year && row.month
                ? QStringLiteral("%1年%2月").arg(QString::number(*row.year), QString::number(*row.month))
                : QStringLiteral("未定年月");
        m_problems << QStringLiteral("日记账 %1 %2 Fid %3（%4）：%5")
                          .arg(row.account, period, QString::number(row.fid), row.desc, what);
    }

    QStringList& m_problems;
    std::optional<QString> m_account;
    std::optional<int> m_year;
    std::optional<int> m_month;
    Money m_balance;
    bool m_hasRows = false;
    std::optional<Money> m_debitSum;
    std::optional<Money> m_creditSum;
    int m_billsSinceTotal = 0;
};

} // namespace

QStringList ledgerProblems(Database& db) {
    QStringList problems;
    Statement st = db.prepare(
        QStringLiteral("SELECT Fid, Faccnumb, Fyea, Fmon, Fday, Fdesc, Fdebi, Fcred, Fdebicred, Fbala "
                       "FROM Taccdet ORDER BY Faccnumb, Fyea, Fmon, Fid"));
    LedgerWalk walk(problems);
    try {
        // A DbError from step() is not caught here; it reaches the caller.
        while (st.step())
            walk.take(readRow(st));
        walk.finish();
    } catch (const MoneyOverflow&) {
        problems << QStringLiteral("日记账的金额超出范围，余额无法计算");
    }
    return problems;
}
