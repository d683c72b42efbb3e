#include "report/PreviewFit.h"
#include "support/TestMain.h"

Q_DECLARE_METATYPE(std::optional<int>)

class TestPreviewFit : public QObject {
    Q_OBJECT
private slots:
    void typedZoom_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<int>>("percent");
        QTest::newRow("number") << "150" << std::optional<int>(150);
        QTest::newRow("with percent sign") << "75%" << std::optional<int>(75);
        QTest::newRow("blanks around and inside") << " 80 % " << std::optional<int>(80);
        QTest::newRow("full-width digits and sign") << "１２０％" << std::optional<int>(120);
        QTest::newRow("below the range") << "5" << std::optional<int>(10);
        QTest::newRow("zero") << "0%" << std::optional<int>(10);
        QTest::newRow("above the range") << "5000" << std::optional<int>(800);
        QTest::newRow("too many digits") << "1234567" << std::optional<int>();
        QTest::newRow("empty") << "" << std::optional<int>();
        QTest::newRow("letters") << "abc" << std::optional<int>();
        QTest::newRow("fraction") << "12.5%" << std::optional<int>();
        QTest::newRow("negative") << "-50" << std::optional<int>();
        QTest::newRow("percent only") << "%" << std::optional<int>();
        QTest::newRow("other digits") << "١٢٠" << std::optional<int>();
    }
    void typedZoom() {
        QFETCH(QString, typed);
        QFETCH(std::optional<int>, percent);
        QCOMPARE(PreviewFit::parsePercent(typed), percent);
    }

    void percentText() {
        QCOMPARE(PreviewFit::percentText(1.0), "100%");
        QCOMPARE(PreviewFit::percentText(1.5625), "156%");
        QCOMPARE(PreviewFit::percentText(0.1), "10%");
    }

    void windowSize_data() {
        QTest::addColumn<QSize>("page");
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("window");
        // Chrome 60 × 120 around the page; the toolbar needs 700 × 360 at least.
        QTest::newRow("A4 portrait on a large screen")
            << QSize(798, 1127) << QSize(1904, 1400) << QSize(858, 1247);
        QTest::newRow("A4 portrait, screen too low: as high as it goes")
            << QSize(798, 1127) << QSize(1384, 852) << QSize(858, 852);
        QTest::newRow("A4 landscape wider than a small screen")
            << QSize(1127, 798) << QSize(1008, 720) << QSize(1008, 720);
        QTest::newRow("a small bank form: the toolbar's width")
            << QSize(380, 190) << QSize(1904, 1400) << QSize(700, 360);
        QTest::newRow("screen smaller than the toolbar")
            << QSize(380, 190) << QSize(640, 300) << QSize(640, 300);
    }
    void windowSize() {
        QFETCH(QSize, page);
        QFETCH(QSize, available);
        QFETCH(QSize, window);
        QCOMPARE(PreviewFit::windowSize(page, QSize(60, 120), QSize(700, 360), available), window);
    }
};

TESVOR_TEST_MAIN(TestPreviewFit)
#include "test_preview_fit.moc"
