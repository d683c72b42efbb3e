// The two kinds of bill and the one rule of their side of the ledger: a receipt is a debit (its
// amount in Fdebi), a payment a credit (in Fcred). The bill's row, its ledger row, the journal and
// the sums of the fund report all take the side from here.
#pragma once

#include <QString>

enum class BillKind { Receipt, Payment };

namespace Bills {
inline QString typeText(BillKind kind) {
    return kind == BillKind::Receipt ? QStringLiteral("收款") : QStringLiteral("付款");
}
inline bool isDebit(BillKind kind) {
    return kind == BillKind::Receipt;
}
// The column of a bill row (and of a ledger row) that holds a bill of this kind's amount.
inline QString amountField(BillKind kind) {
    return isDebit(kind) ? QStringLiteral("Fdebi") : QStringLiteral("Fcred");
}
// The one of a debit and credit pair that holds a bill of this kind's amount.
template <typename Amount> Amount& amountSide(BillKind kind, Amount& debit, Amount& credit) {
    return isDebit(kind) ? debit : credit;
}
} // namespace Bills
