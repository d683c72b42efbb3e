#include "FakeReportSeams.h"
#include "PdfText.h"
#include "report/MemoryDataSource.h"
#include "report/ReportComponent.h"
#include "report/TemplateFile.h"
#include "report/ui/PageView.h"
#include "report/ui/PreviewWindow.h"
#include "support/TestMain.h"

#include <QAction>
#include <QTemporaryDir>
#include <QToolBar>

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
            if (!a->isSeparator())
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

    void exportsPdf() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        load(rep);
        PreviewWindow w(rep);
        m_seams = FakeReportSeams();
        m_seams.saveAnswers = {m_dir.filePath("export.pdf")};
        w.exportAction()->trigger();
        QCOMPARE(m_seams.saveDialogs, QStringList{"pdf"});
        QCOMPARE(readPdfText(m_dir.filePath("export.pdf")).pageSizes.size(), 3);
    }
};

TESVOR_TEST_MAIN(TestPreviewWindow)
#include "test_preview_window.moc"
