#include "data/Transaction.h"

#include "data/Database.h"

Transaction::Transaction(Database& db, TransactionKind kind)
    : m_db(db) {
    m_db.beginTransaction(kind);
}

Transaction::~Transaction() {
    if (m_done)
        return;
    try {
        m_db.rollbackTransaction();
    } catch (...) {
        // A destructor cannot report; the outer level or the engine undoes what remains.
    }
}

void Transaction::commit() {
    // Done before the commit runs: the views it updates may fail, but the file is committed.
    m_done = true;
    m_db.commitTransaction();
}
