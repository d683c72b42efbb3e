#include "reconcile/PageCacheScope.h"

#include "data/Database.h"
#include "data/Statement.h"

namespace {
// In KiB, as a negative PRAGMA cache_size counts: 64 MiB.
constexpr int LargeCacheKib = 64 * 1024;
} // namespace

PageCacheScope::PageCacheScope(Database& db)
    : m_db(db) {
    if (db.onServer())
        return;
    Statement size = db.prepare(QStringLiteral("PRAGMA cache_size"));
    m_size = size.step() ? size.integer(0) : 0;
    size.reset();
    if (m_size >= 0 || -m_size < LargeCacheKib) {
        db.execute(QStringLiteral("PRAGMA cache_size = -%1").arg(LargeCacheKib));
        m_changed = true;
    }
}

PageCacheScope::~PageCacheScope() {
    if (!m_changed)
        return;
    try {
        m_db.execute(QStringLiteral("PRAGMA cache_size = %1").arg(m_size));
    } catch (...) {
        // A cache left larger costs memory only, never data.
    }
}
