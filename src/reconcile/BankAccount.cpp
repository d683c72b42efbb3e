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
