/*
 * Lists the bank-deposit accounts that have a number, as number-and-name pairs in number order. A
 * null name comes back as empty text.
 */
#include "cheques/ChequeAccounts.h"

#include "books/AccountType.h"
#include "data/Database.h"
#include "data/Statement.h"

QList<std::pair<QString, QString>> ChequeAccounts::bankAccounts(Database& db) {
    Statement st = db.prepare(QStringLiteral("SELECT Fnumb, coalesce(Fname, '') FROM Taccount WHERE Ftype = "
                                             "? AND Fnumb IS NOT NULL ORDER BY Fnumb"));
    st.bind(1, AccountType::BankDeposit);
    QList<std::pair<QString, QString>> accounts;
    while (st.step())
        accounts << std::pair{st.text(0), st.text(1)};
    return accounts;
}
