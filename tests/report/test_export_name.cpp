#include "report/ExportName.h"
#include "support/TestMain.h"

namespace {

PlacedItem text(const QString& name, const QString& shown) {
    PlacedItem placed;
    placed.item.kind = ItemKind::Text;
    placed.item.name = name;
    placed.text = shown;
    return placed;
}

} // namespace

class TestExportName : public QObject {
    Q_OBJECT
private slots:
    void title_data() {
        QTest::addColumn<QList<PlacedItem>>("firstPage");
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<QString>("title");
        const QString journal = "/opt/tesvor/report/accdet.apt";
        QTest::newRow("the title item, blanks removed")
            << QList<PlacedItem>{text("单位名称", "江南精密机械有限公司"), text("报表名称", "日  记  账")}
            << journal << "日记账";
        QTest::newRow("an evaluated title item")
            << QList<PlacedItem>{text("报表名称", "2026年5月资金报表")} << journal << "2026年5月资金报表";
        QTest::newRow("an empty title item falls back on the file")
            << QList<PlacedItem>{text("报表名称", "  ")} << "/forms/转账支票.apt"
            << "转账支票";
        QTest::newRow("a line of that name is no title") << QList<PlacedItem>{[] {
            PlacedItem line = text("报表名称", "资金报表");
            line.item.kind = ItemKind::Line;
            return line;
        }()} << "/forms/电汇凭证.apt"
                                                         << "电汇凭证";
        QTest::newRow("no title item: the file's base name")
            << QList<PlacedItem>{text("单位名称", "江南精密")} << "/forms/bank.form.apt"
            << "bank.form";
        QTest::newRow("no title and no file") << QList<PlacedItem>{} << QString() << "报表";
    }
    void title() {
        QFETCH(QList<PlacedItem>, firstPage);
        QFETCH(QString, templateFile);
        QFETCH(QString, title);
        PreparedReport pages;
        pages.pages << PreparedPage{firstPage};
        QCOMPARE(reportTitle(pages, templateFile), title);
    }

    // The title is taken from the first page only: a later page's item of that name is data.
    void titleOnALaterPageIsIgnored() {
        PreparedReport pages;
        pages.pages << PreparedPage{} << PreparedPage{{text("报表名称", "第二页")}};
        QCOMPARE(reportTitle(pages, "/r/client.apt"), "client");
        QCOMPARE(reportTitle(PreparedReport(), "/r/client.apt"), "client");
    }

    void pdfName_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        const QDate day(2026, 5, 31);
        QTest::newRow("title and date") << "资金报表" << day << "资金报表_2026-05-31.pdf";
        QTest::newRow("blanks removed") << "日  记  账" << day << "日记账_2026-05-31.pdf";
        QTest::newRow("characters a file name cannot hold")
            << "收/付款:明细*?\"<>|\\" << day << "收付款明细_2026-05-31.pdf";
        QTest::newRow("control characters") << QString("客户\t档案\x01") << day << "客户档案_2026-05-31.pdf";
        QTest::newRow("a title that climbs folders") << "../../etc" << day << "etc_2026-05-31.pdf";
        QTest::newRow("nothing left") << "?*:" << day << "报表_2026-05-31.pdf";
        QTest::newRow("no date") << "供应商" << QDate() << "供应商.pdf";
        QTest::newRow("long title cut")
            << QString(100, u'账') << day << QString(60, u'账') + "_2026-05-31.pdf";
        // A character outside the basic plane is never cut in half.
        QTest::newRow("cut before a surrogate pair") << QString(59, u'账') + QString::fromUtf8("𠀀𠀀") << day
                                                     << QString(59, u'账') + "_2026-05-31.pdf";
    }
    void pdfName() {
        QFETCH(QString, title);
        QFETCH(QDate, date);
        QFETCH(QString, name);
        QCOMPARE(proposedPdfName(title, date), name);
    }
};

TESVOR_TEST_MAIN(TestExportName)
#include "test_export_name.moc"
