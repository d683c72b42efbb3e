#include "data/Transaction.h"

#include "data/Database.h"

Transaction::Transaction(Database& db)
    : m_db(db) {
    m_db.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

Transaction::~Transaction() {
    if (!m_done) {
        try {
            m_db.execute(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The engine has already rolled back when a statement failed badly; nothing to undo.
        }
    }
}

void Transaction::commit() {
    m_db.execute(QStringLiteral("COMMIT"));
    m_done = true;
}
