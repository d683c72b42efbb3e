// The two kinds of bill: a receipt keeps its amount in Fdebi, a payment in Fcred.
#pragma once

#include <QString>

enum class BillKind { Receipt, Payment };

namespace Bills {
inline QString typeText(BillKind kind) {
    return kind == BillKind::Receipt ? QStringLiteral("收款") : QStringLiteral("付款");
}
inline QString amountField(BillKind kind) {
    return kind == BillKind::Receipt ? QStringLiteral("Fdebi") : QStringLiteral("Fcred");
}
} // namespace Bills
