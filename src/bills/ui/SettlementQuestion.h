// The question a payment's deletion, or a revision that changes its cheque, asks when the payment
// holds a cheque of the register: was the cheque spoiled (it stays voided) or never handed out
// (it goes back to the free cheques)?
#pragma once

#include <QString>

struct AppContext;

// True when the cashier answers that the cheque was voided; false, without asking, when the bill
// holds none.
bool chequeVoided(AppContext& context, qint64 billKey, const QString& number);
