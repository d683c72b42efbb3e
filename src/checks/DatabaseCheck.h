// The whole check of a database file behind `tesvor-admin check`: the engine's integrity check,
// then the books' own rules in the ledger, the system record against the ledger, and the
// bill-number counters, and the hash chain of the audit trail.
#pragma once

#include <QStringList>

class Database;

// One line per problem found, the integrity check's first; empty when the file is sound. A part
// that cannot be read at all is reported as a problem, not thrown.
QStringList checkDatabase(Database& db);
