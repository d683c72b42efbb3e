#include "FakeReportSeams.h"
#include "PdfText.h"
#include "bills/BillReportFunctions.h"
#include "report/MemoryDataSource.h"
#include "report/ReportComponent.h"
#include "report/TemplateFile.h"
#include "report/ui/DesignCanvas.h"
#include "report/ui/DesignerWindow.h"
#include "support/TestMain.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTreeWidget>

Q_DECLARE_METATYPE(SaveChoice)

class TestDesignerWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FunctionTable m_functions;
    MemoryDataSource m_bill;
    FakeReportSeams m_seams;

    QTreeWidgetItem* child(QTreeWidget* tree, const QString& top, const QString& name) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* t = tree->topLevelItem(i);
            if (t->text(0) != top)
                continue;
            for (int j = 0; j < t->childCount(); ++j)
                if (t->child(j)->text(0) == name)
                    return t->child(j);
        }
        return nullptr;
    }

private slots:
    void initTestCase() {
        registerBillFunctions(m_functions);
        FieldDef name;
        name.name = "Fname";
        name.caption = "对方单位";
        FieldDef amount;
        amount.name = "Fcred";
        amount.caption = "金额";
        amount.kind = FieldKind::Money;
        m_bill = MemoryDataSource({name, amount});
        m_bill.addRow({"乙公司", QVariant::fromValue(Money::fromCents(1640902))});
        m_bill.setCurrentRow(0);
    }

    void init() { m_seams = FakeReportSeams(); }

    void titleDatasetsAndFunctions() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        const DatasetRegistration registration = billRep.registerDataset("付款单", &m_bill);
        DesignerWindow w(billRep);
        QCOMPARE(w.windowTitle(), "Anycell Report 报表编辑器");
        QVERIFY(w.isModal());
        QTreeWidgetItem* field = child(w.datasetTree(), "付款单", "Fcred");
        QVERIFY(field);
        QCOMPARE(field->text(1), "金额");
        for (const char* f : {"YearOfbill", "MonthOfbill", "DayOfbill", "DateOfbill"})
            QVERIFY2(child(w.functionTree(), "日期函数", f), f);
        for (const char* f : {"AmountOfBill", "OneOfAmount", "ENAmountOfBill", "CapitalAmount"})
            QVERIFY2(child(w.functionTree(), "文本函数", f), f);
        QTreeWidgetItem* one = child(w.functionTree(), "文本函数", "OneOfAmount");
        QCOMPARE(one->text(1), "货币符号,票据金额,倒数第几位");
        QCOMPARE(one->toolTip(0), "取票据金额的倒数第几位不包括小数点！");
    }

    void doubleClickedFieldBecomesAnItem() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        const DatasetRegistration registration = billRep.registerDataset("付款单", &m_bill);
        DesignerWindow w(billRep);
        QTreeWidgetItem* field = child(w.datasetTree(), "付款单", "Fname");
        emit w.datasetTree()->itemDoubleClicked(field, 0);
        QCOMPARE(billRep.reportTemplate().bands[0].items[0].text, "[付款单.Fname]");
        // With a text item selected, a function is added to its text.
        emit w.functionTree()->itemDoubleClicked(child(w.functionTree(), "文本函数", "CapitalAmount"), 0);
        QCOMPARE(billRep.reportTemplate().bands[0].items[0].text, "[付款单.Fname]{CapitalAmount()}");
    }

    void showsDataOfTheCurrentRows() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        const DatasetRegistration registration = billRep.registerDataset("付款单", &m_bill);
        DesignerWindow w(billRep);
        ReportItem item;
        item.text = "人民币{CapitalAmount([付款单.Fcred])}";
        QCOMPARE(w.sampleText(item, BandKind::Title).text, "人民币壹万陆仟肆佰零玖元零贰分");
        QVERIFY(!w.sampleText(item, BandKind::Title).placeholder);
        item.text = "{CapitalAmount(}"; // being typed: shown as written
        QCOMPARE(w.sampleText(item, BandKind::Title).text, "{CapitalAmount(}");
    }

    // Without data an expression reads as a placeholder named after the field's caption, not as
    // its code; with "显示数据" only the expressions whose datasets have no rows do.
    void placeholdersWithoutData_data() {
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("withData");
        QTest::newRow("field with rows") << "[付款单.Fname]"
                                         << "「对方单位」"
                                         << "乙公司";
        QTest::newRow("call with rows") << "人民币{CapitalAmount([付款单.Fcred])}"
                                        << "人民币「CapitalAmount(金额)」"
                                        << "人民币壹万陆仟肆佰零玖元零贰分";
        QTest::newRow("dataset without rows") << "收款人：[空单.Fname]"
                                              << "收款人：「收款人」"
                                              << "收款人：「收款人」";
        QTest::newRow("dataset not registered") << "[单位信息.Fname]"
                                                << "「Fname」"
                                                << "「Fname」";
        QTest::newRow("mixed") << "[付款单.Fname]/[空单.Fname]"
                               << "「对方单位」/「收款人」"
                               << "乙公司/「收款人」";
        QTest::newRow("unknown function") << "{Foo([付款单.Fcred])}"
                                          << "「Foo(金额)」"
                                          << "「Foo(金额)」";
        QTest::newRow("no expression") << "出票日期"
                                       << "出票日期"
                                       << "出票日期";
    }
    void placeholdersWithoutData() {
        QFETCH(QString, itemText);
        QFETCH(QString, placeholder);
        QFETCH(QString, withData);
        FieldDef name;
        name.name = "Fname";
        name.caption = "收款人";
        MemoryDataSource empty({name});
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        const DatasetRegistration bill = billRep.registerDataset("付款单", &m_bill);
        const DatasetRegistration none = billRep.registerDataset("空单", &empty);
        DesignerWindow w(billRep);
        w.insertText(itemText);
        const ItemRef ref{BandKind::Title, 0};
        const bool hasExpression = itemText.contains(u'[') || itemText.contains(u'{');
        // The canvas shows placeholders until "显示数据" is pressed.
        QCOMPARE(w.canvas()->textOf(ref).text, placeholder);
        QCOMPARE(w.canvas()->textOf(ref).placeholder, hasExpression);
        w.action("显示数据")->trigger();
        QCOMPARE(w.canvas()->textOf(ref).text, withData);
        QCOMPARE(w.canvas()->textOf(ref).placeholder, withData.contains(u'「'));
        w.action("显示数据")->trigger();
        QCOMPARE(w.canvas()->textOf(ref).text, placeholder);
    }

    // A text being typed that does not parse shows as written, so the fault can be seen.
    void unparsedTextShowsAsWritten() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        DesignerWindow w(billRep);
        w.insertText("{CapitalAmount(");
        QCOMPARE(w.canvas()->textOf({BandKind::Title, 0}).text, "{CapitalAmount(");
        QVERIFY(!w.canvas()->textOf({BandKind::Title, 0}).placeholder);
    }

    void arrowKeysNudgeAndUndo() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        DesignerWindow w(billRep);
        w.action("文本")->trigger();
        const QRectF start = billRep.reportTemplate().bands[0].items[0].rect;
        QTest::keyClick(w.canvas(), Qt::Key_Right);
        QTest::keyClick(w.canvas(), Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(w.canvas(), Qt::Key_Right, Qt::ShiftModifier);
        const QRectF moved = billRep.reportTemplate().bands[0].items[0].rect;
        QCOMPARE(moved.x(), start.x() + 1);
        QVERIFY(qAbs(moved.y() - start.y() - 0.1) < 1e-9);
        QCOMPARE(moved.width(), start.width() + 1);
        w.action("撤销")->trigger();
        w.action("撤销")->trigger();
        w.action("撤销")->trigger();
        QCOMPARE(billRep.reportTemplate().bands[0].items[0].rect, start);
        QTest::keyClick(w.canvas(), Qt::Key_Delete);
        QVERIFY(billRep.reportTemplate().bands[0].items.isEmpty());
    }

    void mouseDragSnapsToTheGrid() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        billRep.reportTemplate() =
            TemplateFile::parse("tesvor-report 1\npage paper=Custom size=100,50 margins=0,0,0,0\n"
                                "band kind=title height=50\ntext x=10 y=10 w=20 h=6\n",
                                "f.apt");
        DesignerWindow w(billRep);
        DesignCanvas* c = w.canvas();
        const QPoint from = c->itemRect({BandKind::Title, 0}).center().toPoint();
        const QPoint to = from + QPointF(5.3 * c->pxPerMm(), 2.2 * c->pxPerMm()).toPoint();
        QTest::mousePress(c, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, c->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(c, &move);
        QTest::mouseRelease(c, Qt::LeftButton, {}, to);
        QCOMPARE(billRep.reportTemplate().bands[0].items[0].rect.topLeft(), QPointF(15, 12));
        QCOMPARE(w.document().undoStack().count(), 1);
    }

    void savingANewTemplateAsksForAFile() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        DesignerWindow w(billRep);
        w.action("文本")->trigger();
        m_seams.saveAnswers = {m_dir.filePath("新单据")};
        w.action("保存")->trigger();
        QCOMPARE(m_seams.saveDialogs, QStringList{"apt"});
        QCOMPARE(m_seams.presetNames, QStringList{QString()});
        QCOMPARE(billRep.fileName(), m_dir.filePath("新单据.apt"));
        QVERIFY(!w.document().isModified());
        w.reject();
        QVERIFY(m_seams.questions.isEmpty()); // nothing unsaved
    }

    void closingUnsavedAsksAndDiscardDiscards() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        billRep.reportTemplate().ensureBand(BandKind::Title);
        DesignerWindow w(billRep);
        w.action("文本")->trigger();
        m_seams.saveChoices = {SaveChoice::Discard};
        w.reject();
        QCOMPARE(m_seams.questions, QStringList{"报表模板已修改，要保存吗？"});
        QVERIFY(billRep.reportTemplate().bands[0].items.isEmpty());
    }

    void closingUnsavedSaveSaves() {
        const QString path = m_dir.filePath("form.apt");
        TemplateFile::write(TemplateFile::parse("tesvor-report 1\nband kind=title height=50\n", "f"), path);
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        billRep.loadTemplate(path);
        DesignerWindow w(billRep);
        w.action("矩形")->trigger();
        m_seams.saveChoices = {SaveChoice::Save};
        w.reject();
        QCOMPARE(TemplateFile::read(path).bands[0].items.size(), 1);
    }

    // Each way of closing with unsaved changes asks once; Save, Discard and Cancel each do their
    // own thing to the window, the template in memory and the file.
    void closingWithUnsavedChanges_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<SaveChoice>("choice");
        QTest::addColumn<bool>("stillOpen");
        QTest::addColumn<int>("itemsKept");
        QTest::addColumn<int>("itemsInFile");
        QTest::newRow("window closed, save") << "close" << SaveChoice::Save << false << 1 << 1;
        QTest::newRow("window closed, discard") << "close" << SaveChoice::Discard << false << 0 << 0;
        QTest::newRow("window closed, cancel") << "close" << SaveChoice::Cancel << true << 1 << 0;
        QTest::newRow("Esc, cancel") << "esc" << SaveChoice::Cancel << true << 1 << 0;
        QTest::newRow("关闭, discard") << "button" << SaveChoice::Discard << false << 0 << 0;
        QTest::newRow("关闭, cancel") << "button" << SaveChoice::Cancel << true << 1 << 0;
    }
    void closingWithUnsavedChanges() {
        QFETCH(QString, how);
        QFETCH(SaveChoice, choice);
        QFETCH(bool, stillOpen);
        QFETCH(int, itemsKept);
        QFETCH(int, itemsInFile);
        const QString path = m_dir.filePath("close.apt");
        TemplateFile::write(TemplateFile::parse("tesvor-report 1\nband kind=title height=50\n", "f"), path);
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        billRep.loadTemplate(path);
        DesignerWindow w(billRep);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.action("矩形")->trigger();
        m_seams.saveChoices = {choice};
        if (how == "close")
            w.close();
        else if (how == "esc")
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            w.action("关闭")->trigger();
        QCOMPARE(m_seams.questions, QStringList{"报表模板已修改，要保存吗？"});
        QCOMPARE(w.isVisible(), stillOpen);
        QCOMPARE(billRep.reportTemplate().bands[0].items.size(), itemsKept);
        QCOMPARE(TemplateFile::read(path).bands[0].items.size(), itemsInFile);
        if (stillOpen) {
            QVERIFY(w.document().isModified());
            // Still at work: a later Save writes what is on screen and the window closes unasked.
            QVERIFY(w.save());
            w.close();
            QVERIFY(!w.isVisible());
            QCOMPARE(m_seams.questions.size(), 1);
            QCOMPARE(TemplateFile::read(path).bands[0].items.size(), 1);
        }
    }

    // Save chosen for a template without a file, but the file dialog cancelled: nothing is lost,
    // the designer stays open.
    void saveChosenButFileDialogCancelledStaysOpen() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        DesignerWindow w(billRep);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.action("文本")->trigger();
        m_seams.saveChoices = {SaveChoice::Save};
        w.close();
        QCOMPARE(m_seams.saveDialogs, QStringList{"apt"});
        QVERIFY(w.isVisible());
        QCOMPARE(billRep.reportTemplate().bands[0].items.size(), 1);
        m_seams.saveChoices = {SaveChoice::Discard};
        w.close();
        QVERIFY(!w.isVisible());
    }

    // Closing without saving goes back to the file last saved, also after Save As.
    void closingUnsavedAfterSaveAsKeepsTheSavedFile() {
        const QString path = m_dir.filePath("before-save-as.apt");
        TemplateFile::write(TemplateFile::parse("tesvor-report 1\nband kind=title height=50\n", "f"), path);
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        billRep.loadTemplate(path);
        DesignerWindow w(billRep);
        w.action("矩形")->trigger();
        m_seams.saveAnswers = {m_dir.filePath("after-save-as.apt")};
        w.action("另存为")->trigger();
        QCOMPARE(m_seams.presetNames, QStringList{path}); // Save As proposes the file it came from
        QCOMPARE(billRep.fileName(), m_dir.filePath("after-save-as.apt"));
        w.action("文本")->trigger();
        m_seams.saveChoices = {SaveChoice::Discard};
        w.reject();
        QCOMPARE(billRep.reportTemplate(), TemplateFile::read(billRep.fileName()));
        QCOMPARE(billRep.reportTemplate().bands[0].items.size(), 1);
    }

    void testPrintWithoutPrinterWarns() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        const DatasetRegistration registration = billRep.registerDataset("付款单", &m_bill);
        DesignerWindow w(billRep);
        w.insertText("[付款单.Fname]");
        m_seams.printer = false;
        w.action("测试打印")->trigger();
        QCOMPARE(m_seams.warnings, QStringList{"警告|未安装打印机"});
    }

    void testPrintPrintsTheGuides() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        const DatasetRegistration registration = billRep.registerDataset("付款单", &m_bill);
        billRep.reportTemplate() = TemplateFile::parse(
            "tesvor-report 1\npage paper=Custom size=100,50 margins=0,0,0,0\nband kind=title height=50\n"
            "text x=5 y=5 w=40 h=6 text=收款人 guide=1\ntext x=5 y=15 w=40 h=6 text=[付款单.Fname]\n",
            "f.apt");
        DesignerWindow w(billRep);
        m_seams.printToPdf = m_dir.filePath("test-print.pdf");
        w.action("测试打印")->trigger();
        // The guide and the data on a millimetre grid numbered every 10 mm along the top edge.
        const PdfText pdf = readPdfText(m_seams.printToPdf);
        QVERIFY(pdf.find(1, "收款人"));
        QVERIFY(pdf.find(1, "乙公司"));
        const PdfWord* sixty = pdf.find(1, "60");
        QVERIFY(sixty);
        QVERIFY2(qAbs(sixty->x - 60.3) < 0.5 && sixty->y < 1,
                 qPrintable(QString("%1,%2").arg(sixty->x).arg(sixty->y)));
    }

    // A scan set as the background shows at its true size by the resolution it carries; a file
    // that is no picture is refused.
    void backgroundTakesTheScansResolution() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        DesignerWindow w(billRep);
        QImage scan(2835, 945, QImage::Format_RGB32);
        scan.fill(Qt::white);
        scan.setDotsPerMeterX(11811); // 300 dpi
        scan.setDotsPerMeterY(11811);
        const QString path = m_dir.filePath("cheque.png");
        QVERIFY(scan.save(path));
        m_seams.openAnswers = {m_dir.filePath("missing.png"), path};
        w.action("背景图片")->trigger();
        QCOMPARE(m_seams.warnings, QStringList{"警告|无法读取图片“" + m_dir.filePath("missing.png") + "”"});
        QVERIFY(w.document().report().page.backgroundImage.isEmpty());
        w.action("背景图片")->trigger();
        const PageSetup& page = w.document().report().page;
        QCOMPARE(page.backgroundImage, path);
        QCOMPARE(page.backgroundDpi, 300.0);
        QCOMPARE(w.canvas()->backgroundSize(), QSize(2835, 945));
        QCOMPARE(page.backgroundRect(w.canvas()->backgroundSize()).size().toSize(), QSize(240, 80));
        m_seams.saveChoices = {SaveChoice::Discard};
        w.reject();
    }
};

TESVOR_TEST_MAIN(TestDesignerWindow)
#include "test_designer_window.moc"
