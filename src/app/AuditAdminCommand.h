// The audit trail on the command line: its rows, filtered as in the window, as text or into a file.
// Exit codes: 0 listed, 1 the database or the file failed, 2 bad arguments.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// `audit [--from DATE] [--to-date DATE] [--user U] [--table T] [--text TEXT] [--to FILE]`
int auditCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
