// The bank reconciliation statement (银行存款余额调节表) of an account on a cut-off day: the
// books' balance brought to the bank's by what the bank booked and the books did not, and the
// statement's balance brought to the books' by what the books booked and the bank did not. An
// item counts as outstanding on the day when it is on no match, or on a match whose other side
// lies after the day. The table is no basis for booking: a missing bill is entered when its
// document arrives.
#pragma once

#include "data/Money.h"

#include <QDate>
#include <QList>
#include <QStringList>

class Database;

struct OutstandingItem {
    QDate date;
    QString number; // the bill's number, or the bank's serial
    QString text;   // the description and the counterpart
    Money amount;
};

struct BankReconciliation {
    QString accountNumber;
    QString accountName;
    QString bank;
    QString bankAccount;
    QDate cutOff;

    Money booksBalance;                   // 企业银行存款日记账余额
    Money statementBalance;               // 银行对账单余额
    QList<OutstandingItem> bankReceived;  // 银行已收、企业未收
    QList<OutstandingItem> bankPaid;      // 银行已付、企业未付
    QList<OutstandingItem> booksReceived; // 企业已收、银行未收
    QList<OutstandingItem> booksPaid;     // 企业已付、银行未付

    static Money total(const QList<OutstandingItem>& items);
    Money booksAdjusted() const;
    Money statementAdjusted() const;
    bool balanced() const { return booksAdjusted() == statementAdjusted(); }
    // Whether the sides agree, as a person reads it: equal, or how far apart.
    QString agreement() const;
    // The table as lines of text: the header, the eight lines by their labels, whether they agree,
    // then the listed items of each kind.
    QStringList lines() const;
};

namespace BankReconciliations {
// Throws StatementError when the account is no bank account or the statement has no balance on
// or before the day.
BankReconciliation build(Database& db, const QString& accountNumber, const QDate& cutOff);
} // namespace BankReconciliations
