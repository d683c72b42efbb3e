// The tick boxes of a filter's value list show on the dark skin: an unticked box stands out from
// the list's background, and ticked, unticked and partly ticked look different.
#include "support/TestMain.h"
#include "widgets/Skin.h"
#include "widgets/grid/GridFilterPopup.h"

#include <QListWidget>

#include <cmath>

namespace {
double luminance(const QColor& color) {
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The part of a row left of its text, where its tick box stands.
QImage tickBoxOf(QListWidget* list, int row) {
    const QRect item = list->visualItemRect(list->item(row));
    return list->viewport()->grab(QRect(item.left(), item.top(), item.height() + 6, item.height())).toImage();
}

// How many pixels stand out from the background as well as text must (3:1).
int visiblePixels(const QImage& image, const QColor& background) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += contrast(image.pixelColor(x, y), background) >= 3.0;
    }
    return count;
}
} // namespace

class TickBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { applySkin(*qApp); }

    void filterListTickBoxesShowOnTheDarkSkin() {
        // Row 0 is "全部" (partly ticked), then 现金 (ticked) and 银行存款 (unticked).
        GridFilterPopup popup({"现金", "银行存款"}, {"现金"});
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QListWidget* list = popup.list();
        list->selectionModel()->clear(); // no cursor row's colour behind the boxes
        const QColor background = list->palette().color(QPalette::Base);
        const QImage partly = tickBoxOf(list, 0);
        const QImage ticked = tickBoxOf(list, 1);
        const QImage unticked = tickBoxOf(list, 2);
        QVERIFY2(visiblePixels(unticked, background) >= 8, "an unticked box must show its frame");
        QVERIFY(visiblePixels(ticked, background) > visiblePixels(unticked, background));
        QVERIFY(visiblePixels(partly, background) > visiblePixels(unticked, background));
        QVERIFY(ticked != partly);
    }
};

TESVOR_TEST_MAIN(TickBoxTest)
#include "test_widgets_tick_box.moc"
