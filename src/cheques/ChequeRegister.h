// The steps of the cheque register: claiming a blank cheque, writing it, taking its stub back,
// voiding it or reporting it lost. Each step checks the state it starts from and its own boxes,
// then writes the cheque's new state with the step's day and user into the register, all in one
// transaction. Writing a cheque for a payment goes through here too (ChequePaymentLink).
#pragma once

#include "cheques/ChequeState.h"
#include "data/Money.h"
#include "data/Refusal.h"

#include <QDate>
#include <QString>

#include <optional>

class Database;

// One cheque of the register as the steps need it.
struct Cheque {
    qint64 id = 0;
    QString account;
    QString kind; // 现金支票 or 转账支票
    QString serial;
    ChequeState state = ChequeState::Blank;
    std::optional<Money> limit; // set when claimed with a limit
    qint64 billKey = 0;         // the payment it settles; 0: none
    QDate lastStep;             // the day of its last step, or of its book's purchase
};

struct ChequeStep {
    ChequeState to = ChequeState::Claimed;
    QDate date;
    // 领用
    QString claimer;
    QString department;
    QString purpose;
    QString limit; // as typed; may be empty
    // 签发
    QString payee;
    QString amount; // as typed
    // 报销: the stub's note; 作废 and 挂失: the reason
    QString note;
};

namespace ChequeRegister {
std::optional<Cheque> find(Database& db, qint64 chequeId);
std::optional<Cheque> findSerial(Database& db, const QString& account, const QString& serial);
// Refused when a cheque in state `from` cannot take the step to `to`.
Verdict refuseState(const QString& serial, ChequeState from, ChequeState to);
// The checks of a step, in the order of the step dialog's boxes; none writes.
Verdict check(const Cheque& cheque, const ChequeStep& step);
// Checks, then takes the cheque to the step's state.
Verdict apply(Database& db, qint64 chequeId, const ChequeStep& step, const QString& user);
// Writes the cheque as issued for the payment `billKey` (numbered `billNumber`); the caller has
// checked the step. Within the caller's transaction.
void issueForBill(Database& db, const Cheque& cheque, const ChequeStep& step, qint64 billKey,
                  const QString& billNumber, const QString& user);
// Takes an issued cheque back to where it was before (空白, or 已领用 when it had been claimed),
// forgetting the payment.
void putBack(Database& db, const Cheque& cheque, const QDate& date, const QString& user);
// Voids the cheque with its reason, keeping the number of the payment it was written for.
void voidCheque(Database& db, const Cheque& cheque, const QDate& date, const QString& reason,
                const QString& user);
} // namespace ChequeRegister
