// A receipt or payment bill as the ledger sees it: the balance movement it makes and the ledger
// row it becomes. The closing and the journal read bills through it, so both write the same row.
#pragma once

#include "books/BillKind.h"
#include "books/LedgerRow.h"
#include "data/Money.h"

#include <QDate>

struct PeriodBill {
    // The columns read() expects, qualified by the bills' table alias: "b.Faccnumb, ...".
    static QString columns(const QString& alias);
    // Reads the columns() starting at `first`.
    static PeriodBill read(const Statement& st, int first);

    QString accountNumber;
    QString accountName;
    QDate date;
    QString number;
    QString voucher;
    QString description;
    std::optional<Money> debit;
    std::optional<Money> credit;
    QString counterpart;
    QString type;

    // A receipt by its type text; anything else counts as a payment.
    BillKind kind() const {
        return type == Bills::typeText(BillKind::Receipt) ? BillKind::Receipt : BillKind::Payment;
    }
    bool isReceipt() const { return kind() == BillKind::Receipt; }
    // The bill's amount as its row shows it, on its kind's side.
    std::optional<Money> amount() const { return Bills::amountSide(kind(), debit, credit); }
    // What the bill does to its account's balance: a receipt raises it, a payment lowers it.
    Money movement() const;
    // The bill's ledger row, with the account's balance after the bill.
    LedgerRow ledgerRow(const StoredBalance& balanceAfter) const;
};
