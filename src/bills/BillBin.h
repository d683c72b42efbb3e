// The recycle bin of bills (回收站): a deleted receipt or payment moves to Tbillbin with who
// deleted it and when, rather than going for good. It can be restored to its list as it was (its
// own key where still free, number, account and date), or the bin emptied. The bills' numbering
// never looks at the bin: a deleted number is not drawn again, and a restored bill keeps its own.
// Nothing that reads bills needs to skip binned ones: they are in another table.
#pragma once

#include "bills/BillQueries.h"
#include "books/AccountingPeriod.h"
#include "books/BillKind.h"
#include "data/Money.h"
#include "data/Refusal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class Database;

// Who deleted a bill, and when.
struct BillDeletion {
    QString user;
    QDateTime time;
};

// A bill in the bin, as the bin's list and the admin command show it.
struct BinnedBill {
    qint64 id = 0; // the bin's own key
    BillKind kind = BillKind::Receipt;
    QString account;
    QString number;
    QDate date;
    Money amount;
    QString description;
    QString counterpart;
    QString deletedBy;
    QString deletedAt; // "yyyy-MM-dd HH:mm:ss"
};

namespace BillBin {
inline const QString EmptyQuestion =
    QStringLiteral("系统提示：清空后回收站中的单据不能再恢复，真的要清空回收站吗？");

inline const QString EmptyRefused = QStringLiteral("系统提示：只有能管理用户的用户才能清空回收站！");
inline const QString RestoredMessage = QStringLiteral("系统提示：单据%1已恢复到%2单据中！");

// Who may do what with the bin, from the user's rights: one who may enter bills of a kind may see
// and restore the binned bills of that kind; emptying the bin ends bills of both kinds for good,
// so it is for one who may manage the users.
bool mayRestore(Database& db, const QString& user, BillKind kind);
bool mayEmpty(Database& db, const QString& user);
// The bin's list for `user`: the binned bills of the kinds the user may restore, the latest
// deletion first, with the amount of either side in Famount.
BillQuery listing(Database& db, const QString& user);

// Moves the stored bill `billKey` into the bin, within the caller's transaction; the caller
// deletes it from its list in the same transaction.
void moveIn(Database& db, qint64 billKey, const BillDeletion& deletion);
// The bills in the bin, by the time they were deleted.
QList<BinnedBill> list(Database& db);
// Puts the binned bill `id` back into its list, in one transaction. Refused, changing nothing, when
// it is no longer in the bin, when its month was closed (`signedInStart` is the first day of the
// period signed in to; a later one in the file counts instead), when its account is gone, when
// another bill of its kind holds its number, or when its settlement cannot be tied up again (a
// cheque of the register used meanwhile).
Verdict restore(Database& db, qint64 id, const QDate& signedInStart);
// Removes every bill from the bin; returns how many there were.
int empty(Database& db);
// The closing of `period` ends the bin's bills of that month: they are part of a closed month
// now and can never go back. Runs within the closing's transaction; returns how many.
int emptyMonth(Database& db, AccountingPeriod period);
} // namespace BillBin
