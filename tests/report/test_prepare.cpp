#include "report/MemoryDataSource.h"
#include "report/Prepare.h"
#include "report/ReportError.h"
#include "report/TemplateFile.h"
#include "support/TestMain.h"

namespace {

FieldDef field(const char* name, FieldKind kind) {
    FieldDef f;
    f.name = QString::fromLatin1(name);
    f.kind = kind;
    return f;
}

// The texts of a prepared page, top to bottom, left to right.
QStringList texts(const PreparedPage& page) {
    QList<PlacedItem> items = page.items;
    std::stable_sort(items.begin(), items.end(), [](const PlacedItem& a, const PlacedItem& b) {
        return a.item.rect.y() < b.item.rect.y() ||
               (a.item.rect.y() == b.item.rect.y() && a.item.rect.x() < b.item.rect.x());
    });
    QStringList list;
    for (const PlacedItem& p : items)
        if (p.item.kind == ItemKind::Text)
            list << p.text;
    return list;
}

// A 100 mm high page with 10 mm margins: 80 mm of room, 10 of them for the footer. Title 10,
// page header 5, column header 5: the first page holds 50 mm of detail rows, later ones 60.
const char* const ListTemplate = R"(tesvor-report 1
page paper=Custom size=100,100 margins=10,10,10,10
band kind=title height=10
  text name="标题" x=0 y=0 w=80 h=10 text="[单位信息.Fname]付款明细"
band kind=page-header height=5
  text x=0 y=0 w=80 h=5 text="页眉"
band kind=column-header height=5
  text x=0 y=0 w=40 h=5 text="单据号"
band kind=detail height=10 dataset="付款明细"
  text name="单据号" x=0 y=0 w=40 h=10 text="[付款明细.Fnumb]"
  text name="金额" x=40 y=0 w=40 h=10 text="[付款明细.Fcred]"
band kind=summary height=10
  text name="合计" x=0 y=0 w=80 h=10 text="合计 {Sum([付款明细.Fcred])}"
band kind=page-footer height=10
  text name="页码" x=0 y=0 w=80 h=10 text="本页 {Sum([付款明细.Fcred])} 第 {Page()} 页 共 {Pages()} 页"
)";

} // namespace

class TestPrepare : public QObject {
    Q_OBJECT

    MemoryDataSource m_corp{{field("Fname", FieldKind::Text)}};
    MemoryDataSource m_bills{{field("Fnumb", FieldKind::Text), field("Fcred", FieldKind::Money)}};
    DataSources m_sources;
    FunctionTable m_functions;

    PreparedReport prepare(const ReportTemplate& report, const QString& file = "paydet.apt") {
        return prepareReport({&report, &m_sources, &m_functions, QDate(2026, 12, 12), file, nullptr});
    }

    void fillBills(int count) {
        m_bills = MemoryDataSource({field("Fnumb", FieldKind::Text), field("Fcred", FieldKind::Money)});
        for (int i = 1; i <= count; ++i)
            m_bills.addRow({QString("P%1").arg(1000 + i), QVariant::fromValue(Money::fromCents(i * 100))});
        m_bills.setCurrentRow(count > 0 ? 0 : -1);
    }

private slots:
    void init() {
        m_corp = MemoryDataSource({field("Fname", FieldKind::Text)});
        m_corp.addRow({"测试公司"});
        m_corp.setCurrentRow(0);
        m_sources = {{"单位信息", &m_corp}, {"付款明细", &m_bills}};
    }

    void pageBreaksRepeatHeadersAndNumberPages() {
        fillBills(12); // 5 rows on page 1, 6 on page 2, 1 on page 3 with the summary
        const PreparedReport r = prepare(TemplateFile::parse(ListTemplate, "paydet.apt"));
        QCOMPARE(r.pageCount(), 3);
        QCOMPARE(texts(r.pages[0]),
                 QStringList({"测试公司付款明细", "页眉", "单据号", "P1001", "1.00", "P1002", "2.00", "P1003",
                              "3.00", "P1004", "4.00", "P1005", "5.00", "本页 15.00 第 1 页 共 3 页"}));
        QCOMPARE(texts(r.pages[1]).mid(0, 3), QStringList({"页眉", "单据号", "P1006"}));
        QCOMPARE(texts(r.pages[1]).last(), "本页 51.00 第 2 页 共 3 页");
        QCOMPARE(texts(r.pages[2]), QStringList({"页眉", "单据号", "P1012", "12.00", "合计 78.00",
                                                 "本页 12.00 第 3 页 共 3 页"}));
    }

    void positionsInMillimetres() {
        fillBills(1);
        const PreparedReport r = prepare(TemplateFile::parse(ListTemplate, "paydet.apt"));
        auto rectOf = [&](const QString& text) {
            for (const PlacedItem& p : r.pages[0].items)
                if (p.text == text)
                    return p.item.rect;
            return QRectF();
        };
        QCOMPARE(rectOf("P1001"), QRectF(10, 30, 40, 10)); // margin + title + headers
        QCOMPARE(rectOf("1.00"), QRectF(50, 30, 40, 10));
        QCOMPARE(rectOf("合计 1.00"), QRectF(10, 40, 80, 10));
        QCOMPARE(rectOf("本页 1.00 第 1 页 共 1 页"), QRectF(10, 80, 80, 10)); // at the foot of the page
    }

    void summaryMovesToANewPageWhenFull() {
        fillBills(5); // the rows fill page 1 exactly
        const PreparedReport r = prepare(TemplateFile::parse(ListTemplate, "paydet.apt"));
        QCOMPARE(r.pageCount(), 2);
        QCOMPARE(texts(r.pages[1]),
                 QStringList({"页眉", "单据号", "合计 15.00", "本页 0.00 第 2 页 共 2 页"}));
    }

    void noRowsStillPrintsTheFrame() {
        fillBills(0);
        const PreparedReport r = prepare(TemplateFile::parse(ListTemplate, "paydet.apt"));
        QCOMPARE(r.pageCount(), 1);
        QVERIFY(texts(r.pages[0]).contains("合计 0.00"));
    }

    void emptyTemplateHasNoPages() { QCOMPARE(prepare(ReportTemplate()).pageCount(), 0); }

    void bandTallerThanThePageDoesNotLoop() {
        fillBills(3);
        ReportTemplate t = TemplateFile::parse(ListTemplate, "paydet.apt");
        t.band(BandKind::Detail)->height = 500;
        const PreparedReport r = prepare(t);
        QCOMPARE(r.pageCount(), 5); // the title, one row per page, then the summary
    }

    // A bank form prints the current row of each dataset, whatever the other rows are.
    void bankFormPrintsTheCurrentRows() {
        fillBills(3);
        m_bills.setCurrentRow(1);
        const ReportTemplate t = TemplateFile::parse(R"(tesvor-report 1
page paper=Custom size=176,80 margins=0,0,0,0
band kind=title height=80
  text x=10 y=10 w=50 h=6 text="[付款明细.Fnumb]"
  text x=10 y=20 w=50 h=6 text="{CapitalAmount([付款明细.Fcred])}"
  text x=10 y=30 w=50 h=6 text="[单位信息.Fname]"
)",
                                                     "form.apt");
        const PreparedReport r = prepare(t);
        QCOMPARE(r.pageCount(), 1);
        QCOMPARE(texts(r.pages[0]), QStringList({"P1002", "贰元整", "测试公司"}));
        m_bills.setCurrentRow(-1);
        QCOMPARE(texts(prepare(t).pages[0]), QStringList({"", "零元整", "测试公司"}));
    }

    void errorsNameTheFileAndTheItem_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("does not parse")
            << "text name=\"金额\" text=\"{CapitalAmount(}\""
            << "报表模板“client.apt”中明细区域的项目“金额”：表达式“{CapitalAmount(}”有错：";
        QTest::newRow("unknown field")
            << "text text=\"[付款明细.Fxyz]\""
            << "报表模板“client.apt”中明细区域的第 1 "
               "个项目：表达式“[付款明细.Fxyz]”有错：数据集“付款明细”没有字段“Fxyz”";
        QTest::newRow("cannot evaluate")
            << "text name=\"大写\" text=\"{CapitalAmount([付款明细.Fnumb])}\""
            << "报表模板“client.apt”中明细区域的项目“大写”：函数“CapitalAmount”：参数“金额”不是金额：P1001";
        QTest::newRow("missing image") << "image name=\"章\" file=\"nowhere.png\""
                                       << "明细区域的项目“章”：无法读取图片“nowhere.png”";
    }
    void errorsNameTheFileAndTheItem() {
        QFETCH(QString, item);
        QFETCH(QString, message);
        fillBills(2);
        const ReportTemplate t = TemplateFile::parse(
            "tesvor-report 1\nband kind=detail height=5 dataset=付款明细\n" + item + "\n", "/x/client.apt");
        try {
            prepare(t, "/x/client.apt");
            QFAIL("no error");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    void unregisteredDetailDataset() {
        const ReportTemplate t =
            TemplateFile::parse("tesvor-report 1\nband kind=detail height=5 dataset=收款明细\n", "a.apt");
        try {
            prepare(t, "a.apt");
            QFAIL("no error");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains("数据集“收款明细”没有注册"), qPrintable(e.message()));
        }
    }

    void prepareLeavesTheTemplateAlone() {
        fillBills(2);
        const ReportTemplate t = TemplateFile::parse(ListTemplate, "paydet.apt");
        const QString before = TemplateFile::toText(t);
        prepare(t);
        m_bills.addRow({"P9999", QVariant::fromValue(Money::fromCents(1))});
        const PreparedReport again = prepare(t);
        QCOMPARE(TemplateFile::toText(t), before);
        QVERIFY(texts(again.pages[0]).contains("P9999"));
    }
};

TESVOR_TEST_MAIN(TestPrepare)
#include "test_prepare.moc"
