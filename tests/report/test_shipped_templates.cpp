// Each shipped template, prepared from its sample rows into a PDF, must show the texts of its
// reference at their places. TESVOR_UPDATE_REFERENCES=1 rewrites the references, which are then
// read and judged before they are kept.
#include "PdfText.h"
#include "bills/BillReportFunctions.h"
#include "report/PaperOutput.h"
#include "report/Prepare.h"
#include "report/RowsFile.h"
#include "report/TemplateFile.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

namespace {

const QString Source = QStringLiteral(TESVOR_SOURCE_DIR);
constexpr double ToleranceMm = 0.5;

QString referenceText(const PdfText& pdf) {
    QStringList lines;
    for (int p = 0; p < pdf.pageSizes.size(); ++p)
        lines << QString("page %1 %2x%3")
                     .arg(p + 1)
                     .arg(pdf.pageSizes[p].width(), 0, 'f', 0)
                     .arg(pdf.pageSizes[p].height(), 0, 'f', 0);
    for (const PdfWord& w : pdf.words)
        lines << QString("%1\t%2\t%3\t%4").arg(w.page).arg(w.x, 0, 'f', 1).arg(w.y, 0, 'f', 1).arg(w.text);
    return lines.join('\n') + '\n';
}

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
        QFile f(referencePath);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(referencePath));
        const QStringList expected = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        const QStringList got = referenceText(actual).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < got.size(); ++i) {
            const QStringList e = expected[i].split('\t');
            const QStringList g = got[i].split('\t');
            if (e.size() != 4) {
                QCOMPARE(g.join('\t'), e.join('\t')); // page line
                continue;
            }
            const QString where = QString("line %1: %2 / %3").arg(i + 1).arg(got[i], expected[i]);
            QVERIFY2(g[0] == e[0] && g[3] == e[3], qPrintable(where));
            QVERIFY2(qAbs(g[1].toDouble() - e[1].toDouble()) <= ToleranceMm, qPrintable(where));
            QVERIFY2(qAbs(g[2].toDouble() - e[2].toDouble()) <= ToleranceMm, qPrintable(where));
        }
    }
};

TESVOR_TEST_MAIN(TestShippedTemplates)
#include "test_shipped_templates.moc"
