// The bill-number counters against the numbers already issued: each counter must be at least the
// highest counter value found in a bill number of its sequence, or the next bill drawn would
// repeat a number.
#pragma once

#include <QStringList>

class Database;

// One line per sequence whose counter lags behind; empty when both are sound. Throws DbError when
// the tables cannot be read.
QStringList billCounterProblems(Database& db);
