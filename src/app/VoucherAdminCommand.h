// The voucher hand-over on the command line: a month's vouchers listed, or written to a file for
// the accountant with each bill marked. Exit codes: 0 done, 1 the database or the file failed,
// 2 bad arguments, 3 bills or vouchers to complete first.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// `vouchers YYYY-MM [--by bill|day] [--word 记|收付转] [--to FILE]`
int vouchersCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
