// The recycle bin window: a bill deleted from its list shows there with who deleted it and when,
// "恢复" puts it back into its list, "清空" asks first and is for whoever may manage the users, and
// a user sees the binned bills of the kinds they may enter.
#include "bills/ui/BillListWindow.h"
#include "bills/ui/Jbillbin.h"
#include "data/Dataset.h"
#include "data/Money.h"
#include "support/FakeLookups.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "support/Toolbar.h"
#include "widgets/DataGrid.h"

#include <QToolButton>

namespace {
// Two accounts and three bills: receipts SK0001 and SK0002 on 101, with the amount in Fdebi, and
// payment FK0001 on 102, with the amount in Fcred and no voucher. Amounts are stored in
// hundredths, so 120000 is read back as 1200.00.
void seedBills(const TempDatabase& t) {
    t.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('101', '库存现金', '现金'), "
           "('102', '工行基本户', '银行存款')");
    t.exec("INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fvouc, Fdesc, Fdate, Fdebi, Fname, Ftype) "
           "VALUES "
           "('101', '库存现金', 'SK0001', '记-3', '收回备用金', '2024-05-06', 120000, '王芳', '收款'), "
           "('101', '库存现金', 'SK0002', '记-4', '零售收入', '2024-05-07', 56050, '门市部', '收款')");
    t.exec("INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fdesc, Fdate, Fcred, Fname, Ftype) VALUES "
           "('102', '工行基本户', 'FK0001', '支付货款', '2024-05-08', 345080, '华信商贸有限公司', '付款')");
}

// findChild returns null when no child has that object name, and callers click the result
// directly, so the name must exist in the window.
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// Sets the period to the whole month from start. For 2024-05-01, addMonths(1) gives 06-01 and
// addDays(-1) gives 05-31, so every seeded bill (05-06 to 05-08) falls inside it.
void periodFrom(TestApp& app, QDate start) {
    app.jdm.context().accStartDate = start;
    app.jdm.context().accEndDate = start.addMonths(1).addDays(-1);
}

// Deletes the current bill of the list of `kind`, of account `account`, answering Yes.
void deleteFirst(TestApp& app, BillKind kind, const QString& account, const QString& name) {
    FakeLookups lookups;
    BillListWindow list(kind, app.context, lookups, nullptr);
    // The query button takes this account from the lookup, so the list shows that account's bills
    // with the first one current.
    lookups.picked = BookedAccount{account, name};
    button(list, "quebtn")->click();
    // The answer is queued before the click because the window asks for confirmation during the
    // delete.
    app.prompt.answers.enqueue(true);
    button(list, "delbtn")->click();
}

// One line per dataset row in dataset order, made of the named fields joined by single spaces. An
// empty dataset gives an empty list.
QStringList shown(const Dataset& bin, const QStringList& fields) {
    QStringList rows;
    for (int r = 0; r < bin.rowCount(); ++r) {
        QStringList cells;
        for (const QString& f : fields)
            cells << bin.value(r, f).toString();
        rows << cells.join(u' ');
    }
    return rows;
}
} // namespace

class TestBillBinWindow : public QObject {
    Q_OBJECT
private slots:
    void listsRestoresAndNamesItsControls() {
        TestApp app;
        seedBills(app.file);
        periodFrom(app, QDate(2024, 5, 1));
        // Deletes SK0001 as the default login user, which the bin records as SA.
        deleteFirst(app, BillKind::Receipt, "101", "库存现金");
        // scalar reads the first row only, and here the bin holds just one bill.
        QCOMPARE(app.file.scalar("SELECT Fnumb || ' ' || Fdeluser FROM Tbillbin").toString(),
                 QStringLiteral("SK0001 SA"));

        TJbillbin_frm w(app.context, nullptr);
        QCOMPARE(w.objectName(), QStringLiteral("Jbillbin_frm"));
        QCOMPARE(w.windowTitle(), QStringLiteral("回收站"));
        // Button names with their captions, in toolbar order; "|" marks a separator.
        QCOMPARE(toolbarOf(w), (QStringList{"restorebtn 恢复", "emptybtn 清空", "|", "quebtn 查询 F12",
                                            "expbtn 导出", "|", "exitbtn 退出 Esc"}));
        QCOMPARE(w.grid()->objectName(), QStringLiteral("billbingrid"));
        QStringList captions;
        for (const DataGrid::ShownColumn& c : w.grid()->visibleColumns())
            captions << c.column.caption;
        QCOMPARE(captions, (QStringList{"账户", "类型", "单据号", "日期", "金额", "摘要", "对方单位",
                                        "删除人", "删除时间"}));
        QCOMPARE(shown(w.records(), {"Faccnumb", "Ftype", "Fnumb", "Fdesc", "Fname", "Fdeluser"}),
                 QStringList{"101 收款 SK0001 收回备用金 王芳 SA"});
        // The amount is read as Money, so the stored 120000 shows as 1200.00.
        QCOMPARE(w.records().value(0, "Famount").value<Money>().toPlainString(), QStringLiteral("1200.00"));

        // Restore acts on the current row, which is the only one here.
        button(w, "restorebtn")->click();
        QCOMPARE(app.prompt.said.last(), QStringLiteral("系统提示：单据SK0001已恢复到收款单据中！"));
        // The restored bill has the voucher, description and amount it had before deletion.
        QCOMPARE(app.file
                     .scalar("SELECT Fvouc || ' ' || Fdesc || ' ' || Fdebi FROM Trecpaybill WHERE Fnumb = "
                             "'SK0001'")
                     .toString(),
                 QStringLiteral("记-3 收回备用金 120000"));
        // QTRY_COMPARE polls while running the event loop, so the grid may reload after the click
        // returns.
        QTRY_COMPARE(w.records().rowCount(), 0);
        // An empty bin: the row buttons do nothing.
        const int said = app.prompt.said.size();
        // With no rows, neither button may say or ask anything. The counts taken before the clicks
        // prove that.
        button(w, "restorebtn")->click();
        button(w, "emptybtn")->click();
        QCOMPARE(app.prompt.said.size(), said);
        QVERIFY(app.prompt.asked.size() == 1); // only the deletion's question
    }

    // A refused restore shows why and leaves the bill in the bin.
    void refusedRestoreShowsWhy() {
        TestApp app;
        seedBills(app.file);
        periodFrom(app, QDate(2024, 5, 1));
        deleteFirst(app, BillKind::Payment, "102", "工行基本户");
        // Removing account 102 leaves the binned FK0001 without an account to return to.
        app.file.exec("DELETE FROM Taccount WHERE Fnumb = '102'");
        TJbillbin_frm w(app.context, nullptr);
        button(w, "restorebtn")->click();
        QCOMPARE(app.prompt.said.last(), QStringLiteral("系统提示：账户102已不存在，不能恢复该单据！"));
        QCOMPARE(w.records().rowCount(), 1);
        // No payment came back, so the refusal wrote nothing.
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Trecpaybill WHERE Ftype = '付款'").toInt(), 0);
    }

    // Emptying asks first and is for whoever may manage the users; the others are told so.
    void emptyingAsksFirst_data() {
        // manager goes into Tuser.Fuseman, answer is the reply to the confirmation, and left is
        // the number of bills in the bin afterwards. Only a manager who says yes empties it.
        QTest::addColumn<bool>("manager");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("manager says yes") << true << true << 0;
        QTest::newRow("manager says no") << true << false << 2;
        QTest::newRow("cashier") << false << true << 2;
    }
    void emptyingAsksFirst() {
        QFETCH(bool, manager);
        QFETCH(bool, answer);
        QFETCH(int, left);
        TestApp app;
        seedBills(app.file);
        periodFrom(app, QDate(2024, 5, 1));
        deleteFirst(app, BillKind::Receipt, "101", "库存现金");
        deleteFirst(app, BillKind::Payment, "102", "工行基本户");
        // The user may enter both kinds, so both binned bills are listed before emptying.
        app.file.exec("INSERT INTO Tuser (Fuser, Frecbill, Fpaybill, Fuseman) VALUES ('出纳', 1, 1, ?)",
                      {manager});
        app.jdm.context().loginUser = QStringLiteral("出纳");
        // Clears the two deletions' questions so that the check below sees only the emptying
        // question.
        app.prompt.asked.clear();
        TJbillbin_frm w(app.context, nullptr);
        QCOMPARE(w.records().rowCount(), 2);
        app.prompt.answers.enqueue(answer);
        button(w, "emptybtn")->click();
        if (manager)
            QCOMPARE(app.prompt.asked,
                     QStringList{"系统提示：清空后回收站中的单据不能再恢复，真的要清空回收站吗？"});
        else
            QCOMPARE(app.prompt.said.last(),
                     QStringLiteral("系统提示：只有能管理用户的用户才能清空回收站！"));
        // The table is checked as well as the grid, so a refusal or a No must leave both bills
        // stored.
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tbillbin").toInt(), left);
        QTRY_COMPARE(w.records().rowCount(), left);
    }

    // A user sees the binned bills of the kinds they may enter, and no others.
    void showsTheKindsTheUserMayEnter_data() {
        // receipts and payments go into Tuser.Frecbill and Tuser.Fpaybill, and numbers is the
        // expected bill numbers in the window's order. FK0001 is listed before SK0001 although it
        // was deleted after it.
        QTest::addColumn<bool>("receipts");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("both") << true << true << QStringList{"FK0001", "SK0001"};
        QTest::newRow("receipts") << true << false << QStringList{"SK0001"};
        QTest::newRow("payments") << false << true << QStringList{"FK0001"};
        QTest::newRow("neither") << false << false << QStringList{};
    }
    void showsTheKindsTheUserMayEnter() {
        QFETCH(bool, receipts);
        QFETCH(bool, payments);
        QFETCH(QStringList, numbers);
        TestApp app;
        seedBills(app.file);
        periodFrom(app, QDate(2024, 5, 1));
        deleteFirst(app, BillKind::Receipt, "101", "库存现金");
        deleteFirst(app, BillKind::Payment, "102", "工行基本户");
        // No Fuseman here, because only the entry rights matter for what is listed.
        app.file.exec("INSERT INTO Tuser (Fuser, Frecbill, Fpaybill) VALUES ('会计', ?, ?)",
                      {receipts, payments});
        app.jdm.context().loginUser = QStringLiteral("会计");
        TJbillbin_frm w(app.context, nullptr);
        QCOMPARE(shown(w.records(), {"Fnumb"}), numbers);
    }
};

TESVOR_TEST_MAIN(TestBillBinWindow)
#include "test_bill_bin_window.moc"
