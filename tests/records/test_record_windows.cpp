/*
 * Drives the record list window, the generic entry dialog and the list-pick dialog through real
 * widgets: key clicks, mouse clicks and button presses. Results are checked through `TestApp`'s
 * recorded prompts, report counters and database file. `ClientList` supplies the entry dialog for
 * the described client list, `NamePick` records the name of the picked row, and `PickingDialog`
 * answers picked boxes from a queue. Modal dialogs are handled by a `ModalDriver::whenShown`
 * callback, which must be registered before the gesture that opens the dialog and must close it,
 * since `exec` blocks until then. The prompt's answer queue works the same way: an answer has to
 * be enqueued before the click that asks.
 */
#include "data/Dataset.h"
#include "records/ui/ListPickDialog.h"
#include "records/ui/RecordEntryDialog.h"
#include "records/ui/RecordListWindow.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>

#include <stdexcept>

namespace {
// A client list with every toolbar action, printing with "clients.apt" as "客户".
RecordList clientList() {
    RecordList l;
    l.dataset = "Tclient";
    l.statement = "SELECT * FROM Tclient ORDER BY Fnumb";
    l.title = "客户档案";
    l.grid = "clientgrid";
    l.columns = {{"Fnumb", 0, false}, {"Fname", 280}, {"Fmemo", 0, true, false, false}};
    l.toolbar = {{ListAction::Add, ListAction::Revise, ListAction::Delete},
                 {ListAction::Export},
                 {ListAction::Preview, ListAction::Print},
                 {ListAction::Exit}};
    l.reportTemplate = "clients.apt";
    l.reportName = "客户";
    // The deletion check runs on the current row before any question is asked. A refusal with
    // empty focus is only shown through the prompt.
    l.deletionCheck = [](Database&, const Dataset& d) -> Verdict {
        if (d.currentValue("Fnumb").toString() == "LOCK")
            return Refusal{"锁定的客户不能删除", {}};
        return std::nullopt;
    };
    return l;
}

RecordForm clientForm() {
    RecordForm f;
    f.caption = "客户档案";
    f.pageCaption = "客户档案";
    // `keepAfterAdd` leaves the typed code in its box after a save, and `upperCase` turns typed
    // letters into capitals.
    FormBox code = FormBox::of("numb", "Fnumb", "编  码");
    code.requiredMessage = "编码空";
    code.duplicateMessage = "编码重复";
    code.keepAfterAdd = true;
    code.upperCase = true;
    FormBox name = FormBox::of("name", "Fname", "名  称");
    name.requiredMessage = "名称空";
    f.boxes = {code, name};
    return f;
}

class ClientList : public RecordListWindow {
public:
    explicit ClientList(AppContext& context, RecordList described = clientList())
        : RecordListWindow(std::move(described), context, nullptr) {}

protected:
    // The window asks for a dialog for each add or revise. This one opens over the window's own
    // records in the requested mode.
    std::unique_ptr<QDialog> createEntry(EntryMode mode) override {
        return std::make_unique<RecordEntryDialog>(clientForm(), records(), mode, context().prompt, this);
    }
};

// A list pick whose result is the name of the row picked.
struct NamePick : ListPickDialog {
    NamePick(const ListPickLayout& s, Dataset& d)
        : ListPickDialog(s, d, nullptr) {}
    // Called with the dataset positioned on the picked row; `result` stays empty unless a row is
    // taken.
    void take(const Dataset& d) override { result = d.currentValue("Fname").toString(); }
    QString result;
};

// A dialog whose picked box asks a queue of answers; an empty answer is a cancelled pick.
class PickingDialog : public RecordEntryDialog {
public:
    using RecordEntryDialog::RecordEntryDialog;
    QStringList answers;
    QStringList asked; // the box's text at each pick

protected:
    // Each call records "objectName:current text" in `asked`. It then hands out the next queued
    // answer, and an empty or exhausted queue returns nullopt, which the dialog treats as a
    // cancelled pick.
    std::optional<QString> pick(const FormBox& box, const QString& current) override {
        asked << box.objectName + ":" + current;
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst();
        return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
    }
};

// Buttons are found by object name, and a missing one gives a null pointer.
QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// A person's gesture on the grid's current row.
void perform(const QString& gesture, QAbstractItemView* view) {
    // Each gesture acts on the view's current index; an unknown gesture does nothing. The
    // double-click lands at the centre of the current row's cell.
    if (gesture == "Enter")
        QTest::keyClick(view, Qt::Key_Return);
    else if (gesture == "keypad Enter")
        QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    else if (gesture == "double-click")
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                           view->visualRect(view->currentIndex()).center());
    else if (gesture == "Insert")
        QTest::keyClick(view, Qt::Key_Insert);
    else if (gesture == "Ctrl+N")
        QTest::keyClick(view, Qt::Key_N, Qt::ControlModifier);
    else if (gesture == "Delete")
        QTest::keyClick(view, Qt::Key_Delete);
}

// The list shown and active, with the keyboard in its grid.
bool showWithKeyboardInGrid(ClientList& w) {
    w.show();
    w.activateWindow();
    // Key events reach the grid only when the window is active. Activation can time out, so the
    // caller checks the result.
    if (!QTest::qWaitForWindowActive(&w))
        return false;
    w.grid()->view()->setFocus();
    return true;
}
} // namespace

class TestRecordWindows : public QObject {
    Q_OBJECT
private slots:
    // Checks that the description alone sets the title, the grid's name, width and per-column
    // features, one tool button per toolbar action, and Escape on the exit button.
    void describedListBuildsItsToolbarAndGrid() {
        TestApp app;
        ClientList w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("客户档案"));
        auto* grid = w.findChild<DataGrid*>("clientgrid");
        QVERIFY(grid);
        QCOMPARE(grid->columnWidth("Fname"), 280);
        QVERIFY(!grid->isAllowed("Fnumb", GridFeature::Grouping));
        QVERIFY(grid->isAllowed("Fname", GridFeature::Grouping));
        QVERIFY(grid->isAllowed("Fname", GridFeature::Sorting));
        QVERIFY(!grid->isAllowed("Fmemo", GridFeature::Sorting));
        QVERIFY(!grid->isAllowed("Fmemo", GridFeature::Filtering));
        QVERIFY(grid->isAllowed("Fmemo", GridFeature::Grouping));
        for (const char* name : {"addbtn", "modbtn", "delbtn", "expbtn", "prebtn", "pribtn", "exitbtn"})
            QVERIFY2(button(w, name), name);
        QCOMPARE(button(w, "exitbtn")->shortcut(), QKeySequence(Qt::Key_Escape));
    }

    void rowActionsDoNothingOnAnEmptyList() {
        TestApp app;
        ClientList w(app.context);
        // Adding and exiting are left out because they act without a current row. Every other
        // action must neither prompt, print nor open a dialog.
        for (const char* name : {"modbtn", "delbtn", "expbtn", "prebtn", "pribtn"})
            button(w, name)->click();
        QVERIFY(app.prompt.asked.isEmpty());
        QVERIFY(app.prompt.said.isEmpty());
        QCOMPARE(app.reportSeams.previews, 0);
        QCOMPARE(app.reportSeams.printDialogs, 0);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void deletionAsksAfterItsCheck() {
        TestApp app;
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname) VALUES ('LOCK', '锁'), ('Z', '华信')");
        ClientList w(app.context);
        // The statement orders by `Fnumb`, so LOCK is row 0 and is refused before the question.
        button(w, "delbtn")->click();
        QCOMPARE(app.prompt.said, QStringList{"锁定的客户不能删除"});
        QVERIFY(app.prompt.asked.isEmpty());
        w.records().setCurrentRow(1);
        // With no answer queued the prompt answers No, so nothing is deleted.
        button(w, "delbtn")->click(); // No
        QCOMPARE(app.prompt.asked, QStringList{"系统提示：真的要删除吗？"});
        app.prompt.answers.enqueue(true);
        button(w, "delbtn")->click();
        // Only Z is deleted; the dataset drops the row as well as the table.
        QCOMPARE(app.file.scalar("SELECT group_concat(Fnumb) FROM Tclient").toString(),
                 QStringLiteral("LOCK"));
        QCOMPARE(w.records().rowCount(), 1);
    }

    void activationLoadsTheTemplateAndPreviewPrints() {
        TestApp app;
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname) VALUES ('01', '华信')");
        QDir(app.file.folder()).mkpath("report");
        QVERIFY(QFile::copy(QStringLiteral(TESVOR_SOURCE_DIR "/report/client.apt"),
                            app.file.folder() + "/report/clients.apt"));
        ClientList w(app.context);
        // The report engine points elsewhere first, so the comparison shows that showing the list
        // reloads its own template.
        app.rep.setFileName("elsewhere.apt");
        w.show();
        w.activateWindow();
        // Activation loads the template asynchronously, hence the retrying compare.
        QTRY_COMPARE(app.rep.fileName(), app.file.folder() + "/report/clients.apt");
        button(w, "prebtn")->click();
        QCOMPARE(app.reportSeams.previews, 1);
        button(w, "pribtn")->click();
        QCOMPARE(app.reportSeams.printDialogs, 1);
        bool listed = false;
        // The list registers its records under the report name "客户".
        for (const auto& [name, source] : app.rep.datasets())
            listed = listed || (name == "客户" && source == &w.records());
        QVERIFY(listed);
    }

    // A closed list leaves `rep` no pointer to its dataset: the name stays, without rows.
    void closedListEndsItsReportRegistration() {
        TestApp app;
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname) VALUES ('01', '华信')");
        // After `w` is destroyed, the registration under "客户" must point to a different source
        // with fields but no rows.
        const ReportDataSource* closed = nullptr;
        {
            ClientList w(app.context);
            closed = &w.records();
        }
        ReportDataSource* left = nullptr;
        for (const auto& [name, source] : app.rep.datasets())
            if (name == "客户")
                left = source;
        QVERIFY(left);
        QVERIFY(left != closed);
        QCOMPARE(left->reportRowCount(), 0);
        QVERIFY(left->fieldCount() > 0);
    }

    void exportWritesTheGrid() {
        TestApp app;
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname) VALUES ('01', '华信')");
        ClientList w(app.context);
        const QString target = app.file.folder() + "/客户.txt";
        // The prompt returns a .txt name, yet the test expects the export to write the file under
        // the same name with .xls.
        app.prompt.fileNames.enqueue(target);
        button(w, "expbtn")->click();
        QVERIFY(QFile::exists(app.file.folder() + "/客户.xls"));
        QCOMPARE(app.prompt.said.last(), QStringLiteral("系统提示：数据导出成功！"));
    }

    // A described statement runs with its values bound; a money column's sum shows in the footer in
    // the cells' own format or trimmed, and on every group row as the cells show amounts.
    void describedListSumsItsMoneyColumns_data() {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("sum");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<QString>("groupOf102");
        // Receipts show plain amounts, payments the display format.
        QTest::newRow("receipts as their cells") << "Trecbill"
                                                 << "Fdebi" << int(ColumnSum::AsCells) << "2234.50"
                                                 << "1000.00";
        QTest::newRow("receipts trimmed") << "Trecbill"
                                          << "Fdebi" << int(ColumnSum::Trimmed) << "2,234.5"
                                          << "1000.00";
        QTest::newRow("payments as their cells") << "Tpaybill"
                                                 << "Fcred" << int(ColumnSum::AsCells) << "1,000.70"
                                                 << "1,000.00";
        QTest::newRow("payments trimmed") << "Tpaybill"
                                          << "Fcred" << int(ColumnSum::Trimmed) << "1,000.7"
                                          << "1,000.00";
    }
    void describedListSumsItsMoneyColumns() {
        QFETCH(QString, dataset);
        QFETCH(QString, amount);
        QFETCH(int, sum);
        QFETCH(QString, footer);
        QFETCH(QString, groupOf102);
        TestApp app;
        app.file.exec("INSERT INTO Trecpaybill (Faccnumb, Fnumb, Fdate, Fdebi, Fcred, Ftype) VALUES "
                      "('101', 'SK1', '2024-05-01', 123450, NULL, '收款'), "
                      "('102', 'SK2', '2024-05-31', 100000, NULL, '收款'), "
                      "('101', 'SK3', '2024-06-01', 99900, NULL, '收款'), "
                      "('101', 'FK1', '2024-05-03', NULL, 70, '付款'), "
                      "('102', 'FK2', '2024-05-04', NULL, 100000, '付款')");
        RecordList l;
        l.dataset = dataset;
        // Both parameters are bound in order: the type picked from the dataset name, then the date
        // limit that leaves SK3 out.
        l.statement = "SELECT * FROM Trecpaybill WHERE Ftype = ? AND Fdate <= ?";
        l.parameters = {QString(dataset == "Trecbill" ? "收款" : "付款"), QDate(2024, 5, 31)};
        l.title = "明细";
        l.grid = "detgrid";
        // Designated initializers leave the other column settings at their defaults. Only the
        // amount column has a sum, which is why the `Fnumb` footer is expected empty.
        l.columns = {{"Faccnumb"}, {"Fnumb"}, {.field = amount, .sum = ColumnSum(sum)}};
        l.toolbar = {{ListAction::Exit}};
        RecordListWindow w(l, app.context, nullptr);
        QCOMPARE(w.records().rowCount(), 2);
        DataGrid* grid = w.grid();
        QCOMPARE(grid->footerText(amount), footer);
        QCOMPARE(grid->footerText("Fnumb"), QString());
        QVERIFY(grid->groupBy("Faccnumb"));
        const QAbstractItemModel* shown = grid->view()->model();
        // After grouping by account, row 1 column 2 of the shown model is expected to hold the 102
        // group's sum, SK2 or FK2 at 100000, in the cell format.
        QCOMPARE(shown->index(1, 2).data().toString(), groupOf102);
    }

    // The generic dialog: the first box focused, lengths from the catalog, capitals as typed,
    // a kept code after an add, and the Enter chain on to the save button.
    void entryDialogFollowsItsDescription() {
        TestApp app;
        ClientList w(app.context);
        ModalDriver::whenShown([&](QWidget* d) {
            auto* code = d->findChild<QLineEdit*>("numb");
            auto* name = d->findChild<QLineEdit*>("name");
            auto* save = d->findChild<QPushButton*>("savbtn");
            QCOMPARE(d->focusWidget(), code);
            // The length limits come from the catalog's columns: 15 for the code and 50 for the
            // name.
            QCOMPARE(code->maxLength(), 15);
            QCOMPARE(name->maxLength(), 50);
            QTest::keyClicks(code, "ab1");
            QCOMPARE(code->text(), QStringLiteral("AB1"));
            QTest::keyClick(code, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), name);
            name->setText("华信");
            // Keypad Enter follows the chain like Return, moving from the last box to the save
            // button.
            QTest::keyClick(name, Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(d->focusWidget(), save);
            QTest::keyClick(save, Qt::Key_Return);
            // After the first save the kept code stays and the name is cleared, ready for the next
            // entry.
            QCOMPARE(code->text(), QStringLiteral("AB1")); // kept for the next entry
            QVERIFY(name->text().isEmpty());
            name->setText("远大");
            save->click(); // the same code again
            // Saving AB1 again is refused as a duplicate, and the refusal's focus returns to the
            // code box.
            QCOMPARE(d->focusWidget(), code);
            d->findChild<QPushButton*>("cancelbtn")->click();
        });
        button(w, "addbtn")->click();
        // Only the duplicate message was shown, and only the first save reached the table.
        QCOMPARE(app.prompt.said, QStringList{"编码重复"});
        QCOMPARE(w.records().rowCount(), 1);
        QCOMPARE(app.file.scalar("SELECT Fname FROM Tclient WHERE Fnumb = 'AB1'").toString(),
                 QStringLiteral("华信"));
    }

    // Check boxes, a key that cannot be edited when revising, no Enter chain, a named cancel.
    void entryDialogWithChecksAndAFixedKey() {
        TestApp app;
        // Starting every user with `Fdesc` 1 and `Fclient` 0 makes the revise's flip visible as
        // "01".
        app.file.exec("UPDATE Tuser SET Fdesc = 1, Fclient = 0");
        auto users = app.jdm.makeDataset("Tuser");
        users->open();
        RecordForm f;
        f.cancelButton = "cxButton1";
        f.enterChain = false;
        FormBox name = FormBox::of("user", "Fuser", "用户");
        name.duplicateMessage = "重名";
        FormBox desc = FormBox::of("desc", "Fdesc", "常用摘要");
        desc.kind = BoxKind::CheckBox;
        FormBox client = FormBox::of("client", "Fclient", "客户");
        client.kind = BoxKind::CheckBox;
        f.boxes = {name, desc, client};

        // The revise dialog opens on the dataset's current row, whose key the test expects to be
        // SA.
        RecordEntryDialog revise(f, *users, EntryMode::Revise, app.prompt, nullptr);
        ModalDriver::whenShown([](QWidget* d) {
            auto* user = d->findChild<QLineEdit*>("user");
            auto* desc = d->findChild<QCheckBox*>("desc");
            QVERIFY(user->isReadOnly());
            QCOMPARE(user->text(), QStringLiteral("SA"));
            QCOMPARE(desc->text(), QStringLiteral("常用摘要"));
            QVERIFY(desc->isChecked());
            QVERIFY(!d->findChild<QCheckBox*>("client")->isChecked());
            QCOMPARE(d->focusWidget(), desc); // the first box that can change
            QTest::keyClick(desc, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), desc); // no Enter chain
            desc->setChecked(false);
            d->findChild<QCheckBox*>("client")->setChecked(true);
            d->findChild<QPushButton*>("savbtn")->click();
        });
        // Saving a revise accepts the dialog. The check boxes are stored as 0 and 1 while the key
        // stays SA.
        QCOMPARE(revise.exec(), int(QDialog::Accepted));
        QCOMPARE(app.file.scalar("SELECT Fdesc || Fclient || Fuser FROM Tuser").toString(),
                 QStringLiteral("01SA"));

        RecordEntryDialog add(f, *users, EntryMode::Add, app.prompt, nullptr);
        ModalDriver::whenShown([](QWidget* d) {
            auto* user = d->findChild<QLineEdit*>("user");
            QVERIFY(!user->isReadOnly());
            QCOMPARE(d->focusWidget(), user);
            user->setText("王");
            d->findChild<QCheckBox*>("desc")->setChecked(true);
            d->findChild<QPushButton*>("savbtn")->click();
            // Saving an add keeps the dialog open, empties every box, and puts focus back on the
            // key. The named button then cancels.
            QVERIFY(user->text().isEmpty());
            QVERIFY(!d->findChild<QCheckBox*>("desc")->isChecked());
            QCOMPARE(d->focusWidget(), user);
            d->findChild<QPushButton*>("cxButton1")->click();
        });
        add.exec();
        QCOMPARE(app.file.scalar("SELECT Fdesc FROM Tuser WHERE Fuser = '王'").toInt(), 1);
    }

    // A misspelled column or field would otherwise leave its column out, or its box unfilled.
    void misspelledNamesThrowWithTheName_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("said");
        QTest::newRow("list column") << "Fnmae"
                                     << "Fname"
                                     << "表格 clientgrid 没有字段 Fnmae";
        QTest::newRow("form box") << "Fname"
                                  << "Fnmae"
                                  << "数据集 Tclient 没有字段 Fnmae";
    }
    void misspelledNamesThrowWithTheName() {
        QFETCH(QString, column);
        QFETCH(QString, field);
        QFETCH(QString, said);
        TestApp app;
        RecordList l = clientList();
        l.columns = {{"Fnumb"}, {column}};
        RecordForm f = clientForm();
        f.boxes[1].field = field;
        try {
            // The misspelled list column throws while the window is built. The misspelled box
            // field throws while the dialog is built. `QFAIL` is reached only if neither throws.
            ClientList w(app.context, l);
            RecordEntryDialog d(f, w.records(), EntryMode::Add, app.prompt, nullptr);
            QFAIL("a misspelled name was taken");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromUtf8(e.what()), said);
        }
    }

    // A box beside the previous one shares its line and label; both stay in the Enter chain.
    void boxBesideThePreviousSharesItsLine() {
        TestApp app;
        auto corp = app.jdm.makeDataset("Tcorp");
        corp->open();
        RecordForm f;
        FormBox province = FormBox::of("prov", "Fprov", "省市/县");
        FormBox city = FormBox::of("city", "Fcity", "市/县");
        city.besidePrevious = true;
        f.boxes = {province, city};
        RecordEntryDialog d(f, *corp, EntryMode::Add, app.prompt, nullptr);
        d.show();
        auto* p = d.findChild<QLineEdit*>("prov");
        auto* c = d.findChild<QLineEdit*>("city");
        QTRY_VERIFY(p->isVisible());
        QCOMPARE(p->y(), c->y());
        QVERIFY(c->x() > p->x());
        // Only two labels are expected: the picture's and the province's. The city's label text
        // goes to its accessible name instead.
        QCOMPARE(d.findChildren<QLabel*>().size(), 2); // the picture's and the one label
        QCOMPARE(c->accessibleName(), QStringLiteral("市/县"));
        p->setFocus();
        QTest::keyClick(p, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), c);
        QTest::keyClick(c, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), d.findChild<QPushButton*>("savbtn"));
    }

    // A picked box cannot be typed into; its button and F12 ask the dialog, and a cancelled pick
    // keeps the text. A drop-down over stored rows may have no item, and a revised value that is
    // not among its items leaves it empty rather than showing another item.
    void pickedBoxAndDropDownFromRows() {
        TestApp app;
        app.file.exec("INSERT INTO Tbankbill (Fbank, Fname, Fpath) VALUES ('旧银行', '支票', 'a.apt')");
        auto templates = app.jdm.makeDataset("Tbankbill");
        templates->open();
        RecordForm f;
        // The fourth argument is the box's required message, shown when saving with no bank
        // chosen.
        FormBox bank = FormBox::of("bank", "Fbank", "开户行", "开户行空");
        bank.kind = BoxKind::DropDown;
        FormBox path = FormBox::of("path", "Fpath", "模板路径");
        path.kind = BoxKind::Picked;
        f.boxes = {bank, path};

        PickingDialog add(f, *templates, EntryMode::Add, app.prompt, nullptr);
        add.answers = {"report/转账支票.apt", ""};
        add.show();
        auto* box = add.findChild<QLineEdit*>("path");
        QTRY_VERIFY(box->isVisible());
        QVERIFY(box->isReadOnly());
        // No choices are given, so the drop-down is empty even though `Tbankbill` holds a bank.
        QCOMPARE(add.findChild<QComboBox*>("bank")->count(), 0);
        box->setFocus();
        QTest::keyClicks(box, "typed");
        QVERIFY(box->text().isEmpty());
        // F12 asks the dialog with the empty current text and takes the first queued answer.
        QTest::keyClick(box, Qt::Key_F12);
        QCOMPARE(box->text(), QStringLiteral("report/转账支票.apt"));
        // The second answer is empty, so this pick is cancelled and the text from F12 stays.
        box->actions().first()->trigger(); // the ellipsis button; cancelled
        QCOMPARE(box->text(), QStringLiteral("report/转账支票.apt"));
        QCOMPARE(add.asked, (QStringList{"path:", "path:report/转账支票.apt"}));
        add.findChild<QPushButton*>("savbtn")->click();
        QCOMPARE(app.prompt.said, QStringList{"开户行空"});

        RecordForm revised = f;
        revised.boxes[0].choices = {"工商银行", "建设银行"};
        PickingDialog revise(revised, *templates, EntryMode::Revise, app.prompt, nullptr);
        auto* list = revise.findChild<QComboBox*>("bank");
        // The stored bank, 旧银行, is not among the choices. The combo box shows no item and
        // `values()` gives an empty bank, while the path comes straight from the row.
        QCOMPARE(list->currentIndex(), -1);
        QVERIFY(revise.values().value("bank").isEmpty());
        QCOMPARE(revise.values().value("path"), QStringLiteral("a.apt"));
    }

    // Enter or a double-click on a row revises it, Insert or Ctrl+N adds: each presses its button.
    void rowKeysOpenTheEntry_data() {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("mode");
        QTest::newRow("Enter") << "Enter" << int(EntryMode::Revise);
        QTest::newRow("keypad Enter") << "keypad Enter" << int(EntryMode::Revise);
        QTest::newRow("double-click") << "double-click" << int(EntryMode::Revise);
        QTest::newRow("Insert") << "Insert" << int(EntryMode::Add);
        QTest::newRow("Ctrl+N") << "Ctrl+N" << int(EntryMode::Add);
    }
    void rowKeysOpenTheEntry() {
        QFETCH(QString, gesture);
        QFETCH(int, mode);
        TestApp app;
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname) VALUES ('01', '华信'), ('02', '东方')");
        ClientList w(app.context);
        QVERIFY(showWithKeyboardInGrid(w));
        // Row 1 holds code 02. A revise should show it, and an add should show an empty code.
        w.records().setCurrentRow(1);
        int opened = -1;
        QString code;
        ModalDriver::whenShown([&](QWidget* d) {
            opened = int(static_cast<RecordEntryDialog*>(d)->mode());
            code = d->findChild<QLineEdit*>("numb")->text();
            // Rejecting closes the modal dialog so that `perform` returns. If no dialog opens,
            // `opened` stays -1 and the compare fails.
            static_cast<QDialog*>(d)->reject();
        });
        perform(gesture, w.grid()->view());
        QCOMPARE(opened, mode);
        QCOMPARE(code, mode == int(EntryMode::Revise) ? QStringLiteral("02") : QString());
    }

    // Delete asks as "删除" does; on an empty list, or one whose filter hides every row, the row
    // keys do nothing, Insert still adds.
    void deleteKeyAsksAndAnEmptyListIgnoresRowKeys() {
        TestApp app;
        {
            // The empty list lives in its own scope, so it is destroyed before the list with rows
            // is built.
            ClientList empty(app.context);
            QVERIFY(showWithKeyboardInGrid(empty));
            for (const char* gesture : {"Enter", "double-click", "Delete"})
                perform(gesture, empty.grid()->view());
            QVERIFY(app.prompt.asked.isEmpty());
            QVERIFY(!QApplication::activeModalWidget());
            bool added = false;
            ModalDriver::whenShown([&](QWidget* d) {
                added = static_cast<RecordEntryDialog*>(d)->mode() == EntryMode::Add;
                static_cast<QDialog*>(d)->reject();
            });
            perform("Insert", empty.grid()->view());
            QVERIFY(added);
        }
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname) VALUES ('01', '华信'), ('02', '东方')");
        ClientList w(app.context);
        QVERIFY(showWithKeyboardInGrid(w));
        // Rows the filter hides are not acted on from the keyboard.
        QVERIFY(w.grid()->setFilter("Fnumb", {}));
        for (const char* gesture : {"Enter", "Delete"})
            perform(gesture, w.grid()->view());
        QVERIFY(app.prompt.asked.isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
        w.grid()->clearFilters();
        w.records().setCurrentRow(1);
        // No answer is queued, so the question gets No and both rows stay.
        perform("Delete", w.grid()->view()); // No
        QCOMPARE(app.prompt.asked, QStringList{"系统提示：真的要删除吗？"});
        QCOMPARE(w.records().rowCount(), 2);
        app.prompt.answers.enqueue(true);
        perform("Delete", w.grid()->view());
        // The second Delete, answered yes, removes the current row 02.
        QCOMPARE(app.file.scalar("SELECT group_concat(Fnumb) FROM Tclient").toString(), QStringLiteral("01"));
    }

    // A list whose double-click must do nothing still revises on Enter.
    void doubleClickCanBeLeftWithoutAction() {
        TestApp app;
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname) VALUES ('01', '华信')");
        RecordList described = clientList();
        // With `doubleClickRevises` off, a double-click opens nothing, while Enter still revises.
        described.doubleClickRevises = false;
        ClientList w(app.context, described);
        QVERIFY(showWithKeyboardInGrid(w));
        perform("double-click", w.grid()->view());
        QVERIFY(!QApplication::activeModalWidget());
        bool revised = false;
        ModalDriver::whenShown([&](QWidget* d) {
            revised = static_cast<RecordEntryDialog*>(d)->mode() == EntryMode::Revise;
            static_cast<QDialog*>(d)->reject();
        });
        perform("Enter", w.grid()->view());
        QVERIFY(revised);
    }

    // Revising: the code shows and cannot be typed over, a long text opens at its start; a box
    // that does not apply is disabled and Enter passes over it.
    void reviseShowsTheCodeFixedAndBoxesFollowWhatApplies() {
        TestApp app;
        const QString longName = "上海东方明珠国际贸易有限责任公司浦东新区陆家嘴金融贸易区第二分公司";
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname, Fprov) VALUES ('01', ?, '北京')", {longName});
        ClientList w(app.context);
        RecordForm f = clientForm();
        FormBox province = FormBox::of("prov", "Fprov", "省  份");
        province.kind = BoxKind::DropDown;
        province.choices = {"北京", "上海"};
        FormBox bank = FormBox::of("bank", "Fbank", "开户行");
        bank.appliesWhen = [](const FormValues& v) { return v.value("prov") == "上海"; };
        // The box order becomes code, province, bank, name. That puts the bank between the
        // province and the name in the Enter chain.
        f.boxes = {f.boxes[0], province, bank, f.boxes[1]};

        RecordEntryDialog revise(f, w.records(), EntryMode::Revise, app.prompt, nullptr);
        revise.show();
        auto* code = revise.findChild<QLineEdit*>("numb");
        auto* name = revise.findChild<QLineEdit*>("name");
        auto* bankBox = revise.findChild<QLineEdit*>("bank");
        QVERIFY(code->isReadOnly());
        QTest::keyClicks(code, "9");
        QCOMPARE(code->text(), QStringLiteral("01"));
        QCOMPARE(name->text(), longName);
        QCOMPARE(name->cursorPosition(), 0);
        // The stored province is 北京, so the bank box does not apply and starts disabled.
        QVERIFY(!bankBox->isEnabled());
        auto* prov = revise.findChild<QComboBox*>("prov");
        prov->setFocus();
        QTest::keyClick(prov, Qt::Key_Return);
        QCOMPARE(revise.focusWidget(), name); // over the bank box, which does not apply
        // Choosing 上海 re-runs `appliesWhen`, which enables the bank box and puts it back in the
        // Enter chain.
        prov->setCurrentText("上海");
        QVERIFY(bankBox->isEnabled());
        QTest::keyClick(prov, Qt::Key_Return);
        QCOMPARE(revise.focusWidget(), bankBox);

        RecordEntryDialog add(clientForm(), w.records(), EntryMode::Add, app.prompt, nullptr);
        QVERIFY(!add.findChild<QLineEdit*>("numb")->isReadOnly());
    }

    // Typing narrows the rows to those whose number or name contains the text; arrows move, Enter
    // picks, and a list narrowed to nothing picks nothing.
    void listPickNarrowsAsTyped() {
        TestApp app;
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname) VALUES ('K01', '华信贸易'), ('K02', '远大建设'), "
                      "('K03', '华北物流'), ('X10', '东方建材')");
        auto listed = app.jdm.makeDataset("Tclient");
        listed->open();
        NamePick pick(ListPickLayout{.caption = "客户资料", .columns = {{"Fnumb"}, {"Fname"}}}, *listed);
        ModalDriver::whenShown([&](QWidget* d) {
            QLineEdit* filter = pick.filterBox();
            QCOMPARE(d->focusWidget(), filter);
            // "x" matches X10 (row 3), so the narrowing ignores case. Later "华" matches 华信贸易 (row
            // 0) and 华北物流 (row 2).
            QTest::keyClicks(filter, "x");
            QCOMPARE(pick.grid()->sourceRowsInDisplayOrder(), QList<int>{3});
            QTest::keyClick(filter, Qt::Key_Backspace);
            filter->insert("华");
            QCOMPARE(pick.grid()->sourceRowsInDisplayOrder(), (QList<int>{0, 2}));
            // Down moves from the first shown row to the second, which is source row 2.
            QTest::keyClick(filter, Qt::Key_Down);
            QCOMPARE(pick.grid()->currentSourceRow(), 2);
            filter->setText("无此单位");
            // Nothing is shown, so Return picks nothing and the dialog stays open.
            QTest::keyClick(filter, Qt::Key_Return);
            QVERIFY(d->isVisible());
            // A character typed in the grid goes on into the filter box.
            filter->clear();
            pick.grid()->view()->setFocus();
            // Letters typed in the grid are sent to the filter box and move focus there. "k02"
            // leaves only K02, which keypad Enter picks.
            QTest::keyClicks(pick.grid()->view(), "k02");
            QCOMPARE(filter->text(), QStringLiteral("k02"));
            QCOMPARE(d->focusWidget(), filter);
            QTest::keyClick(filter, Qt::Key_Enter, Qt::KeypadModifier);
        });
        QCOMPARE(pick.exec(), int(QDialog::Accepted));
        QCOMPARE(pick.result, QStringLiteral("远大建设"));
    }

    // A pick's grid keeps the widths the person dragged, for the next time it opens.
    void listPickRemembersDraggedWidths() {
        TestApp app;
        app.file.exec("INSERT INTO Tclient (Fnumb, Fname) VALUES ('K01', '华信贸易')");
        auto listed = app.jdm.makeDataset("Tclient");
        listed->open();
        const ListPickLayout layout{.caption = "客户资料", .columns = {{"Fnumb"}, {"Fname"}}};
        int fitted = 0;
        int reopened = 0;
        // A fresh dialog is built each round. The widened `Fnumb` column must still be 57 pixels
        // wider when the second dialog opens.
        for (int round = 0; round < 2; ++round) {
            NamePick pick(layout, *listed);
            ModalDriver::whenShown([&](QWidget*) {
                auto* view = static_cast<QTreeView*>(pick.grid()->view());
                if (round == 0) {
                    fitted = pick.grid()->columnWidth("Fnumb");
                    view->header()->resizeSection(0, fitted + 57);
                } else {
                    reopened = pick.grid()->columnWidth("Fnumb");
                }
                // Rejecting ends `exec` for this round.
                pick.reject();
            });
            pick.exec();
        }
        QCOMPARE(reopened, fitted + 57);
    }

    void listPickTakesTheCurrentRow_data() {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("closesWhenEmpty");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("stillOpen");
        // With two rows, Down moves to the second row, and Return picks 办公费 and closes. With no
        // rows, Return picks nothing and the dialog closes only when `closesWhenEmpty` is set.
        QTest::newRow("pick") << false << false << "办公费" << false;
        QTest::newRow("empty stays") << true << false << "" << true;
        QTest::newRow("empty closes") << true << true << "" << false;
    }
    void listPickTakesTheCurrentRow() {
        QFETCH(bool, empty);
        QFETCH(bool, closesWhenEmpty);
        QFETCH(QString, picked);
        QFETCH(bool, stillOpen);
        TestApp app;
        if (!empty)
            app.file.exec("INSERT INTO Tdesc (Fnumb, Fname) VALUES ('01', '差旅费'), ('02', '办公费')");
        auto listed = app.jdm.makeDataset("Tdesc");
        listed->open();
        ListPickLayout described;
        described.caption = "摘要选择";
        described.columns = {{"Fnumb"}, {"Fname"}};
        described.closesWhenEmpty = closesWhenEmpty;
        NamePick pick(described, *listed);
        bool open = false;
        ModalDriver::whenShown([&](QWidget* d) {
            QAbstractItemView* view = pick.grid()->view();
            QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Return);
            open = d->isVisible();
            // A dialog left open is closed here so that `exec` returns.
            if (open)
                d->close();
        });
        pick.exec();
        QCOMPARE(pick.result, picked);
        QCOMPARE(open, stillOpen);
    }
};

TESVOR_TEST_MAIN(TestRecordWindows)
#include "test_record_windows.moc"
