/*
 * Keeps one entry per table in first-write order, nulling its origin once a second, different
 * origin writes it; take folds an inner level's writes in.
 */
#include "data/WrittenTables.h"

void WrittenTables::note(const QString& table, const void* origin) {
    for (Write& write : m_writes) {
        if (write.table == table) {
            if (write.origin != origin)
                write.origin = nullptr;
            return;
        }
    }
    m_writes.append({table, origin});
}

void WrittenTables::take(const WrittenTables& inner) {
    for (const Write& write : inner.m_writes)
        note(write.table, write.origin);
}
