// The dark skin stays readable: enough contrast for text, the cursor row, the quieter cursor of
// an unfocused grid and disabled controls; the workspace and the active child window's title as
// they are painted; the navigation's buttons whole on a short screen.
#include "support/TestMain.h"
#include "widgets/NavigationBar.h"
#include "widgets/Skin.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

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
} // namespace

class SkinTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void contrast_data();
    void contrast();
    void workspaceAndActiveTitleAsPainted();
    void navigationScrollsRatherThanSqueezes();
};

void SkinTest::initTestCase() {
    applySkin(*qApp);
}

void SkinTest::contrast_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("foreground");
    QTest::addColumn<int>("background");
    QTest::addColumn<double>("minimum");
    const int active = QPalette::Active;
    QTest::newRow("text") << active << int(QPalette::Text) << int(QPalette::Base) << 7.0;
    QTest::newRow("text on alternate rows")
        << active << int(QPalette::Text) << int(QPalette::AlternateBase) << 7.0;
    QTest::newRow("window text") << active << int(QPalette::WindowText) << int(QPalette::Window) << 7.0;
    QTest::newRow("buttons") << active << int(QPalette::ButtonText) << int(QPalette::Button) << 7.0;
    QTest::newRow("cursor row") << active << int(QPalette::HighlightedText) << int(QPalette::Highlight)
                                << 4.5;
    QTest::newRow("cursor row, grid without focus")
        << int(QPalette::Inactive) << int(QPalette::HighlightedText) << int(QPalette::Highlight) << 4.5;
    QTest::newRow("disabled text") << int(QPalette::Disabled) << int(QPalette::Text) << int(QPalette::Base)
                                   << 3.0;
    QTest::newRow("disabled labels") << int(QPalette::Disabled) << int(QPalette::WindowText)
                                     << int(QPalette::Window) << 3.0;
    QTest::newRow("tooltips") << active << int(QPalette::ToolTipText) << int(QPalette::ToolTipBase) << 7.0;
}

void SkinTest::contrast() {
    QFETCH(int, group);
    QFETCH(int, foreground);
    QFETCH(int, background);
    QFETCH(double, minimum);
    const QPalette palette = QApplication::palette();
    const auto g = QPalette::ColorGroup(group);
    const double ratio = ::contrast(palette.color(g, QPalette::ColorRole(foreground)),
                                    palette.color(g, QPalette::ColorRole(background)));
    QVERIFY2(ratio >= minimum, qPrintable(QString::number(ratio)));
}

void SkinTest::workspaceAndActiveTitleAsPainted() {
    QMdiArea area;
    area.resize(800, 500);
    auto* first = area.addSubWindow(new QLabel(QStringLiteral("账户设置")));
    first->setWindowTitle(QStringLiteral("账户设置"));
    first->setGeometry(10, 10, 600, 300);
    auto* second = area.addSubWindow(new QLabel(QStringLiteral("客户档案")));
    second->setWindowTitle(QStringLiteral("客户档案"));
    second->setGeometry(60, 60, 600, 300);
    area.show();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    area.setActiveSubWindow(second);
    QCOMPARE(area.activeSubWindow(), second);

    const QImage painted = area.viewport()->grab().toImage();
    QCOMPARE(painted.pixelColor(780, 480), workspaceColour());
    const int titleMiddle = area.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, second) / 2;
    // Left of the centred title, right of the window's icon.
    const QColor activeTitle = painted.pixelColor(second->x() + 80, second->y() + titleMiddle);
    const double ratio = ::contrast(Qt::white, activeTitle);
    QVERIFY2(ratio >= 4.5, qPrintable(activeTitle.name() + u' ' + QString::number(ratio)));
    // The inactive title stays apart from the active one.
    const QColor inactiveTitle = painted.pixelColor(first->x() + 30, first->y() + titleMiddle);
    QVERIFY2(inactiveTitle != activeTitle, qPrintable(inactiveTitle.name()));
}

TESVOR_TEST_MAIN(SkinTest)
// The skin's minimum for tool bar buttons must not let a short screen squeeze the navigation's
// captions off its buttons: the group scrolls instead.
void SkinTest::navigationScrollsRatherThanSqueezes() {
    QToolBar bar;
    bar.setOrientation(Qt::Vertical);
    auto* nav = new NavigationBar;
    const int group = nav->addGroup(QStringLiteral("日常事务"));
    for (int i = 0; i < 9; ++i)
        nav->addItem(group, QStringLiteral("item%1").arg(i), QStringLiteral("资金日报表"), IconKind::Add);
    nav->addGroup(QStringLiteral("系统维护"));
    nav->setFixedSize(97, 300);
    bar.addWidget(nav);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    for (int i = 0; i < 9; ++i) {
        const QToolButton* button = nav->item(QStringLiteral("item%1").arg(i));
        QVERIFY2(button->height() >= button->sizeHint().height(), qPrintable(button->objectName()));
    }
    const auto* scroll = qobject_cast<QScrollArea*>(nav->widget(0));
    QVERIFY(scroll);
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
}

#include "test_widgets_skin.moc"
