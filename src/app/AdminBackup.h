// The copy of the books an admin command keeps before an operation hard to undo, as the program
// does; a copy that fails is said on the error stream and the operation goes on.
#pragma once

#include "data/StoreAddress.h"

#include <QString>
#include <QTextStream>

class Database;

void backUpBefore(Database& db, const StoreAddress& store, const QString& reason, QTextStream& err);
