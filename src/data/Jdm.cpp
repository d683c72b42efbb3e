#include "data/Jdm.h"

void TJdm::connect(const QString& path) {
    m_db.reset();
    m_db = Database::open(path);
}

void TJdm::disconnect() {
    m_db.reset();
}

Database& TJdm::db() {
    if (!m_db)
        throw DbError("数据库未连接");
    return *m_db;
}

std::unique_ptr<Dataset> TJdm::makeDataset(const QString& name, QObject* parent) {
    return std::make_unique<Dataset>(db(), DatasetCatalog::get(name), parent);
}
