#include "reconcile/BankAccount.h"

#include "books/AccountType.h"
#include "data/Database.h"
#include "data/Statement.h"
#include "reconcile/StatementError.h"

BankAccount BankAccount::read(Database& db, const QString& number) {
    Statement account =
        db.prepare(QStringLiteral("SELECT Fname, Fbank, Facco, Ftype FROM Taccount WHERE Fnumb = ?"));
    account.bind(1, number);
    if (!account.step())
        throw StatementError(QStringLiteral("系统提示：账户“%1”不存在！").arg(number));
    if (account.text(3) != AccountType::BankDeposit)
        throw StatementError(
            QStringLiteral("系统提示：账户“%1”不是银行存款账户，没有银行对账单！").arg(number));
    return BankAccount{number, account.text(0), account.text(1), account.text(2)};
}

QList<BankAccount> BankAccount::all(Database& db) {
    Statement st = db.prepare(
        QStringLiteral("SELECT Fnumb, Fname, Fbank, Facco FROM Taccount WHERE Ftype = ? ORDER BY Fnumb"));
    st.bind(1, AccountType::BankDeposit);
    QList<BankAccount> accounts;
    while (st.step())
        accounts << BankAccount{st.text(0), st.text(1), st.text(2), st.text(3)};
    return accounts;
}
