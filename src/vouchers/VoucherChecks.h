// The checks before vouchers leave the book, as the ledger program's import makes them: every
// line names a subject of the chart, and a leaf one; every line has one amount; every voucher
// balances.
#pragma once

#include "vouchers/Subjects.h"
#include "vouchers/VoucherMaking.h"

namespace VoucherChecks {
QList<VoucherProblem> check(const QList<Voucher>& vouchers, const QHash<QString, Subject>& chart);
}
