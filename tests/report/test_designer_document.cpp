#include "report/DesignerDocument.h"
#include "report/TemplateFile.h"
#include "support/TestMain.h"

class TestDesignerDocument : public QObject {
    Q_OBJECT

    ReportTemplate m_report;

    QRectF rectOf(DesignerDocument& d, int index) { return d.item({BandKind::Title, index})->rect; }

private slots:
    void init() {
        m_report = ReportTemplate();
        m_report.ensureBand(BandKind::Title).height = 80;
    }

    void addNamesAndSelectsItems() {
        DesignerDocument d(m_report);
        const ItemRef a = d.addItem(ItemKind::Text);
        const ItemRef b = d.addItem(ItemKind::Text, "[付款单.Fname]");
        QCOMPARE(d.item(a)->name, "文本1");
        QCOMPARE(d.item(b)->name, "文本2");
        QCOMPARE(d.item(b)->text, "[付款单.Fname]");
        QCOMPARE(d.selection(), QList<ItemRef>{b});
        QVERIFY(d.isModified());
    }

    void nudgesByExactMillimetres() {
        DesignerDocument d(m_report);
        d.addItem(ItemKind::Text); // at (2, 2), 40 x 6
        d.nudge(0.1, 0, 0, 0);
        d.nudge(0.1, 0, 0, 0);
        d.nudge(0, 1, 0, 0);
        d.nudge(0, 0, -0.5, 1);
        const QRectF r = rectOf(d, 0);
        QVERIFY(qAbs(r.x() - 2.2) < 1e-9);
        QCOMPARE(r.y(), 3.0);
        QCOMPARE(r.width(), 39.5);
        QCOMPARE(r.height(), 7.0);
        // Two nudges of 0.1 written and read back stay 2.2.
        QCOMPARE(TemplateFile::parse(TemplateFile::toText(m_report), "x").bands[0].items[0].rect.x(), 2.2);
    }

    void undoAndRedoEachStep() {
        DesignerDocument d(m_report);
        d.addItem(ItemKind::Rect);
        d.nudge(5, 0, 0, 0);
        d.deleteSelection();
        QVERIFY(m_report.bands[0].items.isEmpty());
        d.undoStack().undo(); // the delete
        QCOMPARE(rectOf(d, 0).x(), 7.0);
        d.undoStack().undo(); // the move
        QCOMPARE(rectOf(d, 0).x(), 2.0);
        d.undoStack().redo();
        QCOMPARE(rectOf(d, 0).x(), 7.0);
        d.undoStack().undo();
        d.undoStack().undo(); // the add
        QVERIFY(m_report.bands[0].items.isEmpty());
        QVERIFY(!d.isModified());
    }

    void dragIsOneStep() {
        DesignerDocument d(m_report);
        d.addItem(ItemKind::Text);
        const int before = d.undoStack().count();
        d.beginChange();
        for (int i = 0; i < 10; ++i)
            d.item({BandKind::Title, 0})->rect.translate(1, 0);
        d.endChange("移动项目");
        QCOMPARE(d.undoStack().count(), before + 1);
        d.beginChange();
        d.endChange("没有变化"); // a click without a move adds no step
        QCOMPARE(d.undoStack().count(), before + 1);
    }

    void copyAndPaste() {
        DesignerDocument d(m_report);
        d.addItem(ItemKind::Text, "甲");
        d.copySelection();
        d.paste();
        QCOMPARE(m_report.bands[0].items.size(), 2);
        QCOMPARE(m_report.bands[0].items[1].text, "甲");
        QCOMPARE(rectOf(d, 1), rectOf(d, 0).translated(2, 2));
        QCOMPARE(d.selection(), QList<ItemRef>({ItemRef{BandKind::Title, 1}}));
    }

    void alignsToTheFirstSelected() {
        DesignerDocument d(m_report);
        d.addItem(ItemKind::Text);
        d.addItem(ItemKind::Text);
        d.item({BandKind::Title, 0})->rect = QRectF(10, 20, 30, 6);
        d.item({BandKind::Title, 1})->rect = QRectF(50, 35, 20, 8);
        d.select({{BandKind::Title, 0}, {BandKind::Title, 1}});
        d.align(Alignment::Left);
        QCOMPARE(rectOf(d, 1).x(), 10.0);
        d.align(Alignment::Bottom);
        QCOMPARE(rectOf(d, 1).bottom(), 26.0);
        d.align(Alignment::SameWidth);
        QCOMPARE(rectOf(d, 1).width(), 30.0);
        QCOMPARE(rectOf(d, 0), QRectF(10, 20, 30, 6));
    }

    void snapsToTheGrid_data() {
        QTest::addColumn<double>("grid");
        QTest::addColumn<bool>("on");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("snapped");
        QTest::newRow("1 mm") << 1.0 << true << 12.4 << 12.0;
        QTest::newRow("half mm") << 0.5 << true << 12.3 << 12.5;
        QTest::newRow("5 mm") << 5.0 << true << 12.6 << 15.0;
        QTest::newRow("off") << 1.0 << false << 12.4 << 12.4;
    }
    void snapsToTheGrid() {
        QFETCH(double, grid);
        QFETCH(bool, on);
        QFETCH(double, value);
        QFETCH(double, snapped);
        DesignerDocument d(m_report);
        d.setGridMm(grid);
        d.setSnapToGrid(on);
        QCOMPARE(d.snap(value), snapped);
    }

    void bandsAndPage() {
        DesignerDocument d(m_report);
        d.addBand(BandKind::Detail, "收款明细");
        QCOMPARE(m_report.bands.size(), 2);
        QCOMPARE(m_report.band(BandKind::Detail)->dataset, "收款明细");
        QCOMPARE(d.currentBand(), BandKind::Detail);
        d.addItem(ItemKind::Text);
        d.removeBand(BandKind::Detail);
        QVERIFY(d.selection().isEmpty());
        PageSetup page = m_report.page;
        page.printOffset = QPointF(0.5, -0.3);
        d.setPage(page);
        QCOMPARE(m_report.page.printOffset, QPointF(0.5, -0.3));
        d.undoStack().undo();
        QCOMPARE(m_report.page.printOffset, QPointF());
        d.undoStack().undo();
        QVERIFY(m_report.band(BandKind::Detail));
    }
};

TESVOR_TEST_MAIN(TestDesignerDocument)
#include "test_designer_document.moc"
