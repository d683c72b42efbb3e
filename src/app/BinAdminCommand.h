// The recycle bin of bills on the command line: its bills listed, one restored, or the bin emptied.
// Exit codes: 0 done, 1 the restore was refused or the database failed, 2 bad arguments.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// `bin [--restore ID] [--empty]`
int binCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
