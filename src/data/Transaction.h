// One multi-step change of the file: all of it or none. Rolls back unless commit() was reached,
// so an exception that leaves the scope leaves the file as it was. A transaction opened inside
// another is a savepoint of it: its commit becomes final only with the outer one.
#pragma once

class Database;

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_done = false;
};
