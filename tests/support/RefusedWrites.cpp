#include "support/RefusedWrites.h"

#include "data/Database.h"

void RefusedWrites::refuse(Database& db, const QString& event, const QString& table,
                           const QString& condition) {
    if (!db.onServer()) {
        const QString when = condition.isEmpty() ? QString() : QStringLiteral(" WHEN ") + condition;
        db.execute(QStringLiteral(
                       "CREATE TRIGGER refuse BEFORE %1 ON %2%3 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                       .arg(event, table, when));
        return;
    }
    const QString when = condition.isEmpty() ? QString() : QStringLiteral(" WHEN (%1)").arg(condition);
    db.execute(
        QStringLiteral(
            "CREATE OR REPLACE FUNCTION tesvor_test_refuse() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'disk full'; END $$;"
            "CREATE TRIGGER refuse BEFORE %1 ON %2 FOR EACH ROW%3 EXECUTE FUNCTION tesvor_test_refuse()")
            .arg(event, table, when));
}

void RefusedWrites::allow(Database& db, const QString& table) {
    db.execute(db.onServer() ? QStringLiteral("DROP TRIGGER refuse ON %1").arg(table)
                             : QStringLiteral("DROP TRIGGER refuse"));
}
