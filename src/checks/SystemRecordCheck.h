// The system record held against the ledger: the guards of the period operations trust the record,
// so a record that is missing, says the books are not started, or names periods the ledger
// contradicts is a fault of the file.
#pragma once

#include <QStringList>

class Database;

// One line per contradiction; empty when record and ledger agree. Throws DbError when the tables
// cannot be read.
QStringList systemRecordProblems(Database& db);
