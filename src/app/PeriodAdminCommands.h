// The period commands of tesvor-admin: start the books, close the current month and reverse the
// last closing, through the same logic as the program's dialogs. Exit codes: 0 done, 1 refused
// or the file failed, 2 bad arguments.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// `start-books YYYY-MM [--delete-bills]`: bills exist → refused unless --delete-bills.
int startBooksCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
int closeMonthCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
int reverseCloseCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
