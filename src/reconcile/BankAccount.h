// The bank account a statement belongs to, as the account table describes it. Only accounts of
// the type 银行存款 have statements; the cash box has none.
#pragma once

#include <QList>
#include <QString>

class Database;

struct BankAccount {
    QString number;
    QString name;
    QString bank;
    QString bankAccount;

    // Throws StatementError when the book has no such account or it is not a bank account.
    static BankAccount read(Database& db, const QString& number);
    // The book's bank accounts, by number.
    static QList<BankAccount> all(Database& db);
};
