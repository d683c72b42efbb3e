// What each target paints: the preview shows the scanned form at its true size, paper gets the
// data alone, a test print gets a millimetre grid and the data's boxes but never the scan, and
// both paper and test print move by the print offset.
#include "report/PageRenderer.h"
#include "support/TestMain.h"

#include <QPainter>

namespace {
constexpr double PxPerMm = 10;

// The scan is pure red.
bool isRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

// The data's boxes are drawn in a crimson, which antialiasing blends with the paper.
bool isBoxInk(QRgb c) {
    return qRed(c) > 150 && qRed(c) - qGreen(c) > 60 && qBlue(c) > qGreen(c);
}

// The grid's 10 mm lines are dark; the 1 mm lines and the paper are light.
bool isStrongGridLine(QRgb c) {
    return qRed(c) < 110 && qBlue(c) > qRed(c);
}

QImage render(RenderTarget target, double dpi, QPointF offset) {
    PreparedReport report;
    report.page.paper = "Custom";
    report.page.customSize = QSizeF(60, 30);
    report.page.margins = QMarginsF();
    report.page.printOffset = offset;
    report.page.backgroundImage = "scan.png";
    report.page.backgroundDpi = dpi;
    // A 10 mm square at 254 dpi.
    report.background = QImage(100, 100, QImage::Format_RGB32);
    report.background.fill(Qt::red);
    PlacedItem payee;
    payee.item.rect = QRectF(32, 12, 20, 8);
    report.pages << PreparedPage{{payee}};
    QImage image(int(60 * PxPerMm), int(30 * PxPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderPage(painter, report, 0, PxPerMm, target);
    return image;
}

QRgb at(const QImage& image, double xMm, double yMm) {
    return image.pixel(int(xMm * PxPerMm), int(yMm * PxPerMm));
}

// Whether the dashed outline of the payee's box runs along its top edge, `offset` mm moved.
bool dataBoxShown(const QImage& image, QPointF offset) {
    const int y = int((12 + offset.y()) * PxPerMm);
    for (int x = int((33 + offset.x()) * PxPerMm); x < int((51 + offset.x()) * PxPerMm); ++x)
        for (int dy = -1; dy <= 1; ++dy)
            if (isBoxInk(image.pixel(x, y + dy)))
                return true;
    return false;
}
} // namespace

class TestPageRenderer : public QObject {
    Q_OBJECT
private slots:
    void targets_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("scanAt5mm");
        QTest::addColumn<bool>("scanAt15mm");      // only when stretched over the paper
        QTest::addColumn<double>("strongLineAtX"); // mm from the paper's edge; -1: no grid
        QTest::addColumn<bool>("dataBox");
        const int screen = int(RenderTarget::Screen), paper = int(RenderTarget::Paper),
                  test = int(RenderTarget::TestPrint);
        QTest::newRow("preview, true size") << screen << 254.0 << QPointF() << true << false << -1.0 << false;
        QTest::newRow("preview, stretched") << screen << 0.0 << QPointF() << true << true << -1.0 << false;
        QTest::newRow("preview ignores the offset")
            << screen << 254.0 << QPointF(2, 3) << true << false << -1.0 << false;
        QTest::newRow("paper") << paper << 254.0 << QPointF() << false << false << -1.0 << false;
        QTest::newRow("test print") << test << 254.0 << QPointF() << false << false << 20.0 << true;
        QTest::newRow("test print moved by the offset")
            << test << 254.0 << QPointF(2, 3) << false << false << 22.0 << true;
    }
    void targets() {
        QFETCH(int, target);
        QFETCH(double, dpi);
        QFETCH(QPointF, offset);
        QFETCH(bool, scanAt5mm);
        QFETCH(bool, scanAt15mm);
        QFETCH(double, strongLineAtX);
        QFETCH(bool, dataBox);
        const QImage image = render(RenderTarget(target), dpi, offset);
        QCOMPARE(isRed(at(image, 5.5, 5.5)), scanAt5mm);
        QCOMPARE(isRed(at(image, 15.5, 5.5)), scanAt15mm);
        // Between 1 mm lines the test print's paper stays light.
        QVERIFY(!isStrongGridLine(at(image, 25.5 + offset.x(), 25.5)));
        if (strongLineAtX >= 0) {
            QVERIFY(isStrongGridLine(at(image, strongLineAtX, 25.5)));
            QVERIFY(!isStrongGridLine(at(image, strongLineAtX - 2, 25.5)));
        } else {
            QVERIFY(!isStrongGridLine(at(image, 20, 25.5)));
        }
        QCOMPARE(dataBoxShown(image, offset), dataBox);
    }
};

TESVOR_TEST_MAIN(TestPageRenderer)
#include "test_page_renderer.moc"
