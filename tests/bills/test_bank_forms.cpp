/*
 * Checks how a payment list offers the bank forms of an account's bank and how BankFormPrinting
 * designs, previews or prints the chosen one. addBooks writes one set of books, and the probe
 * templates print the template path, the payment number and the organization, so a prepared report
 * tells which rows it read. BankFormTemplates turns an account into a query and its rows into
 * strip items; BankFormPrinting loads the chosen file into the shared billRep component, resolving
 * paths against the folder it is given, and answers with a Verdict or throws ReportError. Fake
 * report seams count designers, previews and print dialogs.
 */
#include "bills/BankFormPrinting.h"
#include "bills/BillReportFunctions.h"
#include "bills/ui/BankFormStrip.h"
#include "bills/ui/BillListWindow.h"
#include "data/Dataset.h"
#include "report/PdfReference.h"
#include "report/ReportError.h"
#include "support/FakeLookups.h"
#include "support/TestApp.h"
#include "support/TestMain.h"
#include "widgets/Icons.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>

namespace {
// The source tree, from which the shipped templates under report/ and the reference texts of their
// printouts are read.
const QString Source = QStringLiteral(TESVOR_SOURCE_DIR);
// Both are bound as parameters in addBooks; ICBC with a blank appended counts as a second,
// different bank.
const QString ICBC = QStringLiteral("中国工商银行苏州分行营业部");
const QString CCB = QStringLiteral("中国建设银行苏州分行");

// The organization, a cash box, accounts at two banks and one at a bank without forms.
void addBooks(const TempDatabase& t) {
    // Of ICBC's three templates, 进账单 has no path, and 信汇凭证 belongs only to the blank-suffixed
    // bank. Every payment is on account 1002, the account most tests query, and FK1002 is the row
    // the tests put the cursor on.
    t.exec("INSERT INTO Tcorp (Fkey, Fname, Fshonam, Fprov, Fcity) VALUES (1, '江南精密机械有限公司', "
           "'江南精密', '江苏', '苏州')");
    t.exec("INSERT INTO Taccount (Fnumb, Fname, Ftype) VALUES ('1001', '库存现金', '现金')");
    t.exec("INSERT INTO Taccount (Fnumb, Fname, Fbank, Facco, Ftype) VALUES "
           "('1002', '工行基本户', ?, '1102 0201 0900 1234 567', '银行存款'), "
           "('1003', '建行一般户', ?, '3220 1986 3360 5001 2345', '银行存款'), "
           "('1004', '农行专户', '中国农业银行苏州分行', '1054 0101 0400 0000 111', '银行存款')",
           {ICBC, CCB});
    // The templates: a bank spelled with a trailing blank is another bank; two forms of the
    // construction bank share a name.
    t.exec("INSERT INTO Tbankbill (Fbank, Fname, Fpath) VALUES "
           "(?, '转账支票', 'report/转账支票.apt'), (?, '电汇凭证', 'report/电汇凭证.apt'), "
           "(?, '进账单', NULL), (?, '信汇凭证', 'report/信汇凭证.apt'), "
           "(?, '转账支票', 'report/建行支票甲.apt'), (?, '转账支票', 'report/建行支票乙.apt')",
           {ICBC, ICBC, ICBC, ICBC + " ", CCB, CCB});
    t.exec(
        "INSERT INTO Trecpaybill (Faccnumb, Faccname, Fnumb, Fvouc, Fdesc, Fdate, Fcred, Fname, Fshoname, "
        "Fprov, Fcity, Fbank, Facco, Ftype, Fmemone) VALUES "
        "('1002', '工行基本户', 'FK1001', '记40', '支付材料款', '2026-05-06', 16000000, "
        "'无锡太湖钢材贸易有限公司', '太湖钢材', '江苏', '无锡', '中国农业银行无锡分行', '1060 0101 0400 "
        "1234', "
        "'付款', '合同 HT-2026-031'), "
        "('1002', '工行基本户', 'FK1002', '记41', '支付包装费', '2026-10-20', 1640902, '合肥包装材料厂', "
        "'合肥包装', '安徽', '合肥', '中国建设银行合肥分行', '3400 1458 6080 5300 1234', '付款', "
        "'五月包装箱'), "
        "('1002', '工行基本户', 'FK1003', '记42', '支付运费', '2026-03-15', 32500, "
        "'上海浦江物流股份有限公司', "
        "'浦江物流', '上海', '浦东新区', '交通银行上海浦东分行', '3100 6611 0180 1234 5678', '付款', NULL)");
}

// Shows which template and which payment a form prints, and for whom.
const char* const ProbeForm =
    "tesvor-report 1\n"
    "page paper=Custom size=120,40 margins=0,0,0,0\n"
    "band kind=title height=40\n"
    "  text x=0 y=0 w=110 h=8 text=\"[付款账户.Fpath] [付款单.Fnumb] [单位信息.Fname]\"\n";

// Creates the folders the path needs, so report/ files can be written into a fresh folder; a
// failed open fails the check before anything is written.
void writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The Fpath values are relative, and the tests resolve them against the same folder that
// BankFormPrinting is given.
QString inFolder(const TestApp& app, const QString& name) {
    return QDir(app.file.folder()).filePath(name);
}

// No file is written for 电汇凭证, so that template's path points at nothing. earlier.apt is what the
// component holds before an action, to tell a kept template from a loaded or cleared one.
void writeProbeForms(const TestApp& app) {
    for (const char* name : {"report/转账支票.apt", "report/信汇凭证.apt", "report/建行支票甲.apt",
                             "report/建行支票乙.apt", "earlier.apt"})
        writeFile(inFolder(app, QString::fromUtf8(name)), ProbeForm);
}

// The dataset comes from the catalog by name, but its statement is replaced by the query's SQL and
// parameters before it opens.
std::unique_ptr<Dataset> select(TestApp& app, const QString& name, const BillQuery& query) {
    std::unique_ptr<Dataset> d = app.jdm.makeDataset(name);
    d->setStatement(query.sql, query.params);
    d->open();
    return d;
}

// Collects every placed text of every prepared page, page by page, in placement order.
QStringList shownTexts(const ReportComponent& rep) {
    QStringList texts;
    for (const PreparedPage& page : rep.pages().pages)
        for (const PlacedItem& placed : page.items)
            texts << placed.text;
    return texts;
}

QToolButton* button(QWidget& w, const char* name) {
    return w.findChild<QToolButton*>(QString::fromLatin1(name));
}

// The toolbar's buttons by object name, "|" for each separator.
QString toolbarLayout(QWidget& w) {
    QStringList parts;
    auto* bar = w.findChild<QToolBar*>("listToolbar");
    for (QAction* a : bar->actions())
        parts << (a->isSeparator() ? QStringLiteral("|") : bar->widgetForAction(a)->objectName());
    return parts.join(' ');
}

// QIcon has no equality, so icons are compared by their 24×24 renderings.
QImage iconImage(const QIcon& icon) {
    return icon.pixmap(24, 24).toImage();
}
} // namespace

class TestBankForms : public QObject {
    Q_OBJECT
private slots:
    // Which templates an account offers, sorted by name as read (pinyin), each naming its row.
    void stripOffersTheTemplatesOfTheAccountsBank_data() {
        // The account number goes to BankFormTemplates::of as typed, and the last row shows that a
        // quote in it matches no account instead of widening the query. 1002 lists three names in
        // pinyin order without the blank-suffixed bank's 信汇凭证; 1003's two same-named forms both
        // appear.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("cash box") << "1001" << QStringList();
        QTest::newRow("three forms by pinyin, not the trailing-blank bank's")
            << "1002" << QStringList{"电汇凭证", "进账单", "转账支票"};
        QTest::newRow("two forms of one name") << "1003" << QStringList{"转账支票", "转账支票"};
        QTest::newRow("bank without forms") << "1004" << QStringList();
        QTest::newRow("no such account") << "9999" << QStringList();
        QTest::newRow("quote in the number") << "1002' OR '1'='1" << QStringList();
    }
    void stripOffersTheTemplatesOfTheAccountsBank() {
        QFETCH(QString, account);
        QFETCH(QStringList, captions);
        TestApp app;
        addBooks(app.file);
        // Each item's row must carry a non-empty account number in Facco, which is checked below.
        auto templates = select(app, "Tpaybank", BankFormTemplates::of(account));
        const QList<StripItem> items = BankFormTemplates::stripItems(*templates);
        QStringList shown;
        QSet<int> rows;
        // Each caption must be the Fname of the row the item points at.
        for (const StripItem& item : items) {
            shown << item.caption;
            rows << item.row;
            QCOMPARE(templates->value(item.row, "Fname").toString(), item.caption);
            QVERIFY(!templates->value(item.row, "Facco").toString().isEmpty());
        }
        QCOMPARE(shown, captions);
        // The row indexes are all distinct, so 1003's two 转账支票 items each point at their own
        // template.
        QCOMPARE(rows.size(), items.size()); // every item its own row
        // none() yields an empty list.
        QVERIFY(select(app, "Tpaybank", BankFormTemplates::none())->isEmpty());
    }

    // The three actions on the account 1002 with its payments (cursor on FK1002), or without any.
    void actions_data() {
        // action holds a BankFormAction as an int. message and focus are the Verdict's fields,
        // both empty when no Verdict comes back; a focus of Clv is the strip's object name.
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("payments");
        QTest::addColumn<QString>("chosen"); // the item's caption; empty: nothing selected
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("shown");   // "designer", "preview", "print dialog" or ""
        QTest::addColumn<QString>("billRep"); // "earlier", "cleared" or the file loaded
        const int design = int(BankFormAction::Design), preview = int(BankFormAction::Preview),
                  print = int(BankFormAction::Print);
        // choose and missing are the messages shared by several rows below.
        const QString choose = "系统提示：请选择单据！", missing = "系统提示：该单据模板文件不存在！";
        // Designing with nothing selected has its own message and no focus, unlike preview and
        // print.
        QTest::newRow("design, nothing selected") << design << true << ""
                                                  << "系统提示：请选择单据后进行设计！"
                                                  << ""
                                                  << ""
                                                  << "earlier";
        // Designing needs no payment, so it opens the designer with the file loaded. Preview and
        // print without payments do nothing and keep earlier.apt.
        QTest::newRow("design without payments") << design << false << "转账支票"
                                                 << ""
                                                 << ""
                                                 << "designer"
                                                 << "report/转账支票.apt";
        // This item is stale, a name no row has any more: designing says nothing, while preview
        // reports that the name is not in the templates table.
        QTest::newRow("design, name not found is silent") << design << true << "信汇凭证"
                                                          << ""
                                                          << ""
                                                          << ""
                                                          << "earlier";
        // 电汇凭证's file was never written and 进账单 has no path; both report the file missing and
        // clear the component.
        QTest::newRow("design, file removed") << design << true << "电汇凭证" << missing << ""
                                              << ""
                                              << "cleared";
        QTest::newRow("design, no file chosen") << design << true << "进账单" << missing << ""
                                                << ""
                                                << "cleared";
        QTest::newRow("preview without payments") << preview << false << "转账支票"
                                                  << ""
                                                  << ""
                                                  << ""
                                                  << "earlier";
        // Without a choice, preview and print say so and send focus to the strip.
        QTest::newRow("preview, nothing selected") << preview << true << "" << choose << "Clv"
                                                   << ""
                                                   << "earlier";
        QTest::newRow("preview, name not found") << preview << true << "信汇凭证"
                                                 << "系统提示：在银行单据表中没找到该单据名称！"
                                                 << ""
                                                 << ""
                                                 << "earlier";
        QTest::newRow("preview, file removed") << preview << true << "电汇凭证" << missing << ""
                                               << ""
                                               << "cleared";
        QTest::newRow("preview") << preview << true << "转账支票"
                                 << ""
                                 << ""
                                 << "preview"
                                 << "report/转账支票.apt";
        QTest::newRow("print without payments") << print << false << "转账支票"
                                                << ""
                                                << ""
                                                << ""
                                                << "earlier";
        QTest::newRow("print, nothing selected") << print << true << "" << choose << "Clv"
                                                 << ""
                                                 << "earlier";
        QTest::newRow("print, file removed") << print << true << "电汇凭证" << missing << ""
                                             << ""
                                             << "cleared";
        QTest::newRow("print") << print << true << "转账支票"
                               << ""
                               << ""
                               << "print dialog"
                               << "report/转账支票.apt";
    }
    void actions() {
        QFETCH(int, action);
        QFETCH(bool, payments);
        QFETCH(QString, chosen);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, shown);
        QFETCH(QString, billRep);
        TestApp app;
        addBooks(app.file);
        writeProbeForms(app);
        // The component starts with earlier.apt, so an expected value of earlier means the action
        // left it as it was.
        app.billRep.loadTemplate(inFolder(app, "earlier.apt"));
        auto templates = select(app, "Tpaybank", BankFormTemplates::of("1002"));
        // Without payments, the bills query is none(), an empty list.
        auto bills =
            select(app, "Tpaybill",
                   payments ? BillQueries::fromPeriodStart(BillKind::Payment, "1002", QDate(2026, 1, 1))
                            : BillQueries::none());
        std::optional<StripItem> item;
        if (!chosen.isEmpty()) {
            // A name no row has any more stands for a strip left from before the templates changed.
            item = StripItem{chosen, -1};
            for (const StripItem& i : BankFormTemplates::stripItems(*templates))
                if (i.caption == chosen)
                    item = i;
        }
        // The action runs on the chosen item or on none. Its Verdict is empty both when it went
        // through and when it did nothing without a message.
        const Verdict v = BankFormPrinting(app.billRep, *templates, *bills, app.file.folder())
                              .run(BankFormAction(action), item);
        QCOMPARE(v ? v->message : QString(), message);
        QCOMPARE(v ? v->focus : QString(), focus);
        // At most one seam may have been called, the one named in shown, and that one only once.
        const FakeReportSeams& seams = app.reportSeams;
        QCOMPARE(seams.designers, shown == "designer" ? 1 : 0);
        QCOMPARE(seams.previews, shown == "preview" ? 1 : 0);
        QCOMPARE(seams.printDialogs, shown == "print dialog" ? 1 : 0);
        // billRep names earlier.apt, nothing, or a path relative to the folder; for example,
        // report/转账支票.apt becomes that file inside app.file.folder().
        const QString loaded = billRep == "earlier"   ? inFolder(app, "earlier.apt")
                               : billRep == "cleared" ? QString()
                                                      : inFolder(app, billRep);
        QCOMPARE(app.billRep.fileName(), loaded);
        // A cleared component holds no template, and every other case holds one.
        QCOMPARE(app.billRep.reportTemplate().isEmpty(), billRep == "cleared");
    }

    // The form prints the organization, the chosen template's row and the payment under the
    // cursor; of two templates with one name each item prints its own.
    void formSeesTheChosenRowsAndThePayment() {
        TestApp app;
        addBooks(app.file);
        // The organization source is refreshed after addBooks inserted its row, so 单位信息 prints
        // that row.
        app.corp->refresh();
        writeProbeForms(app);
        // 1003 has the two 转账支票 templates with different paths, while the payments are still
        // 1002's.
        auto templates = select(app, "Tpaybank", BankFormTemplates::of("1003"));
        auto bills = select(app, "Tpaybill",
                            BillQueries::fromPeriodStart(BillKind::Payment, "1002", QDate(2026, 1, 1)));
        QVERIFY(bills->locate("Fnumb", "FK1002"));
        const QList<StripItem> items = BankFormTemplates::stripItems(*templates);
        QCOMPARE(items.size(), 2);
        BankFormPrinting printing(app.billRep, *templates, *bills, app.file.folder());
        QStringList printed;
        // Each item's preview must load its own path. The texts are sorted because the two items
        // share a caption and their order is not what is checked.
        for (const StripItem& item : items) {
            QVERIFY(!printing.run(BankFormAction::Preview, item));
            printed << shownTexts(app.billRep);
        }
        std::sort(printed.begin(), printed.end());
        QCOMPARE(printed, (QStringList{"report/建行支票乙.apt FK1002 江南精密机械有限公司",
                                       "report/建行支票甲.apt FK1002 江南精密机械有限公司"}));
        // After the runs, the templates list's current row still carries 1003's account number.
        QCOMPARE(templates->currentValue("Facco").toString(), QStringLiteral("3220 1986 3360 5001 2345"));
        // Once the action is over the names no longer read the list's rows.
        QCOMPARE(app.billRep.prepare(), true);
        QCOMPARE(shownTexts(app.billRep), QStringList{"  江南精密机械有限公司"});
    }

    // A template that exists but cannot be used stops with the engine's message naming the file,
    // before anything is shown or printed.
    void badTemplateFiles_data() {
        // content is written over 转账支票.apt, and says is a part the error message must contain
        // besides the file's name.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("says");
        QTest::newRow("newer version") << QByteArray("tesvor-report 9\n") << "模板版本 9";
        QTest::newRow("not a template") << QByteArray("<html>支票</html>\n") << "不是 Tesvor 报表模板";
        QTest::newRow("not UTF-8") << QByteArray("tesvor-report 1\n# \xbd\xad\xc4\xcf\n")
                                   << "不是 UTF-8 文本";
        QTest::newRow("empty") << QByteArray() << "是空的";
        // An unknown function is reported by the file name alone, and an unknown field by the
        // item's quoted name.
        QTest::newRow("unknown function")
            << QByteArray("tesvor-report 1\nband kind=title height=10\n"
                          "  text name=\"金额\" x=0 y=0 w=10 h=5 text=\"{AmountOfbill([付款单.Fcred])}\"\n")
            << "转账支票.apt";
        QTest::newRow("unknown field")
            << QByteArray("tesvor-report 1\nband kind=title height=10\n"
                          "  text name=\"收款人\" x=0 y=0 w=10 h=5 text=\"[付款单.Fpayee]\"\n")
            << "项目“收款人”";
    }
    void badTemplateFiles() {
        QFETCH(QByteArray, content);
        QFETCH(QString, says);
        // Preview and print each get a fresh app and files, so one action's state cannot carry
        // into the other.
        for (BankFormAction action : {BankFormAction::Preview, BankFormAction::Print}) {
            TestApp app;
            addBooks(app.file);
            writeFile(inFolder(app, "report/转账支票.apt"), content);
            // Printing goes to this PDF, so its absence afterwards shows that nothing was printed.
            app.reportSeams.printToPdf = inFolder(app, "printed.pdf");
            auto templates = select(app, "Tpaybank", BankFormTemplates::of("1002"));
            auto bills = select(app, "Tpaybill",
                                BillQueries::fromPeriodStart(BillKind::Payment, "1002", QDate(2026, 1, 1)));
            // 转账支票 sorts last of 1002's three items.
            const StripItem cheque = BankFormTemplates::stripItems(*templates).last();
            QCOMPARE(cheque.caption, QStringLiteral("转账支票"));
            try {
                BankFormPrinting(app.billRep, *templates, *bills, app.file.folder()).run(action, cheque);
                // Reaching this line means run returned instead of throwing.
                QFAIL("no error");
            } catch (const ReportError& e) {
                QVERIFY2(e.message().contains("转账支票.apt"), qPrintable(e.message()));
                QVERIFY2(e.message().contains(says), qPrintable(e.message()));
            }
            QCOMPARE(app.reportSeams.previews, 0);
            QCOMPARE(app.reportSeams.printDialogs, 0);
            QVERIFY(!QFile::exists(inFolder(app, "printed.pdf")));
        }
    }

    // Each shipped form, chosen in the strip from report/ for a payment in the books and printed,
    // shows the texts of its reference at their places.
    void shippedFormsPrintAPaymentFromTheBooks_data() {
        // form is the strip caption, and the shipped template and the reference text share that
        // name.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("payment"); // the current row of the form's sample rows
        QTest::newRow("转账支票") << "转账支票"
                                  << "FK1002";
        QTest::newRow("电汇凭证") << "电汇凭证"
                                  << "FK1001";
    }
    void shippedFormsPrintAPaymentFromTheBooks() {
        QFETCH(QString, form);
        QFETCH(QString, payment);
        TestApp app;
        // Registers the bill report functions with the app's function set before any template is
        // loaded.
        registerBillFunctions(app.functions);
        addBooks(app.file);
        app.corp->refresh();
        QVERIFY(QDir().mkpath(inFolder(app, "report")));
        // The shipped files are copied into report/ of the app folder, where the template rows'
        // paths point.
        for (const QString& name : {QStringLiteral("转账支票"), QStringLiteral("电汇凭证")})
            QVERIFY(
                QFile::copy(Source + "/report/" + name + ".apt", inFolder(app, "report/" + name + ".apt")));
        auto templates = select(app, "Tpaybank", BankFormTemplates::of("1002"));
        auto bills = select(app, "Tpaybill",
                            BillQueries::fromPeriodStart(BillKind::Payment, "1002", QDate(2026, 1, 1)));
        QVERIFY(bills->locate("Fnumb", payment));
        std::optional<StripItem> chosen;
        for (const StripItem& item : BankFormTemplates::stripItems(*templates))
            if (item.caption == form)
                chosen = item;
        const QString pdf = inFolder(app, form + ".pdf");
        app.reportSeams.printToPdf = pdf;
        // chosen stays empty if the strip lacks the form; the print then returns a Verdict and
        // this check fails.
        QVERIFY(!BankFormPrinting(app.billRep, *templates, *bills, app.file.folder())
                     .run(BankFormAction::Print, chosen));
        // The payment prints on exactly one page.
        QCOMPARE(app.reportSeams.dialogPageCount, 1);
        // The PDF's text is compared with the reference, and an empty difference means every text
        // is at its place.
        const QString difference =
            differenceFromReference(readPdfText(pdf), Source + "/tests/report/reference/" + form + ".txt");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The payment list: its toolbar, the strip above the account's payments, rebuilt by "查询" and
    // kept by a cancelled one; the chosen item's icon; "预览" without a choice focuses the strip.
    void paymentListWiring() {
        TestApp app;
        addBooks(app.file);
        writeProbeForms(app);
        app.jdm.context().accStartDate = QDate(2026, 1, 1);
        // earlier.apt is loaded before the window exists, to see that a new list clears it.
        app.billRep.loadTemplate(inFolder(app, "earlier.apt"));
        FakeLookups lookups;
        BillListWindow w(BillKind::Payment, app.context, lookups, nullptr);
        // The bank-form buttons desbtn, prebtn and pribtn share one group with spoilbtn.
        QCOMPARE(toolbarLayout(w),
                 QStringLiteral(
                     "quebtn | addbtn modbtn delbtn | daybtn | desbtn prebtn pribtn spoilbtn | exitbtn"));
        QVERIFY(app.billRep.fileName().isEmpty()); // a new list clears the bank forms' component
        auto* strip = w.findChild<BankFormStrip*>("Clv");
        QVERIFY(strip);
        // The strip is empty until an account is queried.
        QCOMPARE(strip->count(), 0);
        QCOMPARE(strip->iconSize(), QSize(24, 24));
        w.resize(1000, 700);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Once the window is shown, the strip lies wholly above the GB group box that holds the
        // payments.
        QVERIFY(strip->geometry().bottom() < w.findChild<QGroupBox*>("GB")->geometry().top());

        // The template is loaded again so the query can be seen to clear it too; the fake lookup
        // answers the account choice with 1002.
        app.billRep.loadTemplate(inFolder(app, "earlier.apt"));
        lookups.picked = BookedAccount{"1002", "工行基本户"};
        button(w, "quebtn")->click();
        QVERIFY(app.billRep.fileName().isEmpty());
        QStringList captions;
        for (int i = 0; i < strip->count(); ++i)
            captions << strip->item(i)->text();
        QCOMPARE(captions, (QStringList{"电汇凭证", "进账单", "转账支票"}));
        // With no account picked, the query counts as cancelled, and the strip keeps its three
        // items.
        lookups.picked.reset();
        button(w, "quebtn")->click();
        QCOMPARE(strip->count(), 3);

        // Preview with no strip item chosen says so once. Focus reaches the strip only after
        // events are processed, hence QTRY.
        button(w, "prebtn")->click();
        QCOMPARE(app.prompt.said, QStringList{"系统提示：请选择单据！"});
        QTRY_COMPARE(QApplication::focusWidget(), strip);

        // Only the current item carries the chosen icon, and moving the current row moves the icon
        // with it.
        const QImage plain = iconImage(makeIcon(IconKind::Form));
        const QImage chosen = iconImage(makeIcon(IconKind::FormChosen));
        QVERIFY(plain != chosen);
        strip->setCurrentRow(2);
        QCOMPARE(iconImage(strip->item(2)->icon()), chosen);
        QCOMPARE(iconImage(strip->item(0)->icon()), plain);
        strip->setCurrentRow(0);
        QCOMPARE(iconImage(strip->item(2)->icon()), plain);
        QCOMPARE(iconImage(strip->item(0)->icon()), chosen);

        // Strip item 2 is 转账支票 and the cursor sits on the second payment, so the one preview text
        // must contain that payment's number.
        strip->setCurrentRow(2);
        w.bills().setCurrentRow(1);
        button(w, "prebtn")->click();
        QCOMPARE(app.reportSeams.previews, 1);
        QCOMPARE(shownTexts(app.billRep).size(), 1);
        QVERIFY(shownTexts(app.billRep).first().contains(w.bills().value(1, "Fnumb").toString()));
        button(w, "desbtn")->click();
        QCOMPARE(app.reportSeams.designers, 1);

        // A faulty form is reported through the general error display.
        writeFile(inFolder(app, "report/转账支票.apt"), "tesvor-report 9\n");
        button(w, "pribtn")->click();
        QCOMPARE(app.prompt.errors.size(), 1);
        QVERIFY(app.prompt.errors.first().contains("转账支票.apt"));
    }

    // Where the account's bank has no forms the strip says where to add them, rather than stay an
    // empty band; a fresh list, before any account, shows nothing there.
    void stripHintsWhereTheBankHasNoForms() {
        TestApp app;
        addBooks(app.file);
        app.jdm.context().accStartDate = QDate(2026, 1, 1);
        FakeLookups lookups;
        BillListWindow w(BillKind::Payment, app.context, lookups, nullptr);
        auto* strip = w.findChild<BankFormStrip*>("Clv");
        w.resize(1000, 700);
        w.show();
        // A fresh list shows no hint before any query; its rendering is kept to compare with
        // later.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(strip->shownHint().isEmpty());
        const QImage empty = strip->grab().toImage();

        // 1004's bank has no templates, so the strip is empty and shows the hint, which also
        // serves as its accessible description.
        lookups.picked = BookedAccount{"1004", "农行专户"};
        button(w, "quebtn")->click();
        QCOMPARE(strip->count(), 0);
        QCOMPARE(strip->shownHint(),
                 QStringLiteral("本账户的开户行没有银行单据，可在 基础资料 → 银行单据 中添加"));
        QCOMPARE(strip->accessibleDescription(), strip->shownHint());
        // The rendering differs from the empty one, so the hint is drawn and not only set.
        QVERIFY(strip->grab().toImage() != empty); // the hint is drawn in the band

        // Querying a bank that has forms brings the items back and removes the hint.
        lookups.picked = BookedAccount{"1002", "工行基本户"};
        button(w, "quebtn")->click();
        QCOMPARE(strip->count(), 3);
        QVERIFY(strip->shownHint().isEmpty());
    }

    // The strip follows the templates window: a template added, renamed or removed there shows at
    // once, without another "查询", and the hint comes and goes with the account bank's forms.
    void stripFollowsTheTemplatesWindow() {
        TestApp app;
        addBooks(app.file);
        app.jdm.context().accStartDate = QDate(2026, 1, 1);
        FakeLookups lookups;
        BillListWindow w(BillKind::Payment, app.context, lookups, nullptr);
        auto* strip = w.findChild<BankFormStrip*>("Clv");
        const auto captions = [strip] {
            QStringList shown;
            for (int i = 0; i < strip->count(); ++i)
                shown << strip->item(i)->text();
            return shown;
        };
        // The test starts from 1004, whose bank has no forms, so the hint is showing.
        lookups.picked = BookedAccount{"1004", "农行专户"};
        button(w, "quebtn")->click();
        QCOMPARE(strip->count(), 0);
        QVERIFY(!strip->shownHint().isEmpty());

        // The templates window writes through its own list of the templates table.
        std::unique_ptr<Dataset> templates = app.jdm.makeDataset(QStringLiteral("Tbankbill"));
        templates->open();
        // Adding a form for 1004's bank fills the strip and drops the hint.
        templates->append({{"Fbank", QStringLiteral("中国农业银行苏州分行")},
                           {"Fname", QStringLiteral("现金支票")},
                           {"Fpath", QStringLiteral("report/现金支票.apt")}});
        QTRY_COMPARE(captions(), QStringList{"现金支票"});
        QVERIFY(strip->shownHint().isEmpty());

        // The appended row is the last one, and renaming it renames the item.
        const int added = templates->rowCount() - 1;
        templates->edit(added, {{"Fname", QStringLiteral("转账支票")}});
        QTRY_COMPARE(captions(), QStringList{"转账支票"});

        // Removing it empties the strip and brings the hint back, with no error shown along the
        // way.
        templates->remove(added);
        QTRY_COMPARE(strip->count(), 0);
        QCOMPARE(strip->shownHint(),
                 QStringLiteral("本账户的开户行没有银行单据，可在 基础资料 → 银行单据 中添加"));
        QCOMPARE(app.prompt.errors, QStringList());
    }

    void receiptListHasNoBankForms() {
        TestApp app;
        FakeLookups lookups;
        BillListWindow w(BillKind::Receipt, app.context, lookups, nullptr);
        // A receipt list has no strip, and its toolbar lacks the bank-form group and spoilbtn.
        QVERIFY(!w.findChild<BankFormStrip*>());
        QCOMPARE(toolbarLayout(w), QStringLiteral("quebtn | addbtn modbtn delbtn | daybtn | exitbtn"));
    }
};

TESVOR_TEST_MAIN(TestBankForms)
#include "test_bank_forms.moc"
