// A larger page cache for the database while a long import or matching runs: their indexes are
// keyed by fingerprints and bills in no order, and every page the cache drops costs decrypting
// it again. The cache returns to its size when the scope ends. A database server keeps its own
// cache: there the scope does nothing.
#pragma once

#include <QtGlobal>

class Database;

class PageCacheScope {
public:
    explicit PageCacheScope(Database& db);
    ~PageCacheScope();
    PageCacheScope(const PageCacheScope&) = delete;
    PageCacheScope& operator=(const PageCacheScope&) = delete;

private:
    Database& m_db;
    bool m_changed = false;
    qint64 m_size = 0;
};
