#include "PdfText.h"
#include "report/RenderToPdf.h"
#include "report/ReportError.h"
#include "report/RowsFile.h"
#include "support/TestMain.h"

#include <QTemporaryDir>

namespace {

void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

const char* const FormTemplate = R"(tesvor-report 1
page paper=Custom size=176,80 margins=0,0,0,0 offset=2,-1
band kind=title height=80
  rect x=5 y=5 w=166 h=70 guide=1
  text x=5 y=6 w=40 h=6 text="出票日期" guide=1
  text name="日期" x=50 y=10 w=80 h=6 text="{DateOfbill([付款单.Fdate])}"
  text name="收款人" x=50 y=20 w=80 h=6 text="[付款单.Fname]"
  text name="金额" x=50 y=30 w=80 h=6 text="{CapitalAmount([付款单.Fcred])}"
)";

const char* const FormRows = "# a payment and its payer\n"
                             "[付款单]\n"
                             "fields\tFnumb\tFname\tFcred:money\tFdate:date\n"
                             "captions\t单据号\t对方单位\t金额\t日期\n"
                             "current\t2\n"
                             "row\tP1001\t甲公司\t1.00\t2026-01-01\n"
                             "row\tP1002\t乙公司\\t分部\t16409.02\t2026-05-07\n";

} // namespace

class TestRenderToPdf : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    FunctionTable m_functions;

    int render(const QString& rows, const QString& pdf, RenderTarget target = RenderTarget::Paper) {
        const RowsReport report{m_dir.filePath("form.apt"), rows.isEmpty() ? QString() : m_dir.filePath(rows),
                                QDate(2026, 5, 7)};
        return renderToPdf(report, pdf, target, m_functions);
    }

private slots:
    void initTestCase() {
        FunctionTable* f = &m_functions;
        // The date function the program adds; here a stand-in with the same name.
        f->add({"DateOfbill", FunctionGroup::Date, "票据日期", "", 1, 1, false,
                [](const QVariantList& a, const FunctionContext&) {
                    return QVariant(a[0].toDate().toString("yyyy年M月d日"));
                }});
        writeFile(m_dir.filePath("form.apt"), FormTemplate);
        writeFile(m_dir.filePath("rows.txt"), FormRows);
    }

    void writesTheCurrentRowAtItsPlaceOnPaper() {
        const QString pdf = m_dir.filePath("form.pdf");
        QCOMPARE(render("rows.txt", pdf), 1);
        const PdfText text = readPdfText(pdf);
        QVERIFY2(text.error.isEmpty(), qPrintable(text.error));
        QCOMPARE(text.pageSizes.size(), 1);
        QVERIFY(qAbs(text.pageSizes[0].width() - 176) < 0.5 && qAbs(text.pageSizes[0].height() - 80) < 0.5);
        // Guides are the form's own printing: not on paper.
        QCOMPARE(text.wordsOnPage(1),
                 QStringList({"2026年5月7日", "乙公司", "分部", "壹万陆仟肆佰零玖元零贰分"}));
        // Items sit where the template puts them, moved by the print offset (2, -1) mm.
        const PdfWord* payee = text.find(1, "乙公司");
        QVERIFY(payee);
        QVERIFY2(qAbs(payee->x - (50 + 0.3 + 2)) < 0.5, qPrintable(QString::number(payee->x)));
        QVERIFY2(payee->y > 20 - 1 && payee->y < 26 - 1, qPrintable(QString::number(payee->y)));
    }

    void testPrintShowsTheGuides() {
        const QString pdf = m_dir.filePath("test.pdf");
        QCOMPARE(render("rows.txt", pdf, RenderTarget::TestPrint), 1);
        QVERIFY(readPdfText(pdf).wordsOnPage(1).contains("出票日期"));
    }

    void failures_data() {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing template") << "nowhere.apt"
                                          << ""
                                          << "x.pdf"
                                          << "无法打开报表模板文件";
        QTest::newRow("missing rows") << "form.apt"
                                      << "nowhere.txt"
                                      << "x.pdf"
                                      << "无法打开数据文件";
        QTest::newRow("unwritable pdf") << "form.apt"
                                        << "rows.txt"
                                        << "/nonexistent-dir/x.pdf"
                                        << "无法写入 PDF 文件";
        // Without rows the form's dataset is not registered.
        QTest::newRow("dataset missing") << "form.apt"
                                         << ""
                                         << "x.pdf"
                                         << "没有名为“付款单”的数据集";
    }
    void failures() {
        QFETCH(QString, templateName);
        QFETCH(QString, rows);
        QFETCH(QString, pdf);
        QFETCH(QString, message);
        const RowsReport report{m_dir.filePath(templateName),
                                rows.isEmpty() ? QString() : m_dir.filePath(rows), QDate(2026, 5, 7)};
        try {
            renderToPdf(report, m_dir.filePath(pdf), RenderTarget::Paper, m_functions);
            QFAIL("no error");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QVERIFY(!QFile::exists(m_dir.filePath("x.pdf")));
    }

    void badRowsFiles_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("row before a dataset") << "row\t1\n"
                                              << "第 1 行：第一个数据集之前不能有内容";
        QTest::newRow("row before fields") << "[a]\nrow\t1\n"
                                           << "第 2 行：row 之前缺少 fields";
        QTest::newRow("too few values") << "[a]\nfields\tA\tB\nrow\t1\n"
                                        << "第 3 行：这一行有 1 个值，字段有 2 个";
        QTest::newRow("bad kind") << "[a]\nfields\tA:float\n"
                                  << "类型“float”无效";
        QTest::newRow("bad money") << "[a]\nfields\tA:money\nrow\t1.234\n"
                                   << "字段“A”的值“1.234”无效";
        QTest::newRow("bad date") << "[a]\nfields\tA:date\nrow\t2026-13-01\n"
                                  << "字段“A”的值“2026-13-01”无效";
        QTest::newRow("current beyond the rows") << "[a]\nfields\tA\ncurrent\t3\nrow\tx\n"
                                                 << "只有 1 行，当前行 3 不存在";
        QTest::newRow("duplicate dataset") << "[a]\n[a]\n"
                                           << "数据集“a”重复";
        QTest::newRow("unknown line") << "[a]\nvalues\t1\n"
                                      << "未知的行“values”";
    }
    void badRowsFiles() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            RowsFile::parse(text, "rows.txt");
            QFAIL("no error");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains("数据文件“rows.txt”"), qPrintable(e.message()));
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    void rowsFileValues() {
        const QList<RowsDataset> sets = RowsFile::parse(FormRows, "rows.txt");
        QCOMPARE(sets.size(), 1);
        MemoryDataSource& s = *sets[0].source;
        QCOMPARE(s.reportCurrentRow(), 1);
        QCOMPARE(s.field(2).caption, "金额");
        QCOMPARE(s.reportValue(1, 1).toString(), "乙公司\t分部");
        QCOMPARE(s.reportValue(1, 2).value<Money>().cents(), 1640902);
        QCOMPARE(s.reportValue(0, 3).toDate(), QDate(2026, 1, 1));
        const QList<RowsDataset> empty = RowsFile::parse("[b]\nfields\tA:integer\nrow\t\n", "r");
        QVERIFY(!empty[0].source->reportValue(0, 0).isValid()); // an empty cell is null
        QCOMPARE(empty[0].source->reportCurrentRow(), 0);       // the first row is current by default
    }
};

TESVOR_TEST_MAIN(TestRenderToPdf)
#include "test_render_to_pdf.moc"
