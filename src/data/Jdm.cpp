#include "data/Jdm.h"

void TJdm::connect(const QString& path) {
    disconnect();
    m_db = Database::open(StoreAddress::fromText(path));
}

void TJdm::disconnect() {
    // Datasets made on the connection may outlive it (the report components' organization
    // profile does); the object stays for them, only the file is let go.
    if (m_db)
        m_db->close();
}

Database& TJdm::db() {
    if (!isConnected())
        throw DbError("数据库未连接");
    return *m_db;
}

std::unique_ptr<Dataset> TJdm::makeDataset(const QString& name, QObject* parent) {
    db(); // refuses when not connected
    return std::make_unique<Dataset>(m_db, DatasetCatalog::get(name), parent);
}
