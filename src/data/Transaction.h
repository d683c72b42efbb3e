// One multi-step change of the file: all of it or none. Rolls back unless commit() was reached,
// so an exception that leaves the scope leaves the file as it was. A transaction opened inside
// another is a savepoint of it: its commit becomes final only with the outer one.
#pragma once

#include "data/SeatLocks.h"

class Database;

class Transaction {
public:
    // A Snapshot reads the books as of its first statement (see TransactionKind); inside another
    // transaction it is that one's savepoint, whatever its kind.
    explicit Transaction(Database& db, TransactionKind kind = TransactionKind::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_done = false;
};
