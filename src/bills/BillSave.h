// Saving a receipt or a payment from its entry dialog, and deleting one from its list: the checks
// in their fixed order with the box to focus, then, when adding, the drawn number and the bill
// stored in one transaction, so a failure leaves neither a used-up number nor a half-written bill.
// The period is read again inside that transaction, under the shared lock on the books: no bill goes
// into or out of a closed month, even while another seat closes it. A revision or deletion of a
// bill that another seat changed or deleted since the list showed it is refused.
#pragma once

#include "bills/BillBin.h"
#include "books/BillKind.h"
#include "data/EntryMode.h"
#include "data/Refusal.h"

#include <QDate>

class Database;
class Dataset;

struct BillForm {
    QString accountNumber; // the list's current account, booked when adding
    QString accountName;
    QString voucher;
    QString description;
    QDate date;               // invalid when the box is empty
    QString amount;           // as typed
    QString settlement;       // 结算方式: empty or one of Settlement::ways()
    QString settlementNumber; // 结算号: a cheque's serial, a wire's reference
    QString payee;            // the counterpart of a receipt, the payee of a payment
    QString subject;          // 对方科目: a code of the accountant's chart, or empty
    // A payment's payee details.
    QString payeeShortName;
    QString province;
    QString city;
    QString bank;
    QString bankAccount;
    // When a revision changes the settlement: the cheque the bill held was spoiled and stays
    // voided, rather than going back to the register's free cheques.
    bool heldSettlementVoided = false;
};

namespace BillSave {
// The object names of the dialog's boxes: "cvouc", "camou" for receipts, "pvouc", "pamou" for payments.
QString boxName(BillKind kind, const QString& stem);
// The checks of a save, in order; none writes.
Verdict check(BillKind kind, const BillForm& form, const QDate& periodStart);
// Checks, then appends the bill with a drawn number (add) or revises the current row of `bills`
// (the list's dataset) without its account, number and type. The 对方科目 is held to the chart
// (BillSubject::check) in the same transaction. The installed SettlementLink checks
// and records the settlement in the same transaction. `periodStart` is the first day of
// the period signed in to; a later one in the file counts instead, and a revised bill must not
// lie in a closed month.
Verdict save(Database& db, Dataset& bills, BillKind kind, EntryMode mode, const BillForm& form,
             const QDate& periodStart);
// Moves the current row of `bills` into the recycle bin (BillBin), stamped with `deletion`, unless it
// lies in a closed month or is matched with the bank's statement. What its settlement held goes
// back to the register, or stays voided when `settlementVoided`.
Verdict remove(Database& db, Dataset& bills, const QDate& periodStart, const BillDeletion& deletion,
               bool settlementVoided = false);
} // namespace BillSave
