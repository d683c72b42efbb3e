// What the register reminds the cashier of: cheques written more than the ten days a payee has to
// present them and not yet seen on the bank's statement (逾期未兑付), and each account's blank
// cheques left, with a hint to buy a book when few remain.
#pragma once

#include "data/Money.h"

#include <QDate>
#include <QList>
#include <QStringList>

class Database;

struct OverdueCheque {
    QString account;
    QString kind;
    QString serial;
    QDate issued;
    QString payee;
    Money amount;
    int days = 0; // since it was written
};

struct BlankCheques {
    QString account;
    QString kind;
    int count = 0;
};

namespace ChequeReminders {
inline constexpr int PresentationDays = 10;
inline constexpr int FewBlanks = 5;
// Issued cheques written more than PresentationDays before `today` whose payment no match with
// the bank's statement holds, oldest first.
QList<OverdueCheque> overdue(Database& db, const QDate& today);
// The blank cheques of each account and type that has a book, by account and type.
QList<BlankCheques> blanks(Database& db);
// The reminders as lines of text: the overdue cheques, then the blanks, each low count with its hint.
QStringList lines(const QList<OverdueCheque>& overdue, const QList<BlankCheques>& blanks);
} // namespace ChequeReminders
