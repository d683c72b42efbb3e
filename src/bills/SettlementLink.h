// What a payment's settlement ties up elsewhere in the file: a cheque of the register. The bill
// save tells the link installed here about each check, save and deletion inside its own
// transaction, so the bill and the cheque it is paid with never disagree. The bills know nothing
// of the register; the program installs the register's link at start. With none installed a
// settlement's number is kept as typed.
#pragma once

#include "books/BillKind.h"
#include "data/Refusal.h"

#include <QDate>

#include <variant>

class Database;
struct BillForm;

class SettlementLink {
public:
    virtual ~SettlementLink() = default;
    // The number to offer for a settlement of `kind` paid from `account`; empty when none.
    virtual QString offer(Database& db, BillKind kind, const QString& account, const QString& settlement) = 0;
    // A refusal of the form's settlement; `billKey` is the revised bill's key, 0 when adding.
    virtual Verdict check(Database& db, BillKind kind, const BillForm& form, qint64 billKey) = 0;
    // The bill `billKey` (numbered `billNumber`) was written with the form.
    virtual void saved(Database& db, BillKind kind, const BillForm& form, qint64 billKey,
                       const QString& billNumber) = 0;
    // Whether the bill holds something that its deletion, or a change of its settlement, gives back.
    virtual bool holds(Database& db, qint64 billKey) = 0;
    // The bill is about to be deleted: what it holds is put back, or kept as voided.
    virtual void removed(Database& db, qint64 billKey, bool voided) = 0;
    // The bill `billKey` (numbered `billNumber`) came back from the recycle bin as the form says:
    // what its settlement held when it was deleted is taken for it again, or a refusal.
    virtual Verdict restored(Database& db, BillKind kind, const BillForm& form, qint64 billKey,
                             const QString& billNumber) = 0;
    // The instrument printed for the bill was spoiled: it is voided and the next one taken for the
    // bill. Returns the new number, or a refusal.
    virtual std::variant<QString, Refusal> replaceSpoiled(Database& db, qint64 billKey) = 0;

    // The link the program installed, or none.
    static SettlementLink* installed();
    // Installs `link` (not owned; none with nullptr).
    static void install(SettlementLink* link);
};
