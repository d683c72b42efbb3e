// The cheque register on the command line: its rows for an account, as text or into a file.
// Exit codes: 0 listed, 1 the account or the database failed, 2 bad arguments.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// `cheques ACCOUNT [--state S] [--to FILE]`
int chequesCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
