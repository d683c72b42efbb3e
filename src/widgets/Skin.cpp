#include "widgets/Skin.h"

#include <QApplication>
#include <QMdiArea>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionTitleBar>

namespace {

// Dark greys and black, light text, and one warm amber for the cursor, focus and hot items.
QPalette darkPalette() {
    const QColor window(0x2b, 0x2b, 0x2b);
    const QColor text(0xe8, 0xe8, 0xe8);
    const QColor amber(0xf0, 0xa8, 0x3c);
    const QColor disabledText(0x8c, 0x8c, 0x8c);

    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, QColor(0x1c, 0x1c, 0x1c));
    p.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::PlaceholderText, disabledText);
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, QColor(0xff, 0xff, 0xff));
    p.setColor(QPalette::Light, QColor(0x55, 0x55, 0x55));
    p.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x48));
    p.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x30));
    p.setColor(QPalette::Dark, QColor(0x14, 0x14, 0x14));
    p.setColor(QPalette::Shadow, QColor(0x00, 0x00, 0x00));
    p.setColor(QPalette::Highlight, amber);
    p.setColor(QPalette::HighlightedText, QColor(0x14, 0x14, 0x14));
    p.setColor(QPalette::Link, amber);
    p.setColor(QPalette::LinkVisited, QColor(0xd0, 0x90, 0x40));
    p.setColor(QPalette::ToolTipBase, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::ToolTipText, text);
    // A grid without the focus still shows its cursor row, only quieter.
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0x6e, 0x55, 0x30));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledText);
    return p;
}

const char* const styleSheet = R"(
QMainWindow, QDialog { background: #2b2b2b; }
QToolTip { background: #404040; color: #e8e8e8; border: 1px solid #f0a83c; padding: 3px; }

QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3c3c3c, stop:1 #202020);
           color: #e8e8e8; border-bottom: 1px solid #111; }
QMenuBar::item { padding: 4px 10px; background: transparent; }
QMenuBar::item:selected { background: #4a4a4a; border-radius: 2px; }
QMenuBar::item:pressed { background: #f0a83c; color: #141414; }
QMenu { background: #2f2f2f; color: #e8e8e8; border: 1px solid #111; padding: 3px; }
QMenu::item { padding: 5px 24px 5px 24px; }
QMenu::item:selected { background: #f0a83c; color: #141414; }
QMenu::item:disabled { color: #8c8c8c; }
QMenu::separator { height: 1px; background: #484848; margin: 3px 6px; }

QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #444, stop:0.5 #333, stop:1 #1e1e1e);
           border: 0; border-bottom: 1px solid #0e0e0e; spacing: 2px; padding: 3px;
           qproperty-toolButtonStyle: ToolButtonTextUnderIcon; }
QToolBar::separator { width: 1px; background: #5a5a5a; margin: 6px 5px; }
QToolBar QToolButton { color: #ededed; min-width: 52px; min-height: 44px; padding: 3px 6px;
                       border: 1px solid transparent; border-radius: 3px; }
QToolBar QToolButton:hover { border-color: #f0a83c; background: #4d4536; }
QToolBar QToolButton:pressed, QToolBar QToolButton:checked { background: #f0a83c; color: #141414; }
QToolBar QToolButton:focus { border: 1px solid #f0a83c; }
QToolBar QToolButton:disabled { color: #8c8c8c; }
/* Toolbars of text buttons without pictures (the report preview and designer): one line high. */
QToolBar[textOnly="true"] QToolButton { min-width: 0; min-height: 22px; padding: 3px 8px; }

QTabWidget::pane { border: 1px solid #141414; background: #2b2b2b; top: -1px; }
QTabBar::tab { background: #353535; color: #d0d0d0; border: 1px solid #141414; border-bottom: 0;
               padding: 5px 14px; margin-right: 1px; border-top-left-radius: 3px; border-top-right-radius: 3px; }
QTabBar::tab:selected { background: #2b2b2b; color: #ffffff; border-top: 2px solid #f0a83c; }
QTabBar::tab:hover:!selected { background: #424242; }
QTabBar::tab:disabled { color: #8c8c8c; }
QTabBar::tab:focus { color: #f0a83c; }

QGroupBox { border: 1px solid #4a4a4a; border-radius: 3px; margin-top: 14px; padding-top: 6px; color: #e8e8e8; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 8px; padding: 0 4px;
                   color: #f0c070; }
QGroupBox:disabled { color: #8c8c8c; }

QLineEdit, QComboBox, QPlainTextEdit, QTextEdit {
    background: #1c1c1c; color: #e8e8e8; border: 1px solid #555; border-radius: 2px; padding: 2px 4px;
    selection-background-color: #f0a83c; selection-color: #141414; }
QLineEdit:hover, QComboBox:hover { border-color: #777; }
QLineEdit:focus, QComboBox:focus, QPlainTextEdit:focus, QTextEdit:focus {
    border: 1px solid #f0a83c; }
QLineEdit:disabled, QComboBox:disabled {
    background: #262626; color: #8c8c8c; border-color: #3e3e3e; }
QLineEdit:read-only { background: #262626; }
QComboBox QAbstractItemView { background: #1c1c1c; color: #e8e8e8; border: 1px solid #f0a83c;
                              selection-background-color: #f0a83c; selection-color: #141414; }

QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4a4a4a, stop:1 #333);
              color: #ededed; border: 1px solid #171717; border-radius: 3px; padding: 4px 16px; min-width: 64px; }
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5a5244, stop:1 #3e3a33); }
QPushButton:pressed { background: #f0a83c; color: #141414; }
QPushButton:default { border-color: #a07030; }
QPushButton:focus { border: 2px solid #f0a83c; padding: 3px 15px; }
QPushButton:disabled { background: #333; color: #8c8c8c; border-color: #2a2a2a; }

QCheckBox, QRadioButton { color: #e8e8e8; spacing: 6px; }
QCheckBox:disabled, QRadioButton:disabled { color: #8c8c8c; }
QCheckBox:focus, QRadioButton:focus { color: #f0c070; background: #3d3528; border-radius: 2px; }
QLabel:disabled { color: #8c8c8c; }

QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #333, stop:1 #1a1a1a);
             color: #e0e0e0; border-top: 1px solid #0e0e0e; }
QStatusBar::item { border: 0; border-left: 1px solid #4a4a4a; }
QStatusBar QLabel { padding: 0 2px; }
#sbhint { padding: 0 8px; color: #c8c8c8; }

QProgressBar { background: #1c1c1c; border: 1px solid #555; border-radius: 2px; color: #e8e8e8;
               text-align: center; }
QProgressBar::chunk { background: #f0a83c; }

QScrollBar:vertical { background: #232323; width: 14px; margin: 0; }
QScrollBar:horizontal { background: #232323; height: 14px; margin: 0; }
QScrollBar::handle:vertical { background: #505050; min-height: 24px; border-radius: 3px; margin: 2px; }
QScrollBar::handle:horizontal { background: #505050; min-width: 24px; border-radius: 3px; margin: 2px; }
QScrollBar::handle:hover { background: #6a6a6a; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }

DataGrid { border: 1px solid #0e0e0e; background: #1c1c1c; }
DataGrid[focused="true"] { border: 1px solid #f0a83c; }
QHeaderView { background: #333; }
QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4a4a4a, stop:1 #303030);
                       color: #f0f0f0; padding: 4px 6px; border: 0; border-right: 1px solid #1a1a1a;
                       border-bottom: 1px solid #0e0e0e; }
QHeaderView::section:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #5a5244, stop:1 #3e3a33); }
QHeaderView::section:pressed { background: #f0a83c; color: #141414; }
#gridGroupPanel { background: #252525; border-bottom: 1px solid #0e0e0e; }
#gridGroupHint { color: #9a9a9a; }
#gridGroupPanel QToolButton { color: #e8e8e8; background: #3a3a3a; border: 1px solid #555; border-radius: 3px;
                              padding: 2px 8px; }
#gridGroupPanel QToolButton:hover { border-color: #f0a83c; }
#gridGroupPanel QToolButton:focus { border: 1px solid #f0a83c; }
#gridGroupButton { background: #4d4536; }
#gridFilterPopup { background: #2f2f2f; border: 1px solid #f0a83c; }
QTreeView, QTableView, QListView { background: #1c1c1c; alternate-background-color: #262626; color: #e8e8e8; }
)";

// Fusion over the dark palette, with two things a palette cannot say: the workspace behind the
// child windows, which QMdiArea paints with a brush of its own, and the active child window's
// title, which Fusion writes in white on the highlight colour, too pale an amber to read.
class SkinStyle : public QProxyStyle {
public:
    SkinStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    using QProxyStyle::polish;
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (auto* area = qobject_cast<QMdiArea*>(widget))
            area->setBackground(workspaceColour());
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* title = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        if (control != CC_TitleBar || !title || !(title->titleBarState & State_Active)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionTitleBar active(*title);
        active.palette.setColor(QPalette::Highlight, activeTitleColour());
        active.palette.setColor(QPalette::Text, Qt::black); // the shadow under the white title
        QProxyStyle::drawComplexControl(control, &active, painter, widget);
    }
};

} // namespace

QColor workspaceColour() {
    return QColor(0x48, 0x48, 0x48);
}

QColor activeTitleColour() {
    return QColor(0x8a, 0x5a, 0x12);
}

void applySkin(QApplication& app) {
    app.setStyle(new SkinStyle);
    app.setPalette(darkPalette());
    app.setStyleSheet(QString::fromLatin1(styleSheet));
}
