// The 操作日志 window: its filters by day, user, table and text each narrow the rows the grid
// shows, and "导出" writes the rows shown.
#include "audit/AuditTrail.h"
#include "audit/ui/Jaudit.h"
#include "data/Dataset.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"
#include "widgets/DateBox.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>

namespace {
// Four changes by two people, the first of them on an earlier day.
void fourChanges(Database& db) {
    // Changes are given as label, old value and new value, with a null QString for the side that
    // does not exist: old for an insert, new for a delete. Row 1 is then moved back in time so the
    // date filters can tell it from the rest, which keep the time they were written.
    db.setActor("张会计");
    AuditTrail::record(db, "Trecpaybill", "1 SK1001", AuditActions::Insert,
                       {{"摘要", QString(), "收货款"}, {"对方单位", QString(), "华信公司"}});
    AuditTrail::record(db, "Trecpaybill", "1 SK1001", AuditActions::Update,
                       {{"金额", "1,409.50", "6,007.14"}});
    db.setActor("李出纳");
    AuditTrail::record(db, "Tclient", "3 C01", AuditActions::Insert, {{"名称", QString(), "华信公司"}});
    AuditTrail::record(db, "Tdesc", "4 01", AuditActions::Delete, {{"名称", "房租", QString()}});
    db.execute("UPDATE Taudit SET Ftime = '2024-05-02 09:15:00' WHERE Fid = 1");
}

// Selects by item data, not by text; a value the box lacks fails the check.
void choose(QComboBox* box, const QString& data) {
    QVERIFY(box);
    const int at = box->findData(data);
    QVERIFY2(at >= 0, qPrintable(data));
    box->setCurrentIndex(at);
}

// The Fid of each row the window holds, in the order it holds them.
QStringList shownIds(const TJaudit_frm& w) {
    QStringList ids;
    for (int row = 0; row < w.records().rowCount(); ++row)
        ids << w.records().value(row, "Fid").toString();
    return ids;
}
} // namespace

class TestAuditWindow : public QObject {
    Q_OBJECT
private slots:
    void filtersNarrowTheRows() {
        TestApp app;
        fourChanges(app.jdm.db());
        TJaudit_frm w(app.context);
        QCOMPARE(shownIds(w), (QStringList{"1", "2", "3", "4"}));
        QCOMPARE(w.grid()->objectName(), QStringLiteral("auditgrid"));

        choose(w.findChild<QComboBox*>("auduser"), "李出纳");
        QCOMPARE(shownIds(w), (QStringList{"3", "4"}));
        choose(w.findChild<QComboBox*>("audtable"), "Tdesc");
        QCOMPARE(shownIds(w), QStringList{"4"});
        // Empty data is the all-users entry, so the table filter then acts alone.
        choose(w.findChild<QComboBox*>("auduser"), "");
        choose(w.findChild<QComboBox*>("audtable"), "Trecpaybill");
        QCOMPARE(shownIds(w), (QStringList{"1", "2"}));

        // A start of today drops only the back-dated row 1, while an end on that earlier day keeps
        // only row 1, so the end day counts as included.
        w.findChild<DateBox*>("audfrom")->setValue(QDate::currentDate());
        QCOMPARE(shownIds(w), QStringList{"2"});
        w.findChild<DateBox*>("audfrom")->setValue({});
        w.findChild<DateBox*>("audto")->setValue({2024, 5, 2});
        QCOMPARE(shownIds(w), QStringList{"1"});
        w.findChild<DateBox*>("audto")->setValue({});

        choose(w.findChild<QComboBox*>("audtable"), "");
        auto* text = w.findChild<QLineEdit*>("audtext");
        text->setText("华信公司");
        // setText does not emit editingFinished, so the test emits it as leaving the box would.
        // The text matches rows 1 and 3 through a value in their changes.
        emit text->editingFinished();
        QCOMPARE(shownIds(w), (QStringList{"1", "3"}));
        QCOMPARE(w.filter().text, QStringLiteral("华信公司"));
    }

    // The users offered are those the trail names; the tables by their words.
    void choicesOfferWhatTheTrailHolds() {
        TestApp app;
        fourChanges(app.jdm.db());
        TJaudit_frm w(app.context);
        auto* users = w.findChild<QComboBox*>("auduser");
        // Three entries: 全部 first, then each actor the trail names, once; a positive index means
        // an actor is never the first entry.
        QCOMPARE(users->count(), 3);
        QCOMPARE(users->itemText(0), QStringLiteral("全部"));
        QVERIFY(users->findData("张会计") > 0);
        auto* tables = w.findChild<QComboBox*>("audtable");
        // A table entry reads its word, a blank, then the table name.
        QCOMPARE(tables->itemText(tables->findData("Trecpaybill")), QStringLiteral("收付款单据 Trecpaybill"));
    }

    void exportWritesTheRowsShown() {
        TestApp app;
        fourChanges(app.jdm.db());
        TJaudit_frm w(app.context);
        choose(w.findChild<QComboBox*>("auduser"), "张会计");
        const QString file = app.file.folder() + "/操作日志.xls";
        // The fake prompt answers the save dialog with this path.
        app.prompt.fileNames.enqueue(file);
        auto* button = w.findChild<QToolButton*>("expbtn");
        QVERIFY(button);
        button->click();
        // QTRY_VERIFY keeps processing events until the success message has been said.
        QTRY_VERIFY(app.prompt.said.contains(QStringLiteral("系统提示：数据导出成功！")));
        QVERIFY(QFile::exists(file));
    }
};

TESVOR_TEST_MAIN(TestAuditWindow)
#include "test_audit_window.moc"
