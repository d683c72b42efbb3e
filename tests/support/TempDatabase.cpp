#include "TempDatabase.h"

#include "data/DeliveredDatabase.h"
#include "data/Statement.h"
#include "support/TestServer.h"

#include <QDir>

TempDatabase::TempDatabase() {
    if (TestServer::isRunning())
        m_serverDatabase = TestServer::newBook();
    else
        DeliveredDatabase::create(path());
}

TempDatabase::~TempDatabase() {
    if (onServer())
        TestServer::dropBook(m_serverDatabase);
}

StoreAddress TempDatabase::address() const {
    return onServer() ? StoreAddress::fromText(path()) : StoreAddress(path());
}

QString TempDatabase::path() const {
    if (onServer())
        return TestServer::url(m_serverDatabase);
    return QDir(m_dir.path()).filePath(DeliveredDatabase::FileName);
}

std::unique_ptr<Database> TempDatabase::open() const {
    return Database::open(address());
}

void TempDatabase::exec(const QString& sql, const QVariantList& params) const {
    open()->prepare(sql).bindAll(params).run();
}

QVariant TempDatabase::scalar(const QString& sql, const QVariantList& params) const {
    auto db = open();
    Statement st = db->prepare(sql);
    st.bindAll(params);
    return st.step() ? st.value(0) : QVariant();
}
