// A bill as the vouchers need it: its account with the account's subject, its side and amount,
// and the 对方科目 it is booked against, already chosen from the bill's own, its description's or
// its counterpart's, in that order.
#pragma once

#include "books/BillKind.h"
#include "data/Money.h"

#include <QDate>
#include <QString>

struct VoucherBill {
    qint64 key = 0;
    QString account;        // Faccnumb
    QString accountName;    // Faccname
    QString accountSubject; // the account's own subject; empty when it has none
    BillKind kind = BillKind::Receipt;
    QDate date;
    QString number; // the bill's number
    QString description;
    QString counterpart; // the client or vendor named on the bill
    Money amount;        // as the bill holds it, negative for a red-ink bill
    QString counterSubject;
    // The 对方科目 is the client's or vendor's 往来科目, the counterpart its 辅助核算.
    bool counterFromParty = false;
    // Set for a bill already handed over: the voucher that took it ("付-3").
    QString handedOverAs;
};
