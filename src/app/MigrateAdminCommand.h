// Moving the books between stores on the command line: from a file to a server, back, or into a new
// file, proven before the target's commit.
// Exit codes: 0 copied and proven, 1 the target holds books or the copy failed its proof or a store
// failed, 2 bad arguments.
#pragma once

#include "data/StoreAddress.h"

#include <QStringList>
#include <QTextStream>

// `migrate --from SOURCE --to TARGET`, each a file's path or a server's URL; --db and --server are
// not used.
int migrateCommand(const QStringList& args, const StoreAddress& db, QTextStream& out, QTextStream& err);
