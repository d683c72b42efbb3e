// The receipt and payment details ("收款明细", "付款明细"): the statement that lists bills of one
// type over a range of days, optionally of one account and of counterparts whose name contains
// a text, and the checks of the details' query dialog.
#pragma once

#include "bills/BillQueries.h"
#include "data/Refusal.h"

struct BillDetailFilter {
    QDate from; // null: the date box is empty
    QDate to;
    QString accountNumber; // empty: every account
    QString counterpart;   // empty: every counterpart
};

namespace BillDetails {
// The dataset the details window shows: "Trecbill" or "Tpaybill".
QString datasetName(BillKind kind);
// Bills of the kind dated from `from` to `to` (both included), exactly of the account when one
// is given, and whose counterpart contains the text anywhere, taken literally ("%" and "_"
// are no wildcards); by date and entry order.
BillQuery statement(BillKind kind, const BillDetailFilter& filter);
// The query dialog's checks in their order: the start date, the end date, their order.
Verdict check(const BillDetailFilter& filter);
} // namespace BillDetails
