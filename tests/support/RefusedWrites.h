// A fault for the tests, on either store: every write of one kind to a table fails from now on, as
// a full disk would make it fail, until allowed again.
#pragma once

#include <QString>

class Database;

namespace RefusedWrites {
// `event` is INSERT or UPDATE; `condition` (optional) is over the NEW row, as "NEW.Fdesc = 'x'".
void refuse(Database& db, const QString& event, const QString& table, const QString& condition = {});
void allow(Database& db, const QString& table);
} // namespace RefusedWrites
