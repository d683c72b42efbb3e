// Window sizes and column widths come back as they were left, per window and grid, and what a
// damaged settings file holds out of range is never handed to a window.
#include "io/LayoutMemory.h"
#include "support/TestMain.h"

#include <QSettings>

namespace {
QSettings programSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tolm_cv", "Tesvor");
}
} // namespace

class TestLayoutMemory : public QObject {
    Q_OBJECT
private slots:
    void init() { programSettings().clear(); }

    void windowSizeComesBackPerWindow() {
        QCOMPARE(LayoutMemory::windowSize("TJaccount_frm"), std::nullopt);
        LayoutMemory::rememberWindowSize("TJaccount_frm", QSize(900, 600));
        LayoutMemory::rememberWindowSize("TJclient_frm", QSize(700, 500));
        LayoutMemory::rememberWindowSize("TJaccount_frm", QSize(1000, 640));
        QCOMPARE(LayoutMemory::windowSize("TJaccount_frm"), QSize(1000, 640));
        QCOMPARE(LayoutMemory::windowSize("TJclient_frm"), QSize(700, 500));
    }

    void columnWidthsComeBackPerGrid() {
        LayoutMemory::rememberColumnWidths("TJaccount_frm", "cxGrid1", {{"Fname", 220}, {"fbank", 300}});
        LayoutMemory::rememberColumnWidths("TJclient_frm", "cxGrid1", {{"Fname", 90}});
        // A later save of one column leaves the others as they were.
        LayoutMemory::rememberColumnWidths("TJaccount_frm", "cxGrid1", {{"FBANK", 320}});
        const QHash<QString, int> expected{{"fname", 220}, {"fbank", 320}};
        QCOMPARE(LayoutMemory::columnWidths("TJaccount_frm", "cxGrid1"), expected);
        QCOMPARE(LayoutMemory::columnWidths("TJclient_frm", "cxGrid1"), (QHash<QString, int>{{"fname", 90}}));
        QVERIFY(LayoutMemory::columnWidths("TJclient_frm", "clientgrid").isEmpty());
    }

    void storedValuesOutOfRangeAreIgnored_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("text") << QVariant("宽");
        QTest::newRow("zero") << QVariant(0);
        QTest::newRow("negative") << QVariant(-40);
        QTest::newRow("too small to see") << QVariant(3);
        QTest::newRow("beyond any screen") << QVariant(90000);
        QTest::newRow("fraction") << QVariant("80.5");
    }
    void storedValuesOutOfRangeAreIgnored() {
        QFETCH(QVariant, stored);
        {
            QSettings s = programSettings();
            s.setValue("grids/TJaccount_frm/cxGrid1/fname", stored);
            s.setValue("grids/TJaccount_frm/cxGrid1/fbank", 150);
            s.setValue("windows/TJaccount_frm/size", QSize(stored.toInt(), 500));
            s.setValue("windows/TJclient_frm/size", stored);
        }
        QCOMPARE(LayoutMemory::columnWidths("TJaccount_frm", "cxGrid1"),
                 (QHash<QString, int>{{"fbank", 150}}));
        QCOMPARE(LayoutMemory::windowSize("TJaccount_frm"), std::nullopt);
        QCOMPARE(LayoutMemory::windowSize("TJclient_frm"), std::nullopt);
    }

    void sizesOutOfRangeAreNotRemembered_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("invalid") << QSize();
        QTest::newRow("collapsed") << QSize(0, 0);
        QTest::newRow("too narrow") << QSize(40, 500);
        QTest::newRow("too tall") << QSize(800, 50000);
    }
    void sizesOutOfRangeAreNotRemembered() {
        QFETCH(QSize, size);
        LayoutMemory::rememberWindowSize("TJaccount_frm", QSize(900, 600));
        LayoutMemory::rememberWindowSize("TJaccount_frm", size);
        QCOMPARE(LayoutMemory::windowSize("TJaccount_frm"), QSize(900, 600));
    }

    void widthsOutOfRangeAreNotRemembered_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -20;
        QTest::newRow("too small to see") << 3;
        QTest::newRow("beyond any screen") << 90000;
    }
    void widthsOutOfRangeAreNotRemembered() {
        QFETCH(int, width);
        LayoutMemory::rememberColumnWidths("TJaccount_frm", "cxGrid1", {{"Fname", 200}});
        LayoutMemory::rememberColumnWidths("TJaccount_frm", "cxGrid1", {{"Fname", width}, {"Fbank", 160}});
        const QHash<QString, int> expected{{"fname", 200}, {"fbank", 160}};
        QCOMPARE(LayoutMemory::columnWidths("TJaccount_frm", "cxGrid1"), expected);
    }

    // A name that would reach into another window's settings is not used at all.
    void namesThatAreNotPlainAreRefused_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("windowIsPlain");
        QTest::newRow("empty window") << "" << "cxGrid1" << false;
        QTest::newRow("empty grid") << "TJaccount_frm" << "" << true;
        QTest::newRow("slash in the window") << "TJaccount_frm/cxGrid1" << "x" << false;
        QTest::newRow("backslash in the grid") << "TJaccount_frm" << "..\\cxGrid1" << true;
    }
    void namesThatAreNotPlainAreRefused() {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(bool, windowIsPlain);
        LayoutMemory::rememberColumnWidths(window, grid, {{"Fname", 200}});
        LayoutMemory::rememberWindowSize(window, QSize(800, 600));
        QVERIFY(!programSettings().childGroups().contains("grids"));
        QVERIFY(LayoutMemory::columnWidths(window, grid).isEmpty());
        QCOMPARE(LayoutMemory::windowSize(window).has_value(), windowIsPlain);
        QCOMPARE(programSettings().allKeys().size(), windowIsPlain ? 1 : 0);
    }
};

TESVOR_TEST_MAIN(TestLayoutMemory)
#include "test_layout_memory.moc"
