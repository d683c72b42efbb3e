// Each shipped template, prepared from its sample rows into a PDF, must show the texts of its
// reference at their places. TESVOR_UPDATE_REFERENCES=1 rewrites the references, which are then
// read and judged before they are kept.
#include "PdfReference.h"
#include "bills/BillReportFunctions.h"
#include "report/PaperOutput.h"
#include "report/Prepare.h"
#include "report/RowsFile.h"
#include "report/TemplateFile.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

namespace {
const QString Source = QStringLiteral(TESVOR_SOURCE_DIR);
} // namespace

class TestShippedTemplates : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void matchesReference_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("testPrint");
        for (const char* name :
             {"client", "vender", "recdet", "paydet", "accdet", "accbal", "转账支票", "电汇凭证"})
            QTest::newRow(name) << QString::fromUtf8(name) << false;
        QTest::newRow("转账支票 test print") << QString("转账支票") << true;
        QTest::newRow("电汇凭证 test print") << QString("电汇凭证") << true;
    }
    void matchesReference() {
        QFETCH(QString, name);
        QFETCH(bool, testPrint);
        FunctionTable functions;
        registerBillFunctions(functions);
        const ReportTemplate report = TemplateFile::read(Source + "/report/" + name + ".apt");
        const QList<RowsDataset> rows = RowsFile::read(Source + "/tests/report/data/" + name + ".rows");
        DataSources sources;
        for (const RowsDataset& d : rows)
            sources.insert(d.name, d.source.get());
        const PreparedReport pages =
            prepareReport({&report, &sources, &functions, QDate(2026, 6, 30), name, nullptr});
        const QString pdf = m_dir.filePath(name + ".pdf");
        writePdf(pages, pdf, testPrint ? RenderTarget::TestPrint : RenderTarget::Paper);
        const PdfText actual = readPdfText(pdf);
        QVERIFY2(actual.error.isEmpty(), qPrintable(actual.error));

        const QString referencePath =
            Source + "/tests/report/reference/" + name + (testPrint ? "-test" : "") + ".txt";
        if (qEnvironmentVariableIsSet("TESVOR_UPDATE_REFERENCES")) {
            QFile f(referencePath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(referenceText(actual).toUtf8());
            QSKIP("reference rewritten");
        }
        const QString difference = differenceFromReference(actual, referencePath);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

TESVOR_TEST_MAIN(TestShippedTemplates)
#include "test_shipped_templates.moc"
