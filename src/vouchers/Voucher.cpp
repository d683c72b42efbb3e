/*
 * Each total adds up one side's amounts over all lines, starting from a default Money.
 */
#include "vouchers/Voucher.h"

Money Voucher::debitTotal() const {
    Money total;
    for (const VoucherLine& line : lines)
        total += line.debit;
    return total;
}

Money Voucher::creditTotal() const {
    Money total;
    for (const VoucherLine& line : lines)
        total += line.credit;
    return total;
}
