// The books' own rules in the ledger detail (Taccdet), read straight from the table: every row's
// balance follows from the row before it by the balance rule, a month total equals the month's
// bill rows, and a year's opening row carries the balance the account ended the year before with.
#pragma once

#include <QStringList>

class Database;

// One line per row that breaks a rule; empty when the ledger holds together. Throws DbError when
// the table cannot be read.
QStringList ledgerProblems(Database& db);
