#include "checks/BillCounterCheck.h"

#include "data/Database.h"
#include "data/Statement.h"

#include <optional>

namespace {

const QString ReceiptType = QStringLiteral("收款");
const QString PaymentType = QStringLiteral("付款");

// Up to 18 digits fit a 64-bit integer; a longer run of digits is no number this program drew.
constexpr int MaxCounterDigits = 18;

struct Sequence {
    QString caption;
    QString prefix; // a null prefix counts as an empty one
    std::optional<qint64> counter;
    std::optional<qint64> highest;
    QString highestNumber;

    // A number of this sequence is its prefix followed by the counter in decimal digits.
    void take(const QString& number) {
        if (!number.startsWith(prefix))
            return;
        const QString digits = number.mid(prefix.size());
        if (digits.isEmpty() || digits.size() > MaxCounterDigits)
            return;
        for (const QChar c : digits)
            if (c < u'0' || c > u'9')
                return;
        const qint64 value = digits.toLongLong();
        if (!highest || value > *highest) {
            highest = value;
            highestNumber = number;
        }
    }

    std::optional<QString> problem() const {
        if (!highest || (counter && *counter >= *highest))
            return std::nullopt;
        if (!counter)
            return QStringLiteral("%1单号计数器为空，而已开出单号 %2").arg(caption, highestNumber);
        return QStringLiteral("%1单号计数器为%2，小于已开出的单号 %3")
            .arg(caption, QString::number(*counter), highestNumber);
    }
};

std::optional<qint64> integerAt(const Statement& st, int column) {
    return st.isNull(column) ? std::nullopt : std::optional<qint64>(st.integer(column));
}

} // namespace

QStringList billCounterProblems(Database& db) {
    Sequence receipts{ReceiptType, {}, {}, {}, {}};
    Sequence payments{PaymentType, {}, {}, {}, {}};
    Statement counters = db.prepare(QStringLiteral("SELECT Frecbillprofix, Frecbillcurnum, Fpaybillprofix, "
                                                   "Fpaybillcurnum FROM Tbillnumber ORDER BY Fkey LIMIT 1"));
    if (counters.step()) {
        receipts.prefix = counters.text(0);
        receipts.counter = integerAt(counters, 1);
        payments.prefix = counters.text(2);
        payments.counter = integerAt(counters, 3);
    }
    // Closed months keep their bills' numbers in the ledger too; a receipt row holds a debit.
    Statement numbers = db.prepare(
        QStringLiteral("SELECT Ftype, Fnumb FROM Trecpaybill WHERE Fnumb IS NOT NULL "
                       "UNION ALL SELECT CASE WHEN Fdebi IS NOT NULL THEN ? ELSE ? END, Fnumb FROM Taccdet "
                       "WHERE Fday IS NOT NULL AND Fnumb IS NOT NULL"));
    numbers.bindAll({ReceiptType, PaymentType});
    while (numbers.step()) {
        const QString type = numbers.text(0);
        if (type == ReceiptType)
            receipts.take(numbers.text(1));
        else if (type == PaymentType)
            payments.take(numbers.text(1));
    }
    QStringList problems;
    for (const Sequence* sequence : {&receipts, &payments})
        if (const std::optional<QString> problem = sequence->problem())
            problems << *problem;
    return problems;
}
