// A book's schema held against the program's own: the same tables with the same columns, the same
// indexes, and nothing else: no trigger, no view, no table of its own. A trigger in a restored
// file would run on every bill the program saves, so a file that carries one is not the program's.
// On a server the names are compared as the server keeps them, in lower case, with whether each
// column may be empty and the columns of each index.
#pragma once

#include <QStringList>

class Database;

namespace SchemaConformity {
// One line per difference ("多出触发器 …", "缺少表 …"); empty when the schema is the program's.
// Throws DbError when the schema cannot be read.
QStringList differences(Database& file);
} // namespace SchemaConformity
