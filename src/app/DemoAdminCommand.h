// `tesvor-admin demo`: writes a generated book into a new database file, for trying the program
// and for the benchmark. Exit codes: 0 written, 1 the file exists or failed, 2 bad arguments.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

int demoCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
