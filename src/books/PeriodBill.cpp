/*
 * Maps one bill row to a PeriodBill and turns it into a ledger row. columns() and read() share the
 * one Columns list, so a query built from columns() must place those ten columns consecutively,
 * starting at the index later passed to read() as `first`.
 */
#include "books/PeriodBill.h"

namespace {
// In the order read() takes them.
const QStringList Columns = {QStringLiteral("Faccnumb"), QStringLiteral("Faccname"), QStringLiteral("Fdate"),
                             QStringLiteral("Fnumb"),    QStringLiteral("Fvouc"),    QStringLiteral("Fdesc"),
                             QStringLiteral("Fdebi"),    QStringLiteral("Fcred"),    QStringLiteral("Fname"),
                             QStringLiteral("Ftype")};
} // namespace

// Prefixes each name in Columns with the alias and a dot. For example, alias "b" gives
// "b.Faccnumb, b.Faccname, ..., b.Ftype".
QString PeriodBill::columns(const QString& alias) {
    QStringList qualified;
    for (const QString& c : Columns)
        qualified << alias + u'.' + c;
    return qualified.join(QStringLiteral(", "));
}

PeriodBill PeriodBill::read(const Statement& st, int first) {
    PeriodBill bill;
    bill.accountNumber = st.text(first);
    bill.accountName = st.text(first + 1);
    // Fdate must be in ISO form; any other text gives an invalid QDate, which ledgerRow() copies
    // into the row's year, month and day as it stands.
    bill.date = QDate::fromString(st.text(first + 2), Qt::ISODate);
    bill.number = st.text(first + 3);
    bill.voucher = st.text(first + 4);
    bill.description = st.text(first + 5);
    bill.debit = moneyAt(st, first + 6);
    bill.credit = moneyAt(st, first + 7);
    bill.counterpart = st.text(first + 8);
    bill.type = st.text(first + 9);
    return bill;
}

Money PeriodBill::movement() const {
    // A bill with nothing on its kind's side moves the balance by zero. For example, a payment of
    // 30 gives −30 and a receipt of 30 gives +30.
    const Money value = amount().value_or(Money());
    return isReceipt() ? value : -value;
}

LedgerRow PeriodBill::ledgerRow(const StoredBalance& balanceAfter) const {
    LedgerRow row;
    row.accountNumber = accountNumber;
    row.accountName = accountName;
    row.year = date.year();
    row.month = date.month();
    row.day = date.day();
    row.number = number;
    row.voucher = voucher;
    row.description = description;
    // Only the kind's side is filled. The other side of the row stays empty even when the bill
    // itself held a value there.
    Bills::amountSide(kind(), row.debit, row.credit) = amount();
    row.balance = balanceAfter;
    row.counterpart = counterpart;
    return row;
}
