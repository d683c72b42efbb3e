#include "FakeReportSeams.h"
#include "PdfText.h"
#include "report/MemoryDataSource.h"
#include "report/PaperOutput.h"
#include "report/ReportComponent.h"
#include "report/ReportError.h"
#include "report/TemplateFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

const char* const ListTemplate = R"(tesvor-report 1
page paper=A5 margins=10,10,10,10
band kind=detail height=50 dataset="客户"
  text x=0 y=0 w=100 h=10 text="[客户.Fname]"
band kind=page-footer height=10
  text x=0 y=0 w=100 h=10 text="第 {Page()} 页 共 {Pages()} 页"
)";

void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

} // namespace

class TestReportComponent : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FunctionTable m_functions;
    MemoryDataSource m_clients;
    FakeReportSeams m_seams;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    static QStringList shownTexts(const ReportComponent& rep) {
        QStringList texts;
        for (const PreparedPage& page : rep.pages().pages)
            for (const PlacedItem& placed : page.items)
                texts << placed.text;
        return texts;
    }

private slots:
    void init() {
        FieldDef name;
        name.name = "Fname";
        name.caption = "名称";
        m_clients = MemoryDataSource({name});
        for (int i = 1; i <= 7; ++i) // three per page: three pages
            m_clients.addRow({QString("客户%1").arg(i)});
        m_clients.setCurrentRow(0);
        m_seams = FakeReportSeams();
        writeFile(path("client.apt"), ListTemplate);
    }

    void printWithoutPrinterWarnsAndPrintsNothing() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        const DatasetRegistration registration = rep.registerDataset("客户", &m_clients);
        rep.loadTemplate(path("client.apt"));
        m_seams.printer = false;
        m_seams.printToPdf = path("never.pdf");
        rep.print();
        QCOMPARE(m_seams.warnings, QStringList{"警告|未安装打印机"});
        QCOMPARE(m_seams.printDialogs, 0);
        QVERIFY(!QFile::exists(path("never.pdf")));
    }

    void printPresetsTheWholeRangeAndOneCopy() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        const DatasetRegistration registration = rep.registerDataset("客户", &m_clients);
        rep.loadTemplate(path("client.apt"));
        m_seams.printToPdf = path("printed.pdf");
        rep.print();
        QCOMPARE(m_seams.printDialogs, 1);
        QCOMPARE(m_seams.dialogPageCount, 3);
        QCOMPARE(m_seams.dialogFrom, 1);
        QCOMPARE(m_seams.dialogTo, 3);
        QCOMPARE(m_seams.dialogCopies, 1);
        const PdfText text = readPdfText(path("printed.pdf"));
        QCOMPARE(text.pageSizes.size(), 3);
        QVERIFY(text.wordsOnPage(3).contains("客户7"));
        QVERIFY(m_seams.warnings.isEmpty());
    }

    void printsTheChosenPages() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        const DatasetRegistration registration = rep.registerDataset("客户", &m_clients);
        rep.loadTemplate(path("client.apt"));
        m_seams.printToPdf = path("page2.pdf");
        m_seams.choose = [](QPrinter& p) { p.setFromTo(2, 2); };
        rep.print();
        const PdfText text = readPdfText(path("page2.pdf"));
        QCOMPARE(text.pageSizes.size(), 1);
        QVERIFY(text.wordsOnPage(1).contains("客户4"));
    }

    void cancelledPrintDialogPrintsNothing() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        const DatasetRegistration registration = rep.registerDataset("客户", &m_clients);
        rep.loadTemplate(path("client.apt"));
        rep.print();
        QCOMPARE(m_seams.printDialogs, 1);
        QVERIFY(m_seams.warnings.isEmpty());
    }

    void clearForgetsTemplateAndName() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        const DatasetRegistration registration = rep.registerDataset("客户", &m_clients);
        rep.loadTemplate(path("client.apt"));
        QCOMPARE(rep.fileName(), path("client.apt"));
        QVERIFY(rep.prepare());
        rep.clear();
        QVERIFY(rep.fileName().isEmpty());
        QVERIFY(rep.reportTemplate().isEmpty());
        QCOMPARE(rep.pages().pageCount(), 0);
        QVERIFY(!rep.prepare()); // an empty template has no pages
        rep.preview();
        QCOMPARE(m_seams.previews, 0);
    }

    void failedLoadChangesNothing() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        rep.loadTemplate(path("client.apt"));
        writeFile(path("broken.apt"), "tesvor-report 1\nband kind=nothing\n");
        try {
            rep.loadTemplate(path("broken.apt"));
            QFAIL("no error");
        } catch (const ReportError& e) {
            QVERIFY(e.message().contains("broken.apt"));
            QVERIFY(e.message().contains("第 2 行"));
        }
        QCOMPARE(rep.fileName(), path("client.apt"));
        QVERIFY(!rep.reportTemplate().isEmpty());
        QVERIFY_THROWS_EXCEPTION(ReportError, rep.loadTemplate(path("missing.apt")));
    }

    // A PDF export that fails part-way leaves the file that was there before untouched.
    void failedPdfKeepsTheOldFile() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        const DatasetRegistration registration = rep.registerDataset("客户", &m_clients);
        rep.loadTemplate(path("client.apt"));
        QVERIFY(rep.prepare());
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        writeFile(pdf, "the old export");
        {
            const FileSizeLimit limit(64);
            QVERIFY_THROWS_EXCEPTION(ReportError, writePdf(rep.pages(), pdf));
        }
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the old export"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
        writePdf(rep.pages(), pdf); // a successful export replaces it
        QCOMPARE(readPdfText(pdf).pageSizes.size(), 3);
    }

    void previewShowsPreparedPages() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        const DatasetRegistration registration = rep.registerDataset("客户", &m_clients);
        rep.loadTemplate(path("client.apt"));
        rep.prepare();
        rep.preview();
        QCOMPARE(m_seams.previews, 1);
        QVERIFY(m_seams.progressSteps.isEmpty()); // rep shows no progress
    }

    void bankFormsPrepareThemselvesWithProgress() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        const DatasetRegistration registration = billRep.registerDataset("客户", &m_clients);
        billRep.loadTemplate(path("client.apt"));
        billRep.preview();
        QCOMPARE(m_seams.previews, 1);
        QCOMPARE(billRep.pages().pageCount(), 3);
        QCOMPARE(m_seams.progressSteps.last(), std::make_pair(3, 3));
        billRep.clear();
        billRep.preview(); // nothing results: nothing shows
        QCOMPARE(m_seams.previews, 1);
    }

    // A printing window registers its own dataset and closes: the component no longer reads it,
    // and a template naming it prepares over no rows, its fields still known.
    void endedRegistrationLeavesTheNameWithoutRows() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        rep.loadTemplate(path("client.apt"));
        auto windowDataset = std::make_unique<MemoryDataSource>(m_clients);
        std::optional<DatasetRegistration> window = rep.registerDataset("客户", windowDataset.get());
        QVERIFY(rep.prepare());
        QCOMPARE(shownTexts(rep).count("客户1"), 1);

        const ReportDataSource* gone = windowDataset.get();
        window.reset();
        windowDataset.reset();
        QCOMPARE(rep.datasets().size(), 1);
        ReportDataSource* left = rep.datasets().first().second;
        QVERIFY(left != gone);
        QCOMPARE(left->reportRowCount(), 0);
        QCOMPARE(left->fieldCount(), 1);
        QCOMPARE(left->field(0).caption, QString("名称"));
        rep.prepare();
        QVERIFY(!shownTexts(rep).contains("客户1"));
    }

    // Two windows print under one name: the first one closing leaves the second one's rows.
    void laterRegistrationOfTheNameOutlivesAnEarlierOne() {
        ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
        MemoryDataSource other(m_clients.fields());
        other.addRow({QString("别的客户")});
        std::optional<DatasetRegistration> first = rep.registerDataset("客户", &m_clients);
        std::optional<DatasetRegistration> second = rep.registerDataset("客户", &other);
        first.reset();
        QCOMPARE(rep.datasets(), (QList<std::pair<QString, ReportDataSource*>>{{"客户", &other}}));
        second.reset();
        QCOMPARE(rep.datasets().first().second->reportRowCount(), 0);
    }

    // A moved registration ends once, with its last holder; one may outlive its component.
    void registrationMovesAndMayOutliveTheComponent() {
        DatasetRegistration kept;
        {
            ReportComponent rep(m_functions, m_seams, ReportSettings::listReports());
            DatasetRegistration made = rep.registerDataset("客户", &m_clients);
            kept = std::move(made);
            made.end();
            QCOMPARE(rep.datasets().first().second, &m_clients);
            kept.end();
            QCOMPARE(rep.datasets().first().second->reportRowCount(), 0);
            kept = rep.registerDataset("客户", &m_clients);
        }
        kept.end(); // the component is gone: nothing to do
    }

    void settingsOfTheTwoComponents() {
        const ReportSettings rep = ReportSettings::listReports();
        const ReportSettings bill = ReportSettings::bankForms();
        QCOMPARE(rep.previewTitle, "Anycell Report 打印预览");
        QCOMPARE(bill.designerTitle, "Anycell Report 报表编辑器");
        QVERIFY(rep.previewButtons.contains(PreviewButton::PrintAll));
        QVERIFY(rep.previewButtons.contains(PreviewButton::PrintCurrentPage));
        QVERIFY(!bill.previewButtons.contains(PreviewButton::PrintAll));
        QVERIFY(!bill.previewButtons.contains(PreviewButton::PrintCurrentPage));
        QVERIFY(bill.previewButtons.contains(PreviewButton::PageSetup));
        QVERIFY(!rep.showProgress);
        QVERIFY(bill.showProgress);
        QCOMPARE(rep.zoomPercent, 100);
    }

    void designSavesANewTemplateUnderTheChosenName() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        m_seams.saveAnswers = {path("new-form")};
        m_seams.inDesigner = [](ReportComponent& c) {
            c.reportTemplate().ensureBand(BandKind::Title);
            QVERIFY(c.saveTemplate());
        };
        billRep.design();
        QCOMPARE(m_seams.designers, 1);
        QCOMPARE(m_seams.saveDialogs, QStringList{"apt"});
        QCOMPARE(billRep.fileName(), path("new-form.apt"));
        QVERIFY(QFile::exists(path("new-form.apt")));
    }

    void designSavesALoadedTemplateInPlace() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        billRep.loadTemplate(path("client.apt"));
        m_seams.inDesigner = [](ReportComponent& c) {
            c.reportTemplate().page.printOffset = QPointF(1.5, -0.5);
            QVERIFY(c.saveTemplate());
        };
        billRep.design();
        QVERIFY(m_seams.saveDialogs.isEmpty());
        QCOMPARE(TemplateFile::read(path("client.apt")).page.printOffset, QPointF(1.5, -0.5));
    }

    // Save As to another folder keeps images and the background naming the same files.
    void saveAsKeepsImagePaths_data() {
        QTest::addColumn<QString>("file");   // as written in the template in <dir>/old
        QTest::addColumn<QString>("target"); // where it is saved, under <dir>
        QTest::addColumn<QString>("saved");  // the path written there
        QTest::newRow("beside the template, saved into a sibling folder") << "logo.png"
                                                                          << "new/form.apt"
                                                                          << "../old/logo.png";
        QTest::newRow("in a subfolder, saved into the parent") << "img/logo.png"
                                                               << "form.apt"
                                                               << "old/img/logo.png";
        QTest::newRow("above the template, saved deeper") << "../logo.png"
                                                          << "old/a/b/form.apt"
                                                          << "../../../logo.png";
        QTest::newRow("same folder keeps the path") << "img/logo.png"
                                                    << "old/copy.apt"
                                                    << "img/logo.png";
        QTest::newRow("absolute paths stay") << "<dir>/logo.png"
                                             << "new/form.apt"
                                             << "<dir>/logo.png";
    }
    void saveAsKeepsImagePaths() {
        QFETCH(QString, file);
        QFETCH(QString, target);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        const QString root = dir.path();
        file.replace("<dir>", root);
        saved.replace("<dir>", root);
        QVERIFY(QDir(root).mkpath("old/a/b") && QDir(root).mkpath("new"));
        writeFile(root + "/old/form.apt",
                  QString("tesvor-report 1\npage background=\"%1\"\n"
                          "band kind=title height=50\n  image w=10 h=10 file=\"%1\"\n")
                      .arg(file));
        const QString image = QDir::cleanPath(QDir(root + "/old").absoluteFilePath(file));
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        billRep.loadTemplate(root + "/old/form.apt");
        m_seams.saveAnswers = {root + "/" + target};
        QVERIFY(billRep.saveTemplateAs());
        const ReportTemplate reread = TemplateFile::read(root + "/" + target);
        QCOMPARE(reread.page.backgroundImage, saved);
        QCOMPARE(reread.bands[0].items[0].imageFile, saved);
        QCOMPARE(QDir::cleanPath(reread.resolvePath(saved)), image);
        const ReportTemplate& inMemory = billRep.reportTemplate();
        QCOMPARE(inMemory, reread);
        QCOMPARE(QDir::cleanPath(inMemory.resolvePath(inMemory.page.backgroundImage)), image);
    }

    void unsavedNewTemplateLeavesNoName() {
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        m_seams.inDesigner = [](ReportComponent& c) { QVERIFY(!c.saveTemplate()); }; // save dialog cancelled
        billRep.design();
        QVERIFY(billRep.fileName().isEmpty());
    }

    void designLoadsTheRememberedFileOfAnEmptyTemplate() {
        writeFile(path("blank.apt"), "tesvor-report 1\n");
        ReportComponent billRep(m_functions, m_seams, ReportSettings::bankForms());
        billRep.loadTemplate(path("blank.apt"));
        writeFile(path("blank.apt"), ListTemplate); // changed on disk meanwhile
        billRep.design();
        QVERIFY(billRep.reportTemplate().band(BandKind::Detail));
    }
};

TESVOR_TEST_MAIN(TestReportComponent)
#include "test_report_component.moc"
