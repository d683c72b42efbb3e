// Makes the month's vouchers from its bills, with no database: a receipt is 借 the account's subject
// and 贷 its 对方科目, a payment the reverse; a red-ink bill keeps its sides with negative amounts. A
// transfer between two own accounts (a bill whose 对方科目 is another own account's subject) is booked
// once, as a 付 voucher of the paying account; the receiving account's bill goes with it. Vouchers
// are numbered per word from the numbers given, in the order of their days.
#pragma once

#include "vouchers/Voucher.h"
#include "vouchers/VoucherBill.h"

#include <QHash>
#include <QSet>

struct VoucherOptions {
    VoucherGrouping grouping = VoucherGrouping::PerBill;
    VoucherWords words = VoucherWords::ByKind;
    QHash<QString, int> firstNumbers; // the first number of each word; 1 where none is given
};

// A bill left out of the vouchers, and why.
struct VoucherProblem {
    QString bill; // its number and day, to find it by
    QString message;
};

struct VoucherDraft {
    QList<Voucher> vouchers;
    // The receiving sides of transfers whose payment was handed over before: marked with that
    // payment's voucher, booked by none of these.
    QHash<qint64, QString> joinedEarlier;
    QList<VoucherProblem> problems;
    // Every bill the hand-over marks: those on a voucher and those joined to an earlier one.
    QList<qint64> billKeys() const;
};

namespace VoucherMaking {
// `bills` are the bills to hand over, in their order (day, then entry); `earlier` the month's bills
// handed over before, where a transfer's receiving side finds its payment. `names` gives each
// subject code its name. A bill without a 对方科目, or whose account has no subject, is listed in
// the problems and makes no voucher.
VoucherDraft make(const QList<VoucherBill>& bills, const QList<VoucherBill>& earlier,
                  const QSet<QString>& ownSubjects, const QHash<QString, QString>& names,
                  const VoucherOptions& options);
} // namespace VoucherMaking
