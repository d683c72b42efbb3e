// The bills of a month as the vouchers read them, each with the 对方科目 it is booked against: the
// bill's own, else its description's, else its counterpart's (a receipt's client, a payment's
// vendor), and with the subject of its account.
#pragma once

#include "vouchers/VoucherBill.h"

#include <QList>
#include <QSet>
#include <QStringList>

class Database;

struct MonthBills {
    QList<VoucherBill> toHandOver; // not handed over yet, in day and entry order
    QList<VoucherBill> earlier;    // handed over before
    QSet<QString> ownSubjects;     // the subjects of the organization's own accounts
};

namespace MonthBillsReading {
// `accounts` chooses the accounts (all when empty); a transfer between a chosen account and
// another own account comes with both its bills, so that it is booked once, whatever was chosen.
MonthBills read(Database& db, int year, int month, const QStringList& accounts);
} // namespace MonthBillsReading
