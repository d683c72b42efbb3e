#include "report/ReportError.h"
#include "report/TemplateFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTemporaryDir>

class TestTemplateFile : public QObject {
    Q_OBJECT

    static ReportTemplate sample() {
        ReportTemplate t;
        t.page.paper = "Custom";
        t.page.customSize = QSizeF(176.5, 80);
        t.page.landscape = true;
        t.page.margins = QMarginsF(5, 6, 7, 8);
        t.page.printOffset = QPointF(-1.5, 0.3);
        t.page.backgroundImage = "转账支票.png";
        t.page.backgroundDpi = 300;
        ReportBand& title = t.ensureBand(BandKind::Title);
        title.height = 30;
        ReportItem text;
        text.name = "金额大写";
        text.rect = QRectF(10, 2.5, 80, 6);
        text.text = "人民币 {CapitalAmount([付款单.Fcred])} \"引号\" \\ 反斜杠\n第二行";
        text.fontFamily = "WenQuanYi Micro Hei";
        text.fontSize = 10.5;
        text.bold = text.italic = text.wordWrap = text.shrinkToFit = true;
        text.align = HAlign::Right;
        text.valign = VAlign::Bottom;
        text.borders = Border::Left | Border::Bottom;
        text.fillChar = "*";
        title.items << text;
        ReportBand& detail = t.ensureBand(BandKind::Detail);
        detail.height = 6;
        detail.dataset = "收款明细";
        ReportItem line;
        line.kind = ItemKind::Line;
        line.rect = QRectF(0, 6, 190, 0);
        line.lineWidth = 0.5;
        line.guide = true;
        detail.items << line;
        ReportItem image;
        image.kind = ItemKind::Image;
        image.name = "章";
        image.rect = QRectF(1, 1, 20, 20);
        image.imageFile = "seal.png";
        t.ensureBand(BandKind::PageHeader).items << image;
        return t;
    }

private slots:
    void roundTrip() {
        const ReportTemplate t = sample();
        QCOMPARE(t.bands.size(), 3);
        QCOMPARE(t.bands[1].kind, BandKind::PageHeader); // kept in band order
        QTemporaryDir dir;
        const QString path = dir.filePath("form.apt");
        TemplateFile::write(t, path);
        ReportTemplate back;
        try {
            back = TemplateFile::read(path);
        } catch (const ReportError& e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(TemplateFile::toText(back), TemplateFile::toText(t));
        QVERIFY(back == t);
        QCOMPARE(back.folder, dir.path());
        QCOMPARE(back.resolvePath("seal.png"), dir.filePath("seal.png"));
    }

    void defaultsAreOmitted() {
        ReportTemplate t;
        ReportItem label;
        label.name = "编码";
        label.rect = QRectF(0, 0, 20, 6);
        label.text = "编  码";
        t.ensureBand(BandKind::ColumnHeader).items << label;
        QCOMPARE(TemplateFile::toText(t),
                 "tesvor-report 1\n"
                 "page paper=A4 orientation=portrait margins=10,10,10,10 offset=0,0\n"
                 "band kind=column-header height=20\n"
                 "  text name=\"编码\" x=0 y=0 w=20 h=6 text=\"编  码\" size=10\n");
    }

    // A template is written with the lowest version that holds it, so that one without the
    // newer attributes stays readable by a program that knows only version 1.
    void writtenWithTheLowestVersion_data() {
        QTest::addColumn<QString>("background");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("no background") << "" << 0.0 << "tesvor-report 1";
        QTest::newRow("stretched background") << "form.png" << 0.0 << "tesvor-report 1";
        QTest::newRow("background at true size") << "form.png" << 300.0 << "tesvor-report 2";
    }
    void writtenWithTheLowestVersion() {
        QFETCH(QString, background);
        QFETCH(double, dpi);
        QFETCH(QString, firstLine);
        ReportTemplate t;
        t.page.backgroundImage = background;
        t.page.backgroundDpi = dpi;
        const QString text = TemplateFile::toText(t);
        QCOMPARE(text.section('\n', 0, 0), firstLine);
        QCOMPARE(TemplateFile::parse(text, "t.apt").page.backgroundDpi, dpi);
    }

    // A scan shows at its true size by its resolution, or stretched over the paper without one.
    void backgroundPlacement_data() {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSizeF>("mm");
        QTest::newRow("300 dpi cheque scan") << 300.0 << QSize(2835, 945) << QSizeF(240.03, 80.01);
        QTest::newRow("scanner bed at 150 dpi") << 150.0 << QSize(1240, 1754) << QSizeF(209.97, 297.01);
        QTest::newRow("no resolution stretches") << 0.0 << QSize(2835, 945) << QSizeF(240, 80);
    }
    void backgroundPlacement() {
        QFETCH(double, dpi);
        QFETCH(QSize, pixels);
        QFETCH(QSizeF, mm);
        PageSetup page;
        page.paper = "Custom";
        page.customSize = QSizeF(240, 80);
        page.backgroundDpi = dpi;
        const QRectF placed = page.backgroundRect(pixels);
        QCOMPARE(placed.topLeft(), QPointF(0, 0));
        QVERIFY2(qAbs(placed.width() - mm.width()) < 0.01 && qAbs(placed.height() - mm.height()) < 0.01,
                 qPrintable(QString("%1 x %2").arg(placed.width()).arg(placed.height())));
    }

    void paperSizes() {
        PageSetup p;
        QCOMPARE(p.paperSize().toSize(), QSize(210, 297));
        p.landscape = true;
        QCOMPARE(p.paperSize().toSize(), QSize(297, 210));
        p.paper = "Custom";
        p.customSize = QSizeF(176, 80);
        p.landscape = false;
        QCOMPARE(p.paperSize(), QSizeF(176, 80));
    }

    void badFiles_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "是空的";
        QTest::newRow("not a template") << "hello\n"
                                        << "第 1 行：不是 Tesvor 报表模板";
        QTest::newRow("newer version") << "tesvor-report 3\n"
                                       << "模板版本 3 比本程序支持的版本 2 新";
        QTest::newRow("background resolution zero") << "tesvor-report 2\npage background-dpi=0\n"
                                                    << "属性“background-dpi”的数值 0 超出范围";
        QTest::newRow("unknown element") << "tesvor-report 1\nband kind=title\ncircle x=1\n"
                                         << "第 3 行：未知的元素“circle”";
        QTest::newRow("item outside a band") << "tesvor-report 1\ntext x=1\n"
                                             << "第 2 行：项目必须放在区域（band）之内";
        QTest::newRow("unknown attribute") << "tesvor-report 1\nband kind=title colour=red\n"
                                           << "未知的属性“colour”";
        QTest::newRow("bad number") << "tesvor-report 1\nband kind=title\ntext x=abc\n"
                                    << "属性“x”不是有效的数值：abc";
        QTest::newRow("unclosed quote") << "tesvor-report 1\nband kind=title\ntext text=\"abc\n"
                                        << "属性“text”的引号没有结束";
        QTest::newRow("missing equals") << "tesvor-report 1\nband kind\n"
                                        << "“kind”后缺少“=”";
        QTest::newRow("duplicate band") << "tesvor-report 1\nband kind=title\nband kind=title\n"
                                        << "区域“title”重复";
        QTest::newRow("unknown band") << "tesvor-report 1\nband kind=footer\n"
                                      << "未知的区域“footer”";
        QTest::newRow("detail without dataset") << "tesvor-report 1\nband kind=detail\n"
                                                << "明细区域缺少 dataset";
        QTest::newRow("bad alignment") << "tesvor-report 1\nband kind=title\ntext align=middle\n"
                                       << "属性“align”的值“middle”无效";
        QTest::newRow("bad border") << "tesvor-report 1\nband kind=title\ntext border=x\n"
                                    << "边框“x”只能由 l、t、r、b 组成";
        QTest::newRow("bad margins") << "tesvor-report 1\npage margins=1,2\n"
                                     << "属性“margins”应为 4 个以逗号分隔的数值";
        QTest::newRow("unknown paper") << "tesvor-report 1\npage paper=A9\n"
                                       << "未知的纸张“A9”";
        QTest::newRow("zero height") << "tesvor-report 1\nband kind=title height=0\n"
                                     << "区域高度必须大于 0";
        QTest::newRow("bad flag") << "tesvor-report 1\nband kind=title\ntext bold=yes\n"
                                  << "属性“bold”只能是 0 或 1";
        // Not-a-number compares false with every bound; it must not slip through.
        QTest::newRow("height not a number") << "tesvor-report 1\nband kind=title height=nan\n"
                                             << "第 2 行：属性“height”不是有效的数值：nan";
        QTest::newRow("position not a number") << "tesvor-report 1\nband kind=title\ntext x=NaN\n"
                                               << "第 3 行：属性“x”不是有效的数值";
        QTest::newRow("infinite width") << "tesvor-report 1\nband kind=title\nrect w=inf\n"
                                        << "属性“w”不是有效的数值";
        QTest::newRow("line width not a number") << "tesvor-report 1\nband kind=title\nline line-width=nan\n"
                                                 << "属性“line-width”不是有效的数值";
        QTest::newRow("negative line width") << "tesvor-report 1\nband kind=title\nline line-width=-1\n"
                                             << "属性“line-width”的数值 -1 超出范围";
        QTest::newRow("huge band") << "tesvor-report 1\nband kind=title height=1e9\n"
                                   << "属性“height”的数值 1e9 超出范围";
        QTest::newRow("huge paper") << "tesvor-report 1\npage paper=Custom size=1e9,1e9\n"
                                    << "第 2 行：属性“size”的数值 1e9 超出范围";
        QTest::newRow("tiny paper") << "tesvor-report 1\npage paper=Custom size=5,100\n"
                                    << "属性“size”的数值 5 超出范围";
        QTest::newRow("paper size not a number") << "tesvor-report 1\npage paper=Custom size=nan,100\n"
                                                 << "属性“size”不是有效的数值";
        QTest::newRow("margin not a number") << "tesvor-report 1\npage margins=10,nan,10,10\n"
                                             << "属性“margins”不是有效的数值";
        QTest::newRow("negative margin") << "tesvor-report 1\npage margins=-1,10,10,10\n"
                                         << "属性“margins”的数值 -1 超出范围";
        QTest::newRow("margins as wide as the paper")
            << "tesvor-report 1\npage paper=A4 margins=105,10,105,10\n"
            << "页边距超出了纸张";
        QTest::newRow("margins beyond landscape height")
            << "tesvor-report 1\npage paper=A4 orientation=landscape margins=10,105,10,110\n"
            << "页边距超出了纸张";
        QTest::newRow("huge offset") << "tesvor-report 1\npage offset=0,1e9\n"
                                     << "属性“offset”的数值 1e9 超出范围";
        QTest::newRow("offset not a number") << "tesvor-report 1\npage offset=inf,0\n"
                                             << "属性“offset”不是有效的数值";
    }
    void badFiles() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        try {
            TemplateFile::parse(text, "bad.apt");
            QFAIL("no error");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains("“bad.apt”"), qPrintable(e.message()));
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
    }

    void unreadableFiles() {
        QTemporaryDir dir;
        try {
            TemplateFile::read(dir.filePath("missing.apt"));
            QFAIL("no error");
        } catch (const ReportError& e) {
            QVERIFY(e.message().contains("无法打开报表模板文件"));
            QVERIFY(e.message().contains("missing.apt"));
        }
        QFile binary(dir.filePath("binary.apt"));
        QVERIFY(binary.open(QIODevice::WriteOnly));
        binary.write("tesvor-report 1\n\xff\xfe\x00");
        binary.close();
        QVERIFY_THROWS_EXCEPTION(ReportError, TemplateFile::read(binary.fileName()));
    }

    void failedSaveKeepsTheOldFile() {
        QVERIFY_THROWS_EXCEPTION(ReportError, TemplateFile::write(sample(), "/nonexistent-folder/x.apt"));
    }

    // A disk that fills part-way through the save: the old file stays, no half-written one replaces it.
    void fullDiskKeepsTheOldFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("form.apt");
        ReportTemplate old;
        old.ensureBand(BandKind::Title);
        TemplateFile::write(old, path);
        try {
            const FileSizeLimit limit(64);
            TemplateFile::write(sample(), path);
            QFAIL("no error");
        } catch (const ReportError& e) {
            QVERIFY2(e.message().contains("磁盘空间不足"), qPrintable(e.message()));
        }
        QCOMPARE(TemplateFile::read(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"form.apt"});
    }
};

TESVOR_TEST_MAIN(TestTemplateFile)
#include "test_template_file.moc"
