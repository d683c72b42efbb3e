#include "report/ui/PageSetupDialog.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>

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
};

TESVOR_TEST_MAIN(TestPageSetupDialog)
#include "test_page_setup_dialog.moc"
