/*
 * Tests bank bill templates: the bank list that BankBillRules builds from the accounts, the save
 * checks and stored rows in Tbankbill, BankBillRules::design which opens a template file in the
 * report designer or starts a new one, and the TJbankbill_frm window. The design tests replace the
 * person at the designer through app.reportSeams: inDesigner runs when the designer would open,
 * saveAnswers supplies the name chosen in a save-as, and designers counts how many times the
 * designer opened. Data tables write paths with "<folder>" and "<elsewhere>", which the place
 * lambda swaps for the program's folder and a temporary directory at run time.
 */
#include "data/Dataset.h"
#include "masterdata/BankBillRules.h"
#include "masterdata/ui/Jbankbill.h"
#include "records/RecordSave.h"
#include "report/ReportError.h"
#include "support/ModalDriver.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/DataGrid.h"
#include "widgets/LookupEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {
// ICBC is the bank of two accounts, so the bank list must show it only once.
const QString ICBC = QStringLiteral("中国工商银行苏州分行营业部");
const QString CCB = QStringLiteral("中国建设银行苏州分行");

// A cash box and three bank accounts at two banks.
void addAccounts(const TempDatabase& t) {
    // The cash row has no bank, so it adds nothing to the bank list.
    t.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('101', '库存现金', '现金')");
    t.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
           "('102', '工行基本户', ?, '1102 0201 0900 1234 567', '银行存款'), "
           "('103', '建行一般户', ?, '3220 1986 3360 5001 2345', '银行存款'), "
           "('104', '工行专户', ?, '1102 0201 0900 7654 321', '银行存款')",
           {ICBC, CCB, ICBC});
}

// A version-1 template with one text field naming three datasets, readable by the designer;
// designOfAnUnreadableFileNamesIt writes a version-9 header instead.
const char* const FormText =
    "tesvor-report 1\n"
    "page paper=Custom size=100,40 margins=0,0,0,0\n"
    "band kind=title height=40\n"
    "  text x=0 y=0 w=90 h=8 text=\"[付款账户.Fname][付款单.Fnumb][单位信息.Fname]\"\n";

void writeFile(const QString& path, const QByteArray& text) {
    // The parent folders are made first, so report/... paths can be written into a fresh folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The keys are the object names of the dialog boxes: bank list, name and template path.
FormValues boxes(const QString& bank, const QString& name, const QString& path) {
    return {{"bbank", bank}, {"bname", name}, {"bpath", path}};
}

// app.file.folder() also serves as the program's folder passed to design.
QString inFolder(const TestApp& app, const QString& name) {
    return QDir(app.file.folder()).filePath(name);
}

QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}
} // namespace

class TestBankBills : public QObject {
    Q_OBJECT
private slots:
    // The bank list offers the banks of the accounts, each once; a cash box offers none.
    void banksOfTheAccounts() {
        TempDatabase t;
        QVERIFY(BankBillRules::banks(*t.open()).isEmpty());
        addAccounts(t);
        QCOMPARE(BankBillRules::banks(*t.open()), (QStringList{ICBC, CCB}));
    }

    // banks are the items given to BankBillRules::form, so an empty list shows the bank refused
    // even when a name is typed.
    void saveChecks_data() {
        QTest::addColumn<QStringList>("banks"); // the items of the bank list
        QTest::addColumn<QStringList>("form");  // bank, name, path
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no account has a bank")
            << QStringList() << QStringList{"", "转账支票", ""} << "系统提示：开户行不能为空！"
            << "bbank";
        // With every box empty the bank is reported, so the bank is checked before the name.
        QTest::newRow("bank before name")
            << QStringList{ICBC} << QStringList{"", "", ""} << "系统提示：开户行不能为空！"
            << "bbank";
        QTest::newRow("name empty") << QStringList{ICBC} << QStringList{ICBC, "", "report/转账支票.apt"}
                                    << "系统提示：名称不能为空！"
                                    << "bname";
        // 31 characters is one over the 30-character limit for the name.
        QTest::newRow("name too long") << QStringList{ICBC} << QStringList{ICBC, QString(31, u'票'), ""}
                                       << "系统提示：单据名称不能超过30个字符！"
                                       << "bname";
        // "/" plus 100 letters gives 101 characters, one over the path limit.
        QTest::newRow("path too long")
            << QStringList{ICBC} << QStringList{ICBC, "电汇凭证", "/" + QString(100, u'a')}
            << "系统提示：模板路径不能超过100个字符！"
            << "bpath";
    }
    // After any refusal Tbankbill stays empty.
    void saveChecks() {
        QFETCH(QStringList, banks);
        QFETCH(QStringList, form);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TempDatabase t;
        auto db = t.open();
        Dataset templates(*db, DatasetCatalog::get("Tbankbill"));
        templates.open();
        const Verdict v = RecordSave::save(templates, EntryMode::Add, BankBillRules::form(banks),
                                           boxes(form[0], form[1], form[2]));
        QVERIFY(v);
        QCOMPARE(v->message, message);
        QCOMPARE(v->focus, focus);
        QCOMPARE(t.scalar("SELECT count(*) FROM Tbankbill").toInt(), 0);
    }

    // No file stores null; the same bank and name may be saved twice; revising writes all three.
    void savesWhatTheFormSays() {
        TempDatabase t;
        auto db = t.open();
        Dataset templates(*db, DatasetCatalog::get("Tbankbill"));
        templates.open();
        const RecordForm f = BankBillRules::form({ICBC, CCB});
        // An empty path is saved and stored as NULL, as the query on the first row checks.
        QVERIFY(!RecordSave::save(templates, EntryMode::Add, f, boxes(ICBC, "转账支票", "")));
        QVERIFY(
            !RecordSave::save(templates, EntryMode::Add, f, boxes(ICBC, "转账支票", "report/转账支票.apt")));
        // Two rows with the same bank and name are both stored; no duplicate check applies.
        QCOMPARE(
            t.scalar("SELECT count(*) FROM Tbankbill WHERE Fbank = ? AND Fname = '转账支票'", {ICBC}).toInt(),
            2);
        QVERIFY(t.scalar("SELECT Fpath FROM Tbankbill ORDER BY Fkey LIMIT 1").isNull());
        // Row 0, ordered by Fkey, is the first saved template; revising it replaces bank, name and
        // path together.
        templates.setCurrentRow(0);
        QVERIFY(!RecordSave::save(templates, EntryMode::Revise, f,
                                  boxes(CCB, "电汇凭证", "report/电汇凭证.apt")));
        QCOMPARE(t.scalar("SELECT Fbank || '|' || Fname || '|' || Fpath FROM Tbankbill ORDER BY Fkey LIMIT 1")
                     .toString(),
                 CCB + "|电汇凭证|report/电汇凭证.apt");
    }

    // "设计": the stored file in the designer (the stored path never changes), or for a template
    // without a file an empty design whose saved file is stored, relative to the program's folder
    // when it lies inside it.
    void design_data() {
        QTest::addColumn<QString>("stored");  // "<folder>" stands for the program's folder
        QTest::addColumn<QString>("savedAs"); // where the person saves in the designer; empty: not at all
        QTest::addColumn<int>("designers");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedAfter");
        // A relative path is resolved against the program's folder, where form.apt is written.
        QTest::newRow("relative path") << "report/form.apt"
                                       << "" << 1 << ""
                                       << "report/form.apt";
        QTest::newRow("absolute path") << "<folder>/report/form.apt"
                                       << "" << 1 << ""
                                       << "<folder>/report/form.apt";
        QTest::newRow("saved under another name keeps the stored path")
            << "report/form.apt"
            << "<folder>/report/copy.apt" << 1 << ""
            << "report/form.apt";
        // gone.apt is never written, so the designer does not open and the stored path is kept.
        QTest::newRow("file moved away") << "report/gone.apt"
                                         << "" << 0 << "系统提示：该路径对应的模板文件不存在！"
                                         << "report/gone.apt";
        // A new design saved inside the program's folder is stored relative to it.
        QTest::newRow("new design saved in the report folder") << ""
                                                               << "<folder>/report/新表.apt" << 1 << ""
                                                               << "report/新表.apt";
        QTest::newRow("new design saved elsewhere") << ""
                                                    << "<elsewhere>/新表.apt" << 1 << ""
                                                    << "<elsewhere>/新表.apt";
        QTest::newRow("new design not saved") << ""
                                              << "" << 1 << ""
                                              << "";
        // Three 30-character folders plus the temporary path and file name exceed 100 characters.
        const QString deep =
            "<elsewhere>/" + QString(30, u'甲') + "/" + QString(30, u'乙') + "/" + QString(30, u'丙');
        // The file is still saved, but nothing is stored and the message names the saved path.
        QTest::newRow("new design's path too long to store")
            << "" << deep + "/新表.apt" << 1
            << "系统提示：模板文件已保存为“" + deep +
                   "/新表.apt”，但模板路径不能超过100个字符，没有记入银行单据！"
            << "";
    }
    void design() {
        QFETCH(QString, stored);
        QFETCH(QString, savedAs);
        QFETCH(int, designers);
        QFETCH(QString, message);
        QFETCH(QString, storedAfter);
        TestApp app;
        QTemporaryDir elsewhere;
        // Replaces both placeholders in a copy of s, giving the real path for this run.
        auto place = [&](QString s) {
            return s.replace("<folder>", app.file.folder()).replace("<elsewhere>", elsewhere.path());
        };
        // form.apt exists in every row, so only the "gone" path is missing.
        writeFile(inFolder(app, "report/form.apt"), FormText);
        if (!savedAs.isEmpty())
            QVERIFY(QDir().mkpath(QFileInfo(place(savedAs)).absolutePath()));
        // An empty stored value inserts NULL, the case of a template without a file.
        app.file.exec("INSERT INTO Tbankbill (Fbank, Fname, Fpath) VALUES (?, '转账支票', ?)",
                      {ICBC, stored.isEmpty() ? QVariant() : QVariant(place(stored))});
        auto templates = app.jdm.makeDataset("Tbankbill");
        templates->open();
        auto accounts = app.jdm.makeDataset("Tpaybank");
        auto payments = app.jdm.makeDataset("Tpaybill");
        // A form loaded earlier stays when nothing is designed.
        writeFile(inFolder(app, "earlier.apt"), FormText);
        app.billRep.loadTemplate(inFolder(app, "earlier.apt"));
        QStringList seen;
        // Runs in place of the person: records the opened file's name and the dataset names, then
        // saves under savedAs if the row gives one.
        app.reportSeams.inDesigner = [&](ReportComponent& c) {
            seen << QFileInfo(c.fileName()).fileName();
            for (const auto& entry : c.datasets())
                seen << entry.first;
            if (!savedAs.isEmpty()) {
                app.reportSeams.saveAnswers = {place(savedAs)};
                // saveTemplateAs takes its file name from saveAnswers set just above.
                QVERIFY(c.saveTemplateAs());
            }
        };
        const Verdict v = BankBillRules::design(app.billRep, *templates, {accounts.get(), payments.get()},
                                                app.file.folder());
        QCOMPARE(v ? v->message : QString(), place(message));
        QCOMPARE(app.reportSeams.designers, designers);
        // The stored path is read back after design to check whether it changed.
        QCOMPARE(app.file.scalar("SELECT Fpath FROM Tbankbill").toString(), place(storedAfter));
        if (designers == 0) {
            QCOMPARE(app.billRep.fileName(), inFolder(app, "earlier.apt"));
            return;
        }
        const QString opened = stored.isEmpty() ? QString() : QStringLiteral("form.apt");
        // The first entry is the opened file name, empty for a new design, then the datasets in
        // the order the designer lists them.
        QCOMPARE(seen, (QStringList{opened, "单位信息", "付款账户", "付款单"}));
    }

    // A template file with version 9 in its header cannot be read.
    void designOfAnUnreadableFileNamesIt() {
        TestApp app;
        writeFile(inFolder(app, "report/new.apt"), "tesvor-report 9\n");
        app.file.exec("INSERT INTO Tbankbill (Fbank, Fname, Fpath) VALUES (?, '转账支票', 'report/new.apt')",
                      {ICBC});
        auto templates = app.jdm.makeDataset("Tbankbill");
        templates->open();
        auto accounts = app.jdm.makeDataset("Tpaybank");
        auto payments = app.jdm.makeDataset("Tpaybill");
        try {
            BankBillRules::design(app.billRep, *templates, {accounts.get(), payments.get()},
                                  app.file.folder());
            // Reached only when design returns instead of throwing.
            QFAIL("no error");
        } catch (const ReportError& e) {
            // The error names the full path of the file and the version it found.
            QVERIFY2(e.message().contains(inFolder(app, "report/new.apt")), qPrintable(e.message()));
            QVERIFY2(e.message().contains("模板版本 9"), qPrintable(e.message()));
        }
        // The designer never opened.
        QCOMPARE(app.reportSeams.designers, 0);
    }

    // The window: title, grid, toolbar; "新增" with the banks of the accounts, the Enter chain and
    // the file box; "设计" on the current template; "删除" leaves the file on disk.
    void windowWiring() {
        TestApp app;
        addAccounts(app.file);
        writeFile(inFolder(app, "report/转账支票.apt"), FormText);
        TJbankbill_frm w(app.context);
        QCOMPARE(w.windowTitle(), QStringLiteral("银行单据"));
        auto* grid = w.findChild<DataGrid*>("cxGrid1");
        QVERIFY(grid);
        QCOMPARE(grid->columnWidth("Fbank"), 120);
        QCOMPARE(grid->columnWidth("Fname"), 90);
        QCOMPARE(grid->columnWidth("Fpath"), 350);
        // Escape triggers the exit button.
        QCOMPARE(button(w, "exitbtn")->shortcut(), QKeySequence(Qt::Key_Escape));
        // With no templates, design and modify do nothing, so no designer opens.
        button(w, "desbtn")->click(); // an empty list designs nothing
        button(w, "modbtn")->click();
        QCOMPARE(app.reportSeams.designers, 0);

        // Queues the file the file dialog returns when F12 is pressed in the path box.
        app.prompt.fileNames.enqueue(inFolder(app, "report/转账支票.apt"));
        ModalDriver::whenShown([&](QWidget* d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("银行单据"));
            auto* bank = d->findChild<QComboBox*>("bbank");
            auto* name = d->findChild<QLineEdit*>("bname");
            auto* path = d->findChild<LookupEdit*>("bpath");
            auto* save = d->findChild<QPushButton*>("savbtn");
            QCOMPARE(d->focusWidget(), bank);
            // Two entries: the distinct banks of the three bank accounts.
            QCOMPARE(bank->count(), 2);
            QCOMPARE(bank->currentText(), ICBC);
            QStringList labels;
            // Collects, for each box in order, the text of the label whose buddy it is.
            for (QWidget* box :
                 {static_cast<QWidget*>(bank), static_cast<QWidget*>(name), static_cast<QWidget*>(path)})
                for (QLabel* l : d->findChildren<QLabel*>())
                    if (l->buddy() == box)
                        labels << l->text();
            QCOMPARE(labels, (QStringList{"开 户 行", "名    称", "模板路径"}));
            QTest::keyClick(bank, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), name);
            name->setText("转账支票");
            QTest::keyClick(name, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), path);
            // The path box is read-only, so it is filled only through F12.
            QVERIFY(path->isReadOnly());
            QTest::keyClick(path, Qt::Key_F12);
            // The chosen file lies inside the program's folder, so its path is shown relative to
            // it.
            QCOMPARE(path->text(), QStringLiteral("report/转账支票.apt"));
            QTest::keyClick(path, Qt::Key_Return);
            QCOMPARE(d->focusWidget(), save);
            // Enter on save stores the template, then clears name and path and keeps the bank.
            QTest::keyClick(save, Qt::Key_Return);
            // Ready for the next template of the same bank.
            QCOMPARE(bank->currentText(), ICBC);
            QVERIFY(name->text().isEmpty());
            QVERIFY(path->text().isEmpty());
            QCOMPARE(d->focusWidget(), bank);
            d->findChild<QPushButton*>("cancelbtn")->click();
        });
        button(w, "addbtn")->click();
        // FakePrompt recorded the file dialog's filter and starting folder joined by "|".
        QCOMPARE(app.prompt.asked, QStringList{"All model files(*.apt)|" + inFolder(app, "report")});
        QCOMPARE(w.records().rowCount(), 1);
        QCOMPARE(app.file.scalar("SELECT Fpath FROM Tbankbill").toString(),
                 QStringLiteral("report/转账支票.apt"));

        // Design opens the current template's stored file, resolved against the program's folder.
        button(w, "desbtn")->click();
        QCOMPARE(app.reportSeams.designers, 1);
        QCOMPARE(app.billRep.fileName(), inFolder(app, "report/转账支票.apt"));

        app.prompt.answers.enqueue(true);
        button(w, "delbtn")->click();
        QCOMPARE(app.prompt.asked.last(), QStringLiteral("系统提示：真的要删除吗？"));
        QCOMPARE(app.file.scalar("SELECT count(*) FROM Tbankbill").toInt(), 0);
        // Deleting removes only the row; the template file stays on disk.
        QVERIFY(QFile::exists(inFolder(app, "report/转账支票.apt")));
    }

    // A stored file that is gone is reported by the window; nothing is designed.
    void windowReportsAMissingFile() {
        // The path is never written, so the file does not exist.
        TestApp app;
        app.file.exec("INSERT INTO Tbankbill (Fbank, Fname, Fpath) VALUES (?, '电汇凭证', 'report/无.apt')",
                      {ICBC});
        TJbankbill_frm w(app.context);
        button(w, "desbtn")->click();
        // The window shows the missing-file message through prompt.said instead of opening the
        // designer.
        QCOMPARE(app.prompt.said, QStringList{"系统提示：该路径对应的模板文件不存在！"});
        QCOMPARE(app.reportSeams.designers, 0);
    }
};

TESVOR_TEST_MAIN(TestBankBills)
#include "test_bank_bills.moc"
