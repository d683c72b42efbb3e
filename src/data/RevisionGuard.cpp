#include "data/RevisionGuard.h"

#include "data/Database.h"
#include "data/DatasetCatalog.h"
#include "data/Dialect.h"
#include "data/Statement.h"

RowChangedElsewhere::RowChangedElsewhere()
    : DbError(QStringLiteral("记录已被其他人修改，请重新查询后再修改！")) {}

RowDeletedElsewhere::RowDeletedElsewhere()
    : DbError(QStringLiteral("记录已被其他人删除，请重新查询！")) {}

RevisionGuard::Condition RevisionGuard::shownRow(const Database& db, const QString& keyColumn, qint64 key,
                                                 const QList<std::pair<QString, QVariant>>& shown) {
    Condition condition{keyColumn + QStringLiteral(" = ?"), {key}};
    // The values go back as they were read: each kind binds as the store holds it (cents, ISO
    // dates, 0/1), so a value nobody touched compares equal.
    for (const auto& [column, value] : shown) {
        condition.sql += QStringLiteral(" AND ") + db.dialect().nullSafeEqual(column, QStringLiteral("?"));
        condition.params << value;
    }
    return condition;
}

void RevisionGuard::refuse(Database& db, const DatasetDef& definition, qint64 key) {
    Statement st = db.prepare(
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(definition.table, definition.keyColumn));
    st.bind(1, key);
    if (st.step())
        throw RowChangedElsewhere();
    throw RowDeletedElsewhere();
}
