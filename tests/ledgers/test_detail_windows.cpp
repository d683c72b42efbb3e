// The receipt and payment details: opening on the current period, each twin's columns and sums,
// "查询" through its dialog (the Enter chain, the three messages with their focus, the account's
// name, the counterpart box), cancelling, printing, and a details window beside a bill list over
// the same dataset, each keeping its own rows.
#include "bills/ui/BillListWindow.h"
#include "data/Dataset.h"
#include "ledgers/ui/Jpaydet.h"
#include "ledgers/ui/Jrecdet.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"
#include "widgets/DateBox.h"
#include "widgets/LookupEdit.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QToolButton>

// Declaring BillKind as a metatype lets it be a QTest data column, used by addColumn and QFETCH.
Q_DECLARE_METATYPE(BillKind)

namespace {
// April to June 2024 on two accounts; the signed-in period is May. Clients and vendors for the
// counterpart boxes.
void makeBills(TestApp& app) {
    // Both accounts are typed 现金.
    app.file.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1001', '现金', '现金'), "
                  "('1002', '工商银行', '现金')");
    // Amounts are in cents: 250050 is 2,500.50 and 1234 is 12.34, so the May receipts SK1002 and
    // SK1003 sum to 2,512.84. The May payments FK1001 and FK1002 sum to 3,000.00 + 12,345.67 =
    // 15,345.67. The April and June bills lie outside the opening period and only show up through
    // queries.
    app.file.exec(
        "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fvouc, Fdesc, Fdate, Fdebi, Fcred, Fname, "
        "Ftype) "
        "VALUES ('1001', '现金', 'SK1001', '记1', '收到货款', '2024-04-30', 100000, NULL, "
        "'华信贸易有限公司', '收款'), "
        "('1001', '现金', 'SK1002', '记2', '收到货款', '2024-05-01', 250050, NULL, '远大建设集团', '收款'), "
        "('1002', '工商银行', 'SK1003', '记3', '收到利息', '2024-05-31', 1234, NULL, '工商银行', '收款'), "
        "('1002', '工商银行', 'SK1004', '记4', '收到货款', '2024-06-01', 50000, NULL, '华信贸易有限公司', "
        "'收款'), "
        "('1001', '现金', 'FK1001', '记5', '支付房租', '2024-05-10', NULL, 300000, '东方钢材', '付款'), "
        "('1002', '工商银行', 'FK1002', '记6', '支付货款', '2024-05-20', NULL, 1234567, '西部木业', '付款'), "
        "('1002', '工商银行', 'FK1003', '记7', '支付货款', '2024-06-03', NULL, 10000, '东方钢材', '付款')");
    app.file.exec(
        "INSERT INTO Tclient (Fnumb, Fname) VALUES ('K1', '华信贸易有限公司'), ('K2', '远大建设集团')");
    app.file.exec("INSERT INTO Tvender (Fnumb, Fname) VALUES ('V1', '东方钢材'), ('V2', '西部木业')");
    // The signed-in period runs 1 to 31 May. The details open on it, and the query dialog uses it
    // for its default dates.
    app.jdm.context().accStartDate = QDate(2024, 5, 1);
    app.jdm.context().accEndDate = QDate(2024, 5, 31);
}

// Returning the shared base type lets each data-driven test run one body for both windows.
std::unique_ptr<BillDetailsWindow> openDetails(BillKind kind, TestApp& app) {
    if (kind == BillKind::Receipt)
        return std::make_unique<TJrecdet_frm>(app.context);
    return std::make_unique<TJpaydet_frm>(app.context);
}

// Bill numbers come back in the dataset's row order, so the comparisons also check the order.
QStringList numbers(const Dataset& bills) {
    QStringList shown;
    for (int r = 0; r < bills.rowCount(); ++r)
        shown << bills.value(r, "Fnumb").toString();
    return shown;
}

QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// The receipt dialog names its counterpart box for clients, the payment dialog for vendors.
QString counterpartBox(BillKind kind) {
    return kind == BillKind::Receipt ? "cliname" : "venname";
}

// Fills the query dialog and presses "确定"; an empty date leaves its box empty.
void query(QDate from, QDate to, const QString& account, const QString& counterpart, BillKind kind) {
    // The handler captures by value because it runs later, when the next "查询" click opens the
    // dialog, after query has returned.
    ModalDriver::whenShown([=](QWidget* d) {
        d->findChild<DateBox*>("sdate")->setValue(from);
        d->findChild<DateBox*>("edate")->setValue(to);
        d->findChild<LookupEdit*>("accnumb")->setText(account);
        d->findChild<LookupEdit*>(counterpartBox(kind))->setText(counterpart);
        d->findChild<QPushButton*>("conbtn")->click();
    });
}

// A bill list's lookups: only the account pick is asked for here.
class AccountOnly : public BillLookups {
public:
    std::optional<BookedAccount> account() override { return BookedAccount{"1001", "现金"}; }
    std::optional<QString> description(const QString&, LookupTrigger) override { return std::nullopt; }
    std::optional<QString> client(const QString&, LookupTrigger) override { return std::nullopt; }
    std::optional<Payee> vendor(const QString&, LookupTrigger) override { return std::nullopt; }
    Payee transfer(const QString&) override { return {}; }
    std::optional<QString> subject(const QString&, LookupTrigger) override { return std::nullopt; }
};
} // namespace

class TestDetailWindows : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheCurrentPeriod_data() {
        QTest::addColumn<BillKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("grid");
        // The columns are compared in order. An entry ending ":0" checks the field but not its
        // width.
        QTest::addColumn<QStringList>("columns"); // field:width, 0 for the grid's default
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("footer");
        // After grouping by account, the 1002 group sum in May is 12.34 for receipts (SK1003
        // alone) and 12,345.67 for payments (FK1002 alone).
        QTest::addColumn<QString>("groupOf1002");
        QTest::newRow("receipts") << BillKind::Receipt << "收款明细"
                                  << "recdetgrid"
                                  << QStringList{"Faccnumb:0",   "Faccname:120", "Fdate:70", "Fnumb:70",
                                                 "Fvouc:0",      "Fdesc:100",    "Fdebi:80", "Fsettle:64",
                                                 "Fsettleno:90", "Fname:120"}
                                  << QStringList{"SK1002", "SK1003"} << "2512.84"
                                  << "12.34";
        QTest::newRow("payments") << BillKind::Payment << "付款明细"
                                  << "paydetgrid"
                                  << QStringList{"Faccnumb:0",   "Faccname:120", "Fnumb:0",  "Fvouc:0",
                                                 "Fdesc:100",    "Fdate:70",     "Fcred:80", "Fsettle:64",
                                                 "Fsettleno:90", "Fname:120"}
                                  << QStringList{"FK1001", "FK1002"} << "15,345.67"
                                  << "12,345.67";
    }
    void opensOnTheCurrentPeriod() {
        QFETCH(BillKind, kind);
        QFETCH(QString, title);
        QFETCH(QString, grid);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, rows);
        QFETCH(QString, footer);
        QFETCH(QString, groupOf1002);
        TestApp app;
        makeBills(app);
        const std::unique_ptr<BillDetailsWindow> w = openDetails(kind, app);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(numbers(w->records()), rows);
        auto* shown = w->findChild<DataGrid*>(grid);
        QVERIFY(shown);
        QStringList fields;
        for (const DataGrid::ShownColumn& c : shown->visibleColumns()) {
            const QString expected = columns.value(int(fields.size()));
            // For a ":0" entry, "0" is written in place of the real width so the two lists compare
            // equal. Past the end of the expected list, value() gives an empty string, so the real
            // width is used and any extra column fails the compare.
            fields << c.column.field + ':' + (expected.endsWith(":0") ? "0" : QString::number(c.width));
        }
        QCOMPARE(fields, columns);
        // The bill number can be sorted but not grouped, unlike the counterpart name.
        QVERIFY(!shown->isAllowed("Fnumb", GridFeature::Grouping));
        QVERIFY(shown->isAllowed("Fnumb", GridFeature::Sorting));
        QVERIFY(shown->isAllowed("Fname", GridFeature::Grouping));
        const QString amount = Bills::amountField(kind);
        QCOMPARE(shown->footerText(amount), footer);
        QVERIFY(shown->groupBy("Faccnumb"));
        // The amount column is located by its ":80" entry, which both data rows give their amount
        // field. Model row 1 is taken to be the 1002 group, with 1001 grouped first.
        const int amountColumn = int(columns.indexOf(amount + ":80"));
        QCOMPARE(shown->view()->model()->index(1, amountColumn).data().toString(), groupOf1002);

        QCOMPARE(button(*w, "quebtn")->shortcut(), QKeySequence(Qt::Key_F12));
        QCOMPARE(button(*w, "exitbtn")->shortcut(), QKeySequence(Qt::Key_Escape));
        for (const char* name : {"expbtn", "prebtn", "pribtn"})
            QVERIFY2(button(*w, name), name);
        QVERIFY(!button(*w, "addbtn"));
        // The report side must hold a dataset named after the window title that points at this
        // window's own records, not at a copy.
        bool offered = false;
        for (const auto& [name, source] : app.rep.datasets())
            offered = offered || (name == title && source == &w->records());
        QVERIFY(offered);
    }

    // The dialog as a person uses it: focus on the start date, Enter from box to box, the three
    // refusals with their focus, the account's name on leaving its box, then the bills listed.
    void queryDialogChecksAndLists_data() {
        QTest::addColumn<BillKind>("kind");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("receipts") << BillKind::Receipt << "付款人" << QStringList{"SK1003", "SK1004"};
        QTest::newRow("payments") << BillKind::Payment << "收款人" << QStringList{"FK1002", "FK1003"};
    }
    void queryDialogChecksAndLists() {
        QFETCH(BillKind, kind);
        QFETCH(QString, label);
        QFETCH(QStringList, listed);
        TestApp app;
        makeBills(app);
        const std::unique_ptr<BillDetailsWindow> w = openDetails(kind, app);
        ModalDriver::whenShown([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("查询条件"));
            auto* from = d->findChild<DateBox*>("sdate");
            auto* to = d->findChild<DateBox*>("edate");
            auto* account = d->findChild<LookupEdit*>("accnumb");
            auto* name = d->findChild<QLineEdit*>("accname");
            auto* counterpart = d->findChild<LookupEdit*>(counterpartBox(kind));
            auto* ok = d->findChild<QPushButton*>("conbtn");
            QVERIFY(d->findChild<QPushButton*>("cxButton2"));
            // The dialog opens with focus on the start date and the period's dates already filled.
            QCOMPARE(d->focusWidget(), from);
            QCOMPARE(from->value(), QDate(2024, 5, 1));
            QCOMPARE(to->value(), QDate(2024, 5, 31));
            QVERIFY(name->isReadOnly());
            QCOMPARE(counterpart->accessibleName(), label);

            QTest::keyClick(from, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), to);
            QTest::keyClick(to, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), account);
            // Typing 1002 and pressing Enter looks the account up, fills the read-only name box
            // with 工商银行, and moves focus onto it. Enter then goes on to the counterpart box and
            // the OK button.
            QTest::keyClicks(account, "1002");
            QTest::keyClick(account, Qt::Key_Return);
            QCOMPARE(name->text(), QStringLiteral("工商银行"));
            QCOMPARE(d->focusWidget(), name);
            QTest::keyClick(name, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), counterpart);
            QTest::keyClick(counterpart, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), ok);

            from->setFocus();
            // Ctrl+A and Delete empty the start date through the keyboard rather than through
            // setValue.
            QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(from, Qt::Key_Delete);
            ok->click();
            QCOMPARE(app.prompt.said.last(), QStringLiteral("系统提示：开始日期不能为空！"));
            QCOMPARE(d->focusWidget(), from);
            from->setValue(QDate(2024, 4, 1));
            to->setValue({});
            ok->click();
            QCOMPARE(app.prompt.said.last(), QStringLiteral("系统提示：结束日期不能为空！"));
            QCOMPARE(d->focusWidget(), to);
            // A 31 March end before a 1 April start is refused with focus back on the start date,
            // and the dialog stays open.
            to->setValue(QDate(2024, 3, 31));
            ok->click();
            QCOMPARE(app.prompt.said.last(), QStringLiteral("系统提示：开始日期不能大于结束日 期！"));
            QCOMPARE(d->focusWidget(), from);
            QVERIFY(d->isVisible());
            to->setValue(QDate(2024, 6, 30));
            // Return on the OK button accepts the dialog just as a click does. The 1 April to 30
            // June range on 1002 then lists that account's two bills of the kind.
            QTest::keyClick(ok, Qt::Key_Return);
        });
        button(*w, "quebtn")->click();
        // Only the three refusals were prompted, so an accepted query adds no prompt.
        QCOMPARE(app.prompt.said.size(), 3);
        QCOMPARE(numbers(w->records()), listed);
    }

    // The account is matched exactly, the counterpart anywhere in the name; an account nobody has
    // lists nothing. Cancelling, by the button or the close box, keeps the list.
    void queryNarrowsAndCancelKeeps_data() {
        QTest::addColumn<BillKind>("kind");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("counterpart");
        QTest::addColumn<QStringList>("listed");
        // "华信" matches anywhere in 华信贸易有限公司, giving the April and June receipts. Account "100"
        // matches neither 1001 nor 1002, since accounts are not prefix-matched. "钢" on 1002 leaves
        // FK1003, as FK1002 went to 西部木业.
        QTest::newRow("receipts of a counterpart") << BillKind::Receipt << ""
                                                   << "华信" << QStringList{"SK1001", "SK1004"};
        QTest::newRow("receipts of an account") << BillKind::Receipt << "1001"
                                                << "" << QStringList{"SK1001", "SK1002"};
        QTest::newRow("no such account") << BillKind::Receipt << "100"
                                         << "" << QStringList{};
        QTest::newRow("payments of a counterpart") << BillKind::Payment << ""
                                                   << "钢材" << QStringList{"FK1001", "FK1003"};
        QTest::newRow("payments of both") << BillKind::Payment << "1002"
                                          << "钢" << QStringList{"FK1003"};
    }
    void queryNarrowsAndCancelKeeps() {
        QFETCH(BillKind, kind);
        QFETCH(QString, account);
        QFETCH(QString, counterpart);
        QFETCH(QStringList, listed);
        TestApp app;
        makeBills(app);
        const std::unique_ptr<BillDetailsWindow> w = openDetails(kind, app);
        // The counterpart box is filled without leaving it, so no lookup replaces the text.
        query(QDate(2024, 4, 1), QDate(2024, 6, 30), account, counterpart, kind);
        button(*w, "quebtn")->click();
        QCOMPARE(numbers(w->records()), listed);

        // Cancelling with cxButton2, and then with the close box, must leave the listed rows as
        // they were and prompt nothing.
        ModalDriver::whenShown([](QWidget* d) { d->findChild<QPushButton*>("cxButton2")->click(); });
        button(*w, "quebtn")->click();
        QCOMPARE(numbers(w->records()), listed);
        ModalDriver::whenShown([](QWidget* d) { d->close(); });
        button(*w, "quebtn")->click();
        QCOMPARE(numbers(w->records()), listed);
        QVERIFY(app.prompt.said.isEmpty());
    }

    // Leaving the counterpart box looks a number up: one client's number becomes its name; several
    // vendors show the pick, and cancelling it empties the payment dialog's box.
    void counterpartLookupOnLeaving() {
        TestApp app;
        makeBills(app);
        TJrecdet_frm receipts(app.context);
        ModalDriver::whenShown([&](QWidget* d) {
            auto* box = d->findChild<LookupEdit*>("cliname");
            box->setFocus();
            // The number is typed in lower case and still finds client K2, so the match ignores
            // case.
            QTest::keyClicks(box, "k2");
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(box->text(), QStringLiteral("远大建设集团"));
            d->findChild<QPushButton*>("conbtn")->click();
        });
        button(receipts, "quebtn")->click();
        // Only 远大建设集团 remains, and the dates default to May, which leaves SK1002.
        QCOMPARE(numbers(receipts.records()), QStringList{"SK1002"});

        TJpaydet_frm payments(app.context);
        ModalDriver::whenShown([&](QWidget* d) {
            auto* box = d->findChild<LookupEdit*>("venname");
            box->setFocus();
            QTest::keyClicks(box, "v");
            // The inner handler is armed inside the outer one, before the Enter that opens the
            // vendor pick. "v" matches both vendors, so a pick is shown rather than a name filled
            // in.
            ModalDriver::whenShown([](QWidget* pick) {
                QCOMPARE(pick->windowTitle(), QStringLiteral("供应商选择"));
                pick->close();
            });
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(box->text().isEmpty());
            d->findChild<QPushButton*>("conbtn")->click();
        });
        button(payments, "quebtn")->click();
        // With the counterpart box emptied, the query lists every May payment.
        QCOMPARE(numbers(payments.records()), (QStringList{"FK1001", "FK1002"}));
    }

    // The details share their dataset's name with the bill list, but each window has rows of its
    // own: a query in one leaves the other's rows, and a bill the list adds shows in both.
    void detailsAndBillListKeepTheirOwnRows() {
        TestApp app;
        makeBills(app);
        AccountOnly lookups;
        BillListWindow list(BillKind::Receipt, app.context, lookups, nullptr);
        TJrecdet_frm details(app.context);
        // With AccountOnly answering 1001, the list shows only SK1002 for May, while the details
        // show both May receipts.
        button(list, "quebtn")->click();
        QCOMPARE(numbers(list.bills()), QStringList{"SK1002"});
        QCOMPARE(numbers(details.records()), (QStringList{"SK1002", "SK1003"}));
        query(QDate(2024, 4, 1), QDate(2024, 6, 30), "1002", "", BillKind::Receipt);
        button(details, "quebtn")->click();
        QCOMPARE(numbers(details.records()), (QStringList{"SK1003", "SK1004"}));
        QCOMPARE(numbers(list.bills()), QStringList{"SK1002"});

        // A 1.00 receipt (100 cents) on 1002 dated 20 May, inside both windows' ranges.
        list.bills().append({{"Faccnumb", "1002"},
                             {"Faccname", "工商银行"},
                             {"Fnumb", "SK1005"},
                             {"Fdate", QDate(2024, 5, 20)},
                             {"Fdebi", QVariant::fromValue(Money::fromCents(100))},
                             {"Ftype", "收款"}});
        // QTRY waits for the change to reach the details window. There the new bill is listed
        // first, ahead of the queried rows, while the list appends it after SK1002.
        QTRY_COMPARE(numbers(details.records()), (QStringList{"SK1005", "SK1003", "SK1004"}));
        QCOMPARE(numbers(list.bills()), (QStringList{"SK1002", "SK1005"}));
    }

    // Activating a details window loads its template; the preview prints its rows.
    void previewsWithTheShippedTemplate() {
        TestApp app;
        makeBills(app);
        // The template has to be in place before activation, which is what loads it.
        QVERIFY(app.shipTemplate("paydet.apt"));
        TJpaydet_frm w(app.context);
        w.show();
        w.activateWindow();
        QTRY_COMPARE(app.rep.fileName(), app.file.folder() + "/report/paydet.apt");
        button(w, "prebtn")->click();
        QCOMPARE(app.reportSeams.previews, 1);
        const QStringList texts = app.previewTexts();
        // 12,345.67 is FK1002's amount and 15,345.67 the May payments total from the footer.
        for (const char* expected : {"付款明细", "东方钢材", "西部木业", "12,345.67", "15,345.67"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    }
};

TESVOR_TEST_MAIN(TestDetailWindows)
#include "test_detail_windows.moc"
