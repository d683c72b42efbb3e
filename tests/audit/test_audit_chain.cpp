// The hash chain of the audit trail: `check` names the row that was edited, removed or moved, and
// finds nothing wrong with a whole chain.
#include "audit/AuditChain.h"
#include "audit/AuditTrail.h"
#include "checks/DatabaseCheck.h"
#include "support/TempDatabase.h"
#include "support/TestMain.h"

namespace {
// The lines of the whole check that speak of the trail.
QStringList trailProblems(Database& db) {
    return checkDatabase(db).filter(QStringLiteral("操作日志："));
}

// Four rows, as four changes by two users leave them.
void fourChanges(Database& db) {
    db.setActor("张会计");
    AuditTrail::record(db, "Trecpaybill", "1 SK1001", AuditActions::Insert,
                       {{"摘要", QString(), "收货款"}, {"金额", QString(), "1,409.50"}});
    AuditTrail::record(db, "Trecpaybill", "1 SK1001", AuditActions::Update,
                       {{"金额", "1,409.50", "6,007.14"}});
    db.setActor("李出纳");
    AuditTrail::record(db, "Taccount", "2 1002", AuditActions::Insert, {{"名称", QString(), "工行"}});
    AuditTrail::record(db, "Tsystem", "2024年2月", AuditActions::Closing,
                       {{"会计期间", "2024年1月", "2024年2月"}});
}
} // namespace

class TestAuditChain : public QObject {
    Q_OBJECT
private slots:
    void damage_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("whole") << "" << QStringList();
        QTest::newRow("an amount edited")
            << "UPDATE Taudit SET Fchanges = '金额：1,409.50 → 607.14' WHERE Fid = 2"
            << QStringList{"第 2 条的校验码不符"};
        QTest::newRow("the user edited")
            << "UPDATE Taudit SET Fuser = '王经理' WHERE Fid = 3" << QStringList{"第 3 条的校验码不符"};
        QTest::newRow("a row removed")
            << "DELETE FROM Taudit WHERE Fid = 2" << QStringList{"第 3 条之前的第 2 至 2 条被删除"};
        QTest::newRow("the first row removed")
            << "DELETE FROM Taudit WHERE Fid = 1" << QStringList{"第 2 条之前的第 1 至 1 条被删除"};
        QTest::newRow("a row removed and the rest renumbered")
            << "DELETE FROM Taudit WHERE Fid = 2; UPDATE Taudit SET Fid = Fid - 1 WHERE Fid > 2"
            << QStringList{"第 2 条的校验码不符", "第 3 条的校验码不符"};
        QTest::newRow("two rows swapped")
            << "UPDATE Taudit SET Fid = 100 WHERE Fid = 2; UPDATE Taudit SET Fid = 2 WHERE Fid = 3; "
               "UPDATE Taudit SET Fid = 3 WHERE Fid = 100"
            << QStringList{"第 2 条的校验码不符", "第 3 条的校验码不符", "第 4 条的校验码不符"};
        // Whoever edits a row and gives it a hash of its own still breaks the row after it.
        QTest::newRow("edited and hashed again")
            << "UPDATE Taudit SET Fchanges = '金额：1,409.50 → 607.14', Fhash = 'rehash' WHERE Fid = 2"
            << QStringList{"第 3 条的校验码不符"};
    }
    void damage() {
        QFETCH(QString, sql);
        QFETCH(QStringList, problems);
        TempDatabase t;
        auto db = t.open();
        fourChanges(*db);
        if (QString(QTest::currentDataTag()) == "edited and hashed again") {
            // The row's own hash made over the edited row, as a careful forger would.
            AuditChain::Row row{2,
                                t.scalar("SELECT Ftime FROM Taudit WHERE Fid = 2").toString(),
                                "张会计",
                                "Trecpaybill",
                                "1 SK1001",
                                AuditActions::Update,
                                "金额：1,409.50 → 607.14"};
            sql.replace("rehash", AuditChain::hashOf(
                                      row, t.scalar("SELECT Fhash FROM Taudit WHERE Fid = 1").toString()));
        }
        if (!sql.isEmpty())
            db->execute(sql);
        const QStringList found = trailProblems(*db);
        QCOMPARE(found.size(), problems.size());
        for (int i = 0; i < problems.size(); ++i)
            QVERIFY2(found.at(i).contains(problems.at(i)), qPrintable(found.join(u'\n')));
    }

    // A problem names the row as a person finds it: its time, user, table, record and action.
    void aProblemNamesItsRow() {
        TempDatabase t;
        auto db = t.open();
        fourChanges(*db);
        db->execute("UPDATE Taudit SET Fkey = '2 1003' WHERE Fid = 3");
        const QStringList found = trailProblems(*db);
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.first().startsWith("操作日志：第 3 条"), qPrintable(found.first()));
        QVERIFY2(found.first().contains("李出纳 Taccount 2 1003 新增"), qPrintable(found.first()));
    }

    // Fields are length-prefixed: moving text from one field into the next changes the hash.
    void theSerialisationIsUnambiguous() {
        const AuditChain::Row a{1, "2024-05-08 09:30:00", "张会计", "Tdesc", "1 01", "新增", "名称：房租"};
        AuditChain::Row b = a;
        b.user = "张会计T";
        b.table = "desc";
        QVERIFY(AuditChain::serialised(a, {}) != AuditChain::serialised(b, {}));
        QVERIFY(AuditChain::hashOf(a, {}) != AuditChain::hashOf(b, {}));
        AuditChain::Row empty = a;
        empty.key = "";
        AuditChain::Row none = a;
        none.key = QString();
        QVERIFY(AuditChain::serialised(empty, {}) != AuditChain::serialised(none, {}));
        QCOMPARE(AuditChain::hashOf(a, {}).size(), 64);
        QVERIFY(AuditChain::hashOf(a, {}) != AuditChain::hashOf(a, AuditChain::hashOf(a, {})));
    }
};

TESVOR_TEST_MAIN(TestAuditChain)
#include "test_audit_chain.moc"
