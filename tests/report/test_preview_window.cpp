#include "FakeReportSeams.h"
#include "PdfText.h"
#include "report/MemoryDataSource.h"
#include "report/PreviewFit.h"
#include "report/ReportComponent.h"
#include "report/TemplateFile.h"
#include "report/ui/PageView.h"
#include "report/ui/PreviewWindow.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolBar>
#include <QWidgetAction>

class TestPreviewWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FunctionTable m_functions;
    MemoryDataSource m_clients;
    FakeReportSeams m_seams;
    DatasetRegistration m_registration;

    QStringList buttonTexts(const PreviewWindow& w) {
        QStringList texts;
        for (QAction* a : w.findChild<QToolBar*>()->actions())
            if (!a->isSeparator() && !qobject_cast<QWidgetAction*>(a)) // the zoom box is no button
                texts << a->text();
        return texts;
    }

    void load(ReportComponent& c) {
        m_registration = c.registerDataset("客户", &m_clients);
        c.reportTemplate() = TemplateFile::parse(R"(tesvor-report 1
page paper=A5 margins=10,10,10,10
band kind=detail height=60 dataset="客户"
  text x=0 y=0 w=100 h=10 text="[客户.Fname]"
)",
                                                 "client.apt");
        QVERIFY(c.prepare());
    }

private slots:
    void initTestCase() {
        FieldDef name;
        name.name = "Fname";
        m_clients = MemoryDataSource({name});
        for (int i = 1; i <= 7; ++i)
            m_clients.addRow({QString("客户%1").arg(i)});
    }

    void listReportButtons() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        load(rep);
        PreviewWindow w(rep);
        QCOMPARE(w.windowTitle(), "Anycell Report 打印预览");
        QVERIFY(w.isModal());
        QCOMPARE(buttonTexts(w), QStringList({"打印", "打印当前页", "整页", "放大", "缩小", "首页", "上一页",
                                              "下一页", "末页", "导出PDF"}));
        QCOMPARE(w.pageView()->zoom(), 1.0);
    }

    void bankFormButtonsHaveNoPrint() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        load(billRep);
        PreviewWindow w(billRep);
        QCOMPARE(buttonTexts(w), QStringList({"页面设置", "整页", "放大", "缩小", "首页", "上一页", "下一页",
                                              "末页", "导出PDF", "关闭"}));
        QVERIFY(!w.action(PreviewButton::PrintAll));
    }

    void navigatesAndZooms() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        load(rep); // 7 rows, 3 per page
        PreviewWindow w(rep);
        QVERIFY(!w.action(PreviewButton::Previous)->isEnabled());
        w.action(PreviewButton::Last)->trigger();
        QCOMPARE(w.pageView()->page(), 2);
        QVERIFY(!w.action(PreviewButton::Next)->isEnabled());
        w.action(PreviewButton::Previous)->trigger();
        QCOMPARE(w.pageView()->page(), 1);
        w.action(PreviewButton::ZoomIn)->trigger();
        QCOMPARE(w.pageView()->zoom(), 1.25);
        const QSize before = w.pageView()->size();
        w.action(PreviewButton::ZoomOut)->trigger();
        QVERIFY(w.pageView()->width() < before.width());
    }

    void printCurrentPageWithoutPrinterWarns() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        load(rep);
        PreviewWindow w(rep);
        m_seams = FakeReportSeams();
        m_seams.printer = false;
        w.action(PreviewButton::PrintCurrentPage)->trigger();
        QCOMPARE(m_seams.warnings, QStringList{"警告|未安装打印机"});
    }

    void printCurrentPagePresetsThatPage() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        load(rep);
        PreviewWindow w(rep);
        m_seams = FakeReportSeams();
        m_seams.printToPdf = m_dir.filePath("current.pdf");
        w.showPage(1);
        w.action(PreviewButton::PrintCurrentPage)->trigger();
        QCOMPARE(m_seams.dialogFrom, 2);
        QCOMPARE(m_seams.dialogTo, 2);
        QCOMPARE(readPdfText(m_dir.filePath("current.pdf")).wordsOnPage(1),
                 QStringList({"客户4", "客户5", "客户6"}));
    }

    // A template that no longer prepares is a warning; nothing is printed and nothing escapes the slot.
    void printingAFaultyTemplateWarns() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        load(rep);
        PreviewWindow w(rep);
        rep.reportTemplate().bands[0].items[0].text = "{Foo()}";
        m_seams = FakeReportSeams();
        m_seams.printToPdf = m_dir.filePath("faulty.pdf");
        w.action(PreviewButton::PrintAll)->trigger();
        QCOMPARE(m_seams.warnings.size(), 1);
        QVERIFY2(m_seams.warnings[0].startsWith("警告|") && m_seams.warnings[0].contains("Foo"),
                 qPrintable(m_seams.warnings[0]));
        QCOMPARE(m_seams.printDialogs, 0);
        QVERIFY(!QFile::exists(m_dir.filePath("faulty.pdf")));
    }

    // The save dialog proposes the report's title and date; a written file is confirmed.
    void exportsPdf() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        load(rep);
        rep.setFileName(m_dir.filePath("client.apt")); // no title item: the file names the report
        rep.setClock([] { return QDate(2026, 5, 31); });
        PreviewWindow w(rep);
        m_seams = FakeReportSeams();
        const QString path = m_dir.filePath("export.pdf");
        m_seams.saveAnswers = {path};
        w.exportAction()->trigger();
        QCOMPARE(m_seams.saveDialogs, QStringList{"pdf"});
        QCOMPARE(m_seams.presetNames, QStringList{"client_2026-05-31.pdf"});
        QCOMPARE(readPdfText(path).pageSizes.size(), 3);
        QCOMPARE(m_seams.messages,
                 QStringList{"导出PDF|系统提示：已导出PDF文件“" + QDir::toNativeSeparators(path) + "”！"});
        QVERIFY(m_seams.warnings.isEmpty());
    }

    void exportProposesTheTitleItem() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        const DatasetRegistration registration = rep.registerDataset("客户", &m_clients);
        rep.reportTemplate() = TemplateFile::parse(R"(tesvor-report 1
band kind=title height=20
  text name="报表名称" x=0 y=0 w=100 h=10 text="客 户 档 案"
band kind=detail height=10 dataset="客户"
  text x=0 y=0 w=100 h=10 text="[客户.Fname]"
)",
                                                   "client.apt");
        QVERIFY(rep.prepare());
        rep.setClock([] { return QDate(2026, 6, 2); });
        PreviewWindow w(rep);
        m_seams = FakeReportSeams();
        w.exportAction()->trigger(); // cancelled: nothing written, nothing said
        QCOMPARE(m_seams.presetNames, QStringList{"客户档案_2026-06-02.pdf"});
        QVERIFY(m_seams.messages.isEmpty());
        QVERIFY(m_seams.warnings.isEmpty());
    }

    // A file that cannot be written is a warning naming it, never a confirmation.
    void exportToAnUnwritablePlaceWarns() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        load(rep);
        PreviewWindow w(rep);
        m_seams = FakeReportSeams();
        const QString path = m_dir.filePath("no-such-folder/export.pdf");
        m_seams.saveAnswers = {path};
        w.exportAction()->trigger();
        QVERIFY(m_seams.messages.isEmpty());
        QCOMPARE(m_seams.warnings.size(), 1);
        QVERIFY2(m_seams.warnings[0].startsWith("警告|") && m_seams.warnings[0].contains(path),
                 qPrintable(m_seams.warnings[0]));
        QVERIFY(!QFile::exists(path));
    }

    // The zoom box offers presets, the page's width and the whole page, and takes a typed
    // percentage; what it cannot read leaves the zoom as it was.
    void zoomBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a percentage") << "150" << 1.5 << "150%";
        QTest::newRow("full-width, with sign") << "８０％" << 0.8 << "80%";
        QTest::newRow("beyond the range") << "5000" << 8.0 << "800%";
        QTest::newRow("below the range") << "1" << 0.1 << "10%";
        QTest::newRow("not a number") << "abc" << 1.25 << "125%";
        QTest::newRow("empty") << "" << 1.25 << "125%";
    }
    void zoomBox() {
        QFETCH(QString, typed);
        QFETCH(double, zoom);
        QFETCH(QString, shown);
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        load(rep);
        PreviewWindow w(rep);
        QComboBox* box = w.findChild<QComboBox*>("zoomBox");
        QVERIFY(box);
        QCOMPARE(box->currentText(), "100%");
        w.action(PreviewButton::ZoomIn)->trigger(); // the box follows the buttons
        QCOMPARE(box->currentText(), "125%");
        box->lineEdit()->selectAll();
        box->lineEdit()->insert(typed); // as typed, full-width characters included
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QCOMPARE(w.pageView()->zoom(), zoom);
        QCOMPARE(box->currentText(), shown);
    }

    void zoomBoxPresetsAndFits() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::bankForms());
        load(rep); // A5 portrait
        PreviewWindow w(rep);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QComboBox* box = w.zoomBox();
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, QStringList({"50%", "75%", "100%", "125%", "150%", "200%", "300%", "页宽", "整页"}));
        QCOMPARE(box->currentIndex(), box->findText("100%")); // the list opens at the current zoom
        const QWidget* viewport = w.pageView()->parentWidget();
        auto choose = [box](const QString& text) {
            const int index = box->findText(text);
            box->setCurrentIndex(index);
            emit box->activated(index);
        };
        choose("200%");
        QCOMPARE(w.pageView()->zoom(), 2.0);
        choose("整页");
        QVERIFY(w.pageView()->width() <= viewport->width());
        QVERIFY(w.pageView()->height() <= viewport->height());
        QCOMPARE(box->currentText(), PreviewFit::percentText(w.pageView()->zoom()));
        choose("页宽");
        QVERIFY2(w.pageView()->width() <= viewport->width() && w.pageView()->width() > viewport->width() - 40,
                 qPrintable(QString("%1 in %2").arg(w.pageView()->width()).arg(viewport->width())));
    }

    // A page that fits the screen opens whole at 100 %, with room for the toolbar.
    void opensLargeEnoughForThePage() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        billRep.reportTemplate() = TemplateFile::parse(
            "tesvor-report 1\npage paper=Custom size=150,80 margins=0,0,0,0\nband kind=title height=80\n"
            "text x=5 y=5 w=40 h=6 text=收款人\n",
            "f.apt");
        QVERIFY(billRep.prepare());
        PreviewWindow w(billRep);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.pageView()->zoom(), 1.0);
        const QWidget* viewport = w.pageView()->parentWidget();
        QVERIFY2(viewport->width() >= w.pageView()->width() && viewport->height() >= w.pageView()->height(),
                 qPrintable(QString("page %1×%2 in %3×%4")
                                .arg(w.pageView()->width())
                                .arg(w.pageView()->height())
                                .arg(viewport->width())
                                .arg(viewport->height())));
        const QToolBar* toolbar = w.findChild<QToolBar*>();
        QVERIFY(w.width() >= toolbar->sizeHint().width());
        const QSize screen = w.screen()->availableGeometry().size();
        QVERIFY(w.width() <= screen.width() && w.height() <= screen.height());
    }
};

TESVOR_TEST_MAIN(TestPreviewWindow)
#include "test_preview_window.moc"
