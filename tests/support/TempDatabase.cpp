#include "TempDatabase.h"

#include "data/DeliveredDatabase.h"
#include "data/Statement.h"

#include <QDir>

TempDatabase::TempDatabase() {
    DeliveredDatabase::create(path());
}

QString TempDatabase::path() const {
    return QDir(m_dir.path()).filePath(DeliveredDatabase::FileName);
}

std::unique_ptr<Database> TempDatabase::open() const {
    return Database::open(path());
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
