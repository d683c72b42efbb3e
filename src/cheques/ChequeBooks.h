// Buying a cheque book for a bank account: its type, day, serial range and cost. Every serial of
// the range becomes a blank cheque of the register, in the same transaction as the book.
#pragma once

#include "data/Refusal.h"

#include <QDate>
#include <QStringList>

class Database;

struct ChequeBookForm {
    QString account; // the bank account's number (Taccount.Fnumb)
    QString kind;    // 现金支票 or 转账支票
    QDate date;      // invalid when the box is empty
    QString first;   // eight digits, as typed
    QString last;
    QString cost; // as typed; may be empty
};

namespace ChequeBooks {
// The two types a book can be of, in the order the dialog offers them.
const QStringList& kinds();
// The number of cheques a book may hold.
bool isBookSize(qint64 count);
// The checks of a purchase, in the order of the dialog's boxes; none writes.
Verdict check(Database& db, const ChequeBookForm& form);
// Checks, then stores the book and its blank cheques; the focus names the box at fault.
Verdict buy(Database& db, const ChequeBookForm& form, const QString& user);
} // namespace ChequeBooks
