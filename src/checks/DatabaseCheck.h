// The whole check of a database file behind `tesvor-admin check`: the engine's integrity check,
// then the books' own rules in the ledger, the system record against the ledger, and the
// bill-number counters, and the hash chain of the audit trail.
#pragma once

#include <QStringList>

class Database;

// One line per problem found, the integrity check's first; empty when the book is sound. A part
// that cannot be read at all is reported as a problem, not thrown. On a server the engine's
// integrity check is the server's own.
QStringList checkDatabase(Database& db);
// One line per part of the check left to others, to show beside the findings.
QStringList checkedElsewhere(const Database& db);
