// The bank reconciliation commands of tesvor-admin: importing a bank's statement into an account,
// and the reconciliation statement of an account on a day after matching automatically.
// Exit codes: 0 done (reconcile: balanced), 1 the file or the database failed, 2 bad arguments,
// 3 (reconcile) the two adjusted balances differ.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// `import-statement ACCOUNT FILE [--profile NAME]`
int importStatementCommand(const QStringList& args, const StoreAddress& db, QTextStream& out,
                           QTextStream& err);
// `reconcile ACCOUNT YYYY-MM-DD [--to FILE]`
int reconcileCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
