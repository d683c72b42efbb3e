#include "report/ui/PageSetupDialog.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

class TestPageSetupDialog : public QObject {
    Q_OBJECT
private slots:
    void okOnlyForAPageThatFits_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<bool>("fits");
        QTest::newRow("usual margins") << 10.0 << 10.0 << false << true;
        QTest::newRow("margins use the whole width") << 100.0 << 110.0 << false << false;
        QTest::newRow("wide margins fit once landscape") << 100.0 << 110.0 << true << true;
    }
    void okOnlyForAPageThatFits() {
        QFETCH(double, left);
        QFETCH(double, right);
        QFETCH(bool, landscape);
        QFETCH(bool, fits);
        PageSetup page; // A4 portrait
        PageSetupDialog dialog(page);
        auto boxes = dialog.findChildren<QDoubleSpinBox*>();
        // Boxes in form order: width, height, left, top, right, bottom, offset x, offset y.
        boxes[2]->setValue(left);
        boxes[4]->setValue(right);
        dialog.findChildren<QComboBox*>()[1]->setCurrentIndex(landscape ? 1 : 0);
        auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QCOMPARE(ok->isEnabled(), fits);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("pageProblem"))->isVisibleTo(&dialog), !fits);
        QCOMPARE(dialog.pageSetup().marginsFit(), fits);
    }

    // A scanned background gets its resolution here, which gives its true size; 0 stretches it.
    void backgroundResolutionSetsItsSize_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("size");
        QTest::newRow("300 dpi") << 300 << "背景图片按 240.0 × 80.0 毫米显示";
        QTest::newRow("150 dpi") << 150 << "背景图片按 480.1 × 160.0 毫米显示";
        QTest::newRow("stretched over the paper") << 0 << "背景图片按 240.0 × 80.0 毫米显示";
    }
    void backgroundResolutionSetsItsSize() {
        QFETCH(int, dpi);
        QFETCH(QString, size);
        PageSetup page;
        page.paper = "Custom";
        page.customSize = QSizeF(240, 80);
        page.backgroundImage = "cheque.png";
        page.backgroundDpi = 96;
        PageSetupDialog dialog(page, QSize(2835, 945));
        auto* box = dialog.findChild<QSpinBox*>("backgroundDpi");
        QVERIFY(box);
        QCOMPARE(box->value(), 96);
        box->setValue(dpi);
        QCOMPARE(dialog.findChild<QLabel*>("backgroundSize")->text(), size);
        QCOMPARE(dialog.pageSetup().backgroundDpi, double(dpi));
        QCOMPARE(box->text(), dpi == 0 ? QStringLiteral("铺满纸张") : QString("%1 dpi").arg(dpi));
    }

    void noResolutionWithoutABackground() {
        PageSetupDialog dialog(PageSetup{});
        QVERIFY(!dialog.findChild<QSpinBox*>("backgroundDpi"));
        QCOMPARE(dialog.pageSetup().backgroundDpi, 0.0);
    }
};

TESVOR_TEST_MAIN(TestPageSetupDialog)
#include "test_page_setup_dialog.moc"
