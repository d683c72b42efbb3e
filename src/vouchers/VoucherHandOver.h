// Handing a month's vouchers over to the accountant, in the book: the draft with every check, the
// hand-over that gives each bill its voucher in Fvouc and marks it with the hand-over (so that it
// never goes twice), the withdrawal of a hand-over the accountant has not taken, and the mark that
// the accountant took it. Each writes in one transaction.
#pragma once

#include "data/Refusal.h"
#include "vouchers/VoucherMaking.h"

#include <QDateTime>
#include <QStringList>

#include <functional>

class Database;

struct VoucherRequest {
    int year = 0;
    int month = 0;
    QStringList accounts; // all when empty
    VoucherGrouping grouping = VoucherGrouping::PerBill;
    VoucherWords words = VoucherWords::ByKind;
    // The first number of a word; where none is given, the next after the month's last.
    QHash<QString, int> firstNumbers;
    QString user;
    QDateTime time;
};

struct HandOverResult {
    Verdict refusal; // set: nothing was written
    qint64 batch = 0;
    VoucherDraft draft;
};

namespace VoucherHandOver {
// The next number of each word of the month: one after the highest handed over so far.
QHash<QString, int> nextNumbers(Database& db, int year, int month);
// The vouchers the request would make, with the problems of the bills and every check's.
VoucherDraft draft(Database& db, const VoucherRequest& request);
// Hands the draft over when it has no problem and makes at least one voucher, calling `write`
// (the file) before the commit: a throw from it leaves the book as it was.
HandOverResult handOver(Database& db, const VoucherRequest& request,
                        const std::function<void(const VoucherDraft&)>& write = {});
// Takes a hand-over back as a whole: its bills get back the voucher they held before.
Verdict withdraw(Database& db, qint64 batch);
// The accountant took the hand-over: it can no longer be withdrawn.
Verdict markTaken(Database& db, qint64 batch);
} // namespace VoucherHandOver
